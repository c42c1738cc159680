/*
 * Orders typed text against a word by folded letters, then length, then case; findTopRow's binary
 * search steers by the sign.
 */
#include "search/FindBox.h"

#include "common/AsciiCase.h"

namespace kv::search {

namespace {
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
} // namespace

int compareFindText(std::string_view typed, std::string_view word) {
    const size_t n = typed.size() < word.size() ? typed.size() : word.size();
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(common::asciiUpper(typed[i]));
        const auto b = static_cast<unsigned char>(common::asciiUpper(word[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (typed.size() != word.size())
        return typed.size() < word.size() ? -1 : 1;
    // Both texts now have the same length and differ at most in case, so "ABc" ranks above "ABC".
    for (size_t i = 0; i < n; ++i)
        if (typed[i] != word[i])
            return isLower(typed[i]) ? 1 : -1;
    return 0;
}

} // namespace kv::search
