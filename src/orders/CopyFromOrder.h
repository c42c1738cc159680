#pragma once

#include "orders/OrderInfo.h"

#include <optional>
#include <string>

namespace kv::orders {

// "Copy from" another order file: the information block of a file of any
// of the eight versions. Shows "Unable to open file" or "File is damaged
// or is from a newer version of Kestrava" (information icon) and gives none
// when it cannot be had. The file is not read past the block.
std::optional<OrderInfo> copyFromOrderFile(const std::string& path);

// The open-file dialog the "&Another Order" buttons show.
inline constexpr const char* kCopyFromTitle = "Copy from";
inline constexpr const char* kCopyFromFilter = "Order files (*.qlm)|*.qlm||";
inline constexpr const char* kCopyFromExtension = "qlm";

} // namespace kv::orders
