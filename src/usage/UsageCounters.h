#pragma once

#include "platform/Host.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv::usage {

// How often the user reached for each feature while working on one order.
// The record travels in the order file and is printed on the order form as
// a short code.
struct UsageCounters {
    static constexpr size_t kWords = 44;
    std::array<uint32_t, kWords> words{};

    bool operator==(const UsageCounters&) const = default;
};

// The words, by meaning.
namespace word {
inline constexpr int LineCount = 0;
inline constexpr int Platform = 1;
inline constexpr int SelectFullLine = 2;
inline constexpr int SelectMultimedia = 3;
inline constexpr int SelectElementary = 4;
inline constexpr int SelectNewProducts = 5;
inline constexpr int SelectRecommended = 6;
inline constexpr int SelectQuickAdd = 7;
inline constexpr int SelectZone7 = 8;
inline constexpr int SelectZone8Plus = 9;
inline constexpr int TreeRowClick = 10;
inline constexpr int EntryItemLineClick = 11;
inline constexpr int EntryLinkClick = 12;
inline constexpr int EntryRelatedClick = 13;
inline constexpr int PrintCatalogEntry = 14;
inline constexpr int BookmarkEntry = 15;
inline constexpr int NewBookmarkSet = 16;
inline constexpr int BookmarkDialogOpened = 17;
inline constexpr int BookmarkDeleted = 18;
inline constexpr int BookmarkSetPrinted = 19;
inline constexpr int KeywordSearch = 20;
inline constexpr int IndexSearch = 21;
inline constexpr int CategorySearch = 22;
inline constexpr int RelatedTypedSearch = 23;
inline constexpr int RelatedPriorSearch = 24;
inline constexpr int PageSearch = 25;
inline constexpr int ResultsOrderIcon = 26;
inline constexpr int ResultsCatalogIcon = 27;
inline constexpr int ResultsBookmarkSet = 28;
inline constexpr int RefineSearch = 29;
inline constexpr int PrintSearchResults = 30;
inline constexpr int QuickAdd = 31;
inline constexpr int OrderGridItemDialog = 32;
inline constexpr int OrderGridCatalogEntry = 33;
inline constexpr int OrderByNumber = 34;
inline constexpr int FindByNumber = 35;
inline constexpr int PrintOrder = 36;
inline constexpr int HelpRequests = 37;
inline constexpr int FirstHelpRequest = 38; // 38..42
inline constexpr int Checksum = 43;
} // namespace word

// Help topic n is logged as n + 1, catalog note n as n + 51.
inline constexpr uint32_t kHelpTopicBase = 1;
inline constexpr uint32_t kCatalogNoteBase = 51;

// The counters of the current order. The order document points this at the
// order it creates or loads; without one, counting does nothing.
void setCurrentCounters(UsageCounters* counters);

// Adds 1 (wrapping at 2^32) to a word of the current order's record.
void countUse(int word);
void countUse(UsageCounters& counters, int word);

// Keeps the first five requests in words 38..42 and counts all in word 37.
void logHelpRequest(uint32_t value);
void logHelpRequest(UsageCounters& counters, uint32_t value);

// Word 1. The two Windows families keep their codes (9; 5 for 95; 7 for the
// rest of the 9x family). Everything else, Linux included, is coded as
// 2 * (major * 256 + minor) + 11 from its release numbers; on Linux these
// are the kernel's major and minor numbers.
uint32_t platformCode(const platform::OsVersion& version);

// Sets word 0 to the line count and word 1 to the platform code.
void refreshFixedWords(UsageCounters& counters, uint32_t lineCount, uint32_t platformCode);

// Stores the checksum in word 43, then codes the record in the 32-letter
// alphabet with a dash after every five characters. Nothing when the code
// would need `limit` or more bytes with its terminating zero (the order form
// uses 60).
std::optional<std::string> encodeUsage(UsageCounters& counters, size_t limit);

inline constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

} // namespace kv::usage
