#pragma once

namespace kv::common {

// 'a' to 'z' as capitals; every other byte (128 to 255 included) as it is.
// The catalog's word comparisons fold ASCII letters only.
inline char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace kv::common
