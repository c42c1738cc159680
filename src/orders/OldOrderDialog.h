#pragma once

#include "itemdb/ItemNumbers.h"
#include "orders/Order.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::orders {

// The "Old Order" dialog shown after an order of an older version was
// opened. Creating it re-prices the order to the current catalog and drops
// the lines whose items are no longer sold (Order::reprice); the dialog then
// only tells the user what happened. Closing it changes nothing further.
class OldOrderDialog {
public:
    static constexpr const char* kTitle = "Old Order";
    static constexpr const char* kWarning =
        "WARNING: The order you just loaded was created by a previous version of this program. "
        "Prices have been adjusted to match the current catalog.";
    static constexpr const char* kGroup = "Unavailable items";
    static constexpr const char* kExplanation =
        "The following item(s) were on your order, but they are no longer available. They have "
        "been deleted from your order. You may find suitable replacements using the search "
        "functions.";
    static constexpr const char* kContact =
        "If needed, contact us for more information about any of these items.";
    static constexpr const char* kNone = "<none>";
    static constexpr const char* kOkButton = "Ok";
    static constexpr const char* kHelpButton = "&Help";
    static constexpr int kHelpTopic = 25;

    // Re-prices `order` (not kept).
    explicit OldOrderDialog(Order& order);

    const std::vector<itemdb::ItemNumber>& dropped() const { return m_dropped; }
    // "01503-00 " and the short description of each dropped item, or the
    // single row "<none>".
    const std::vector<std::string>& rows() const { return m_rows; }
    // The list, the group, its text and the contact line: disabled when
    // nothing was dropped.
    bool listEnabled() const { return !m_dropped.empty(); }

    // The lines whose unit price moved and the sub-totals before and after.
    static constexpr const char* kPriceGroup = "Price changes";
    static constexpr const char* kNoPriceChange = "No unit price changed.";
    const PriceChanges& priceChanges() const { return m_priceChanges; }
    // The report as plain text: the texts above, the dropped items, then the
    // price changes with the sub-totals (for copying, printing, the CLI).
    std::string reportText() const;

private:
    std::vector<itemdb::ItemNumber> m_dropped;
    std::vector<std::string> m_rows;
    PriceChanges m_priceChanges;
};

// The item's description as the order's lines show it ("" for an unknown item).
std::string itemDescription(itemdb::ItemNumber number);

// One row per changed line: item number, description, quantity, old and new
// unit price, difference; then the sub-totals. Amounts as "1,234.50" and
// "-0.60".
std::string priceChangeText(const PriceChanges& changes);
// The same as CSV (amounts without grouping), a heading row first, CRLF
// rows, and last a "subtotal" row: old, new and difference.
std::string priceChangeCsv(const PriceChanges& changes);

// For an order just loaded from an older file: re-prices it through the
// dialog and hands the dialog to `show` (modal; may be empty). The loader
// rebuilds the item indexes afterwards.
void reconcileOldOrder(Order& order, const std::function<void(const OldOrderDialog&)>& show);

} // namespace kv::orders
