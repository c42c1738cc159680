#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::itemdb {

// A catalog number times 100 plus a two-digit suffix, 0..9999999, stored in
// three big-endian bytes. Displayed as "99999-99".
using ItemNumber = uint32_t;
// Position of an item in item-number order, 0..itemCount-1.
using ItemIndex = uint16_t;

inline constexpr ItemNumber kMaxItemNumber = 9999999;

// Accepts "99999", "9999999" and "99999-99", after at most two leading
// letters that are ignored. No trimming: blanks make the text invalid.
std::optional<ItemNumber> parseItemNumber(std::string_view text);
// Always eight characters: 150300 -> "01503-00".
std::string formatItemNumber(ItemNumber number);

// Binary search of table 1004.
std::optional<ItemIndex> findItem(ItemNumber number);
ItemNumber itemNumberAt(ItemIndex index);

} // namespace kv::itemdb
