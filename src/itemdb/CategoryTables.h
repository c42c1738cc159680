#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kv::itemdb {

// The sub-categories of the special categories: S records
// (TableHeader::subCategoryCount, the end record included). Big-endian.
//
//   1016  S uint16 offsets into 1017, one per record
//   1017  records: a code byte (the category: 'N', 'T', 'C', 'S', 'G', 'H',
//         'P'), the name in ASCII ended by a 0 byte, then uint16 item indexes
//         ended by 0xFFFF. The last record has code 0, an empty name and no
//         items, and belongs to no category.
namespace categorytable {
inline constexpr int Offsets = 1016;
inline constexpr int Records = 1017;
inline constexpr uint16_t EndOfItems = 0xFFFF;
} // namespace categorytable

struct SubCategoryView {
    uint8_t code = 0;
    uint32_t nameOffset = 0;        // where the name starts in table 1017
    std::string_view name;          // into table 1017
    std::span<const uint8_t> items; // 2 bytes per item, the 0xFFFF excluded

    uint32_t itemCount() const { return static_cast<uint32_t>(items.size() / 2); }
    ItemIndex itemAt(uint32_t j) const {
        return static_cast<ItemIndex>(items[2 * j] << 8 | items[2 * j + 1]);
    }
};

// Parses the record starting at `offset` of a 1017 table: nothing when it
// passes the end (no 0 after the name, no 0xFFFF after the items).
std::optional<SubCategoryView> parseSubCategory(std::span<const uint8_t> records, uint32_t offset);

// Record i (0 <= i < S) of the installed tables, or nothing when out of range or damaged.
std::optional<SubCategoryView> subCategoryAt(uint32_t i);

} // namespace kv::itemdb
