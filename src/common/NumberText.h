#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace kv::common {

// The whole of text as a number of type T, or nothing: no blanks, no '+',
// nothing left over, no overflow. Signed and floating-point types take a
// leading '-'; a floating-point number is read in decimal whatever base
// says ("10.50", "2.5"). Every number the catalog compilers and the
// command line read goes through here.
template <typename T> std::optional<T> parseNumber(std::string_view text, int base = 10) {
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* const first = text.data();
    const char* const last = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = std::from_chars(first, last, value);
    else
        read = std::from_chars(first, last, value, base);
    if (read.ec != std::errc() || read.ptr != last)
        return std::nullopt;
    return value;
}

// The whole of text as a whole number from lo to hi (both included), or
// nothing: a count, an offset, a page or a catalog number of the source.
template <typename T> std::optional<T> parseNumberIn(std::string_view text, T lo, T hi) {
    static_assert(std::is_integral_v<T>);
    const auto value = parseNumber<T>(text);
    if (!value || *value < lo || *value > hi)
        return std::nullopt;
    return value;
}

} // namespace kv::common
