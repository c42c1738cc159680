#pragma once

#include <cstdint>
#include <string>

namespace kv::common {

// Signed integer as text with a fixed number of decimals: 12345678 with 2
// decimals is "123,456.78", 5 is "0.05", -5 is "-0.05". Money (whole cents)
// is always shown with 2 decimals through this.
std::string formatNumber(int64_t value, int decimals, bool grouping = true);

// Shorthand for cents with thousands separators and no currency sign.
inline std::string formatMoney(int64_t cents) { return formatNumber(cents, 2, true); }

} // namespace kv::common
