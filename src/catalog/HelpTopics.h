#pragma once

#include <cstdint>

namespace kv::catalog {

// Help topic numbers of the callers that open the help dialog on a fixed topic.
namespace helptopic {
inline constexpr uint32_t Introduction = 0;
inline constexpr uint32_t ContactingUs = 1;
inline constexpr uint32_t SelectTab = 2;
inline constexpr uint32_t BrowseTab = 3;
inline constexpr uint32_t NewSearchTab = 4;
inline constexpr uint32_t KeywordTab = 5;
inline constexpr uint32_t IndexTab = 6;
inline constexpr uint32_t CategoriesTab = 7;
inline constexpr uint32_t RelatedTab = 8;
inline constexpr uint32_t PagesTab = 9;
inline constexpr uint32_t SearchResultsTab = 10;
inline constexpr uint32_t OrderInfoTab = 11;
inline constexpr uint32_t ShipToTab = 12;
inline constexpr uint32_t BillToTab = 13;
inline constexpr uint32_t CreditCardTab = 14;
inline constexpr uint32_t OrderNotesTab = 15;
inline constexpr uint32_t TaxRateTab = 16;
inline constexpr uint32_t ItemsOnOrderTab = 17;
inline constexpr uint32_t ItemDialog = 18;          // "Editing Item Data"
inline constexpr uint32_t DeliveryDateDialog = 19;  // "Delivery Date for Live Material"
inline constexpr uint32_t ItemNotesDialog = 20;     // "Notes for Item"
inline constexpr uint32_t BookmarkList = 21;
inline constexpr uint32_t BookmarkDialog = 22;
inline constexpr uint32_t BookmarkSetDialog = 23;
inline constexpr uint32_t MultipleEntriesDialog = 24;
inline constexpr uint32_t OldOrderDialog = 25;
inline constexpr uint32_t RecommendedMaterialsDialog = 26;
inline constexpr uint32_t ChangeQuantityDialog = 27;
} // namespace helptopic

// Counts help request topic + 1 in the current order's usage record and
// opens the "Help" dialog on the topic through the installed presenter.
// A topic that is not below the topic count is a caller's fault: nothing is
// counted or shown and the result is false.
bool showHelp(uint32_t topic);

} // namespace kv::catalog
