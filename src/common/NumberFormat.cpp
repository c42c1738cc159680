/*
 * Builds the text from the decimal digits of the integer, without floating point, so no digit is
 * lost to rounding.
 */
#include "common/NumberFormat.h"

namespace kv::common {

std::string formatNumber(int64_t value, int decimals, bool grouping) {
    // Work on the magnitude as unsigned so INT64_MIN has no overflow.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (decimals < 0)
        decimals = 0;
    size_t d = static_cast<size_t>(decimals);
    // Pads so that one digit is left before the point: 7 with 3 decimals becomes 0007 and then
    // 0.007.
    if (digits.size() < d + 1)
        digits.insert(0, d + 1 - digits.size(), '0');

    std::string intPart = digits.substr(0, digits.size() - d);
    std::string out;
    if (value < 0)
        out.push_back('-');
    for (size_t i = 0; i < intPart.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567,
        // before the 2 and the 5.
        if (grouping && i > 0 && (intPart.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(intPart[i]);
    }
    if (d > 0) {
        out.push_back('.');
        out.append(digits, digits.size() - d, d);
    }
    return out;
}

} // namespace kv::common
