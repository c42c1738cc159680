#pragma once

#include "itemdb/ItemNumbers.h"

#include <string>

namespace kv::itemdb {

// Tables 1014 and 1015: D records of a 3-byte item number and a 16-bit
// offset into 1015, where a zero-terminated text of at most 34 characters
// starts. They name items that have left the catalog, for old orders.
inline constexpr int kShortDescriptionRecordSize = 5;
inline constexpr const char* kNoDataText = " - no data available for this part - ";

std::string shortDescription(ItemNumber number);

} // namespace kv::itemdb
