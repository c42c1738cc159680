#pragma once

#include "formats/NumberText.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace kv::cli {

// A number of the command line (a width, a page, a part of a date): the
// whole of text as a whole number from lo to hi, digits only, or none. No
// sign, no blanks, nothing after the digits. Read by the one number reader
// the catalog compiler reads its source with.
template <typename T> std::optional<T> wholeNumberIn(std::string_view text, T lo, T hi) {
    static_assert(std::is_unsigned_v<T>, "the command line's numbers take no sign");
    const std::optional<T> value = build::parseNumber<T>(text);
    if (!value || *value < lo || *value > hi)
        return std::nullopt;
    return value;
}

} // namespace kv::cli
