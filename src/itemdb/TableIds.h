/*
 * Gives each embedded table its id and decides which ids are acceptable. Ids fall into two
 * separate ranges, and each range is described by its first id and a number of slots.
 */
#pragma once

namespace kv::itemdb::table {

// Numbers of the embedded tables. The formats are described by the readers
// that use them.
inline constexpr int Header = 1000;
inline constexpr int WordOffsets = 1001;
inline constexpr int WordLengths = 1002;
inline constexpr int WordText = 1003;
inline constexpr int ItemNumbers = 1004;
inline constexpr int ItemRecordOffsets = 1005;
inline constexpr int ItemTableEnds = 1006;
inline constexpr int IndexEntryOffsets = 1007;
inline constexpr int IndexEntries = 1008;
inline constexpr int Pages = 1009;
inline constexpr int PageItems = 1010;
inline constexpr int HelpTopicOffsets = 1011;
inline constexpr int HelpTopicText = 1012;
inline constexpr int IndexHeadings = 1013;
inline constexpr int ShortDescriptions = 1014;
inline constexpr int ShortDescriptionText = 1015;
inline constexpr int SubCategories = 1016;
inline constexpr int SubCategoryItems = 1017;
inline constexpr int IndexItemListOffsets = 1018;
inline constexpr int IndexItemLists = 1019;
inline constexpr int NoteOffsets = 1020;
inline constexpr int NoteText = 1021;
inline constexpr int SimilarWords = 1022;
inline constexpr int BuiltInCatalog = 1023;
inline constexpr int FirstItemRecords = 1100; // 1100..1115, 1024 items each
inline constexpr int ItemsPerRecordTable = 1024;
// Sixteen tables of 1024 items leave room for 16384 items.
inline constexpr int ItemRecordTableCount = 16;

inline constexpr int FirstLowId = 1000;
inline constexpr int LowSlots = 24;   // 1000..1023
inline constexpr int FirstHighId = 1100;
// Wider than the sixteen record tables: 1116..1119 are valid ids that have no name here.
inline constexpr int HighSlots = 20;  // 1100..1119

// Checks the range only, not whether a source has the table. 1023 and 1119 pass; 1024, 1099 and
// 1120 fail.
inline constexpr bool isValidId(int id) {
    return (id >= FirstLowId && id < FirstLowId + LowSlots) ||
           (id >= FirstHighId && id < FirstHighId + HighSlots);
}

} // namespace kv::itemdb::table
