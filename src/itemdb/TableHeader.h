#pragma once

#include <cstdint>

namespace kv::itemdb {

// The sixteen counts of table 1000, stored little-endian (unlike every other
// table). Every module reads its counts from this copy, never from table sizes.
struct TableHeader {
    uint16_t reserved0 = 0;
    uint16_t reserved1 = 0;
    uint16_t itemCount = 0;          // entries of table 1004
    uint16_t wordGroup1 = 0;         // words of item descriptions
    uint16_t wordGroup2 = 0;         // words only in index entries
    uint16_t wordGroup3 = 0;         // words no search matches
    uint16_t wordTextLength = 0;     // bytes of table 1003
    uint16_t pageCount = 0;          // catalog page slots
    uint16_t unused16 = 0;
    uint16_t indexEntryCount = 0;
    uint16_t itemTableCount = 0;     // tables 1100..
    uint16_t helpTopicCount = 0;
    uint16_t indexHeadingCount = 0;  // alphabetically sorted headings (table 1013)
    uint16_t shortDescriptionCount = 0;
    uint16_t subCategoryCount = 0;   // records of table 1016, end record included
    uint16_t noteCount = 0;

    uint32_t wordCount() const { return uint32_t(wordGroup1) + wordGroup2 + wordGroup3; }
};

inline constexpr int kTableHeaderSize = 32;

// The process-wide copy, taken from table 1000 on first use (start-up).
const TableHeader& tableHeader();
// Copies table 1000 again (start-up does it once; tests after a new source).
void loadTableHeader();
void resetTableHeader();

// The header's on-disk form, shared by the reader and the table writer.
TableHeader decodeTableHeader(const uint8_t* bytes32);
void encodeTableHeader(const TableHeader& header, uint8_t* bytes32);

} // namespace kv::itemdb
