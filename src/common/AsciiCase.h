#pragma once

#include <cstddef>
#include <string_view>

namespace kv::common {

// 'a' to 'z' as capitals; every other byte (128 to 255 included) as it is.
// The catalog's word comparisons fold ASCII letters only.
inline char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether two texts are the same but for the case of ASCII letters.
inline bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

} // namespace kv::common
