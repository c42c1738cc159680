#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace kv::build {

// The whole of text as a number of type T, or nothing: no blanks, no '+',
// nothing left over, no overflow. Signed types take a leading '-'. Every
// number the catalog compilers read goes through here.
template <typename T> std::optional<T> parseNumber(std::string_view text, int base = 10) {
    if (text.empty())
        return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace kv::build
