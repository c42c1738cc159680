#pragma once

#include "formats/TableSet.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::build {

// The bank holds words of 2 to 21 characters.
constexpr size_t kMinWordLength = 2;
constexpr size_t kMaxWordLength = 21;

// A word without a letter (all digits) is never searched.
inline bool hasLetter(std::string_view w) {
    return std::any_of(w.begin(), w.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Tables 1001 to 1003 for words given in index order. A word whose text
// already stands in the pool (inside a longer word, say) reuses those bytes,
// as the pool must stay within 65,536 bytes. Returns the pool's length, or
// an error message.
struct WordBankResult {
    std::optional<std::string> error;
    uint32_t textLength = 0;
};
WordBankResult writeWordBank(const std::vector<std::string>& words, TableSet& out);

// Sorts words the way each group of the bank is ordered: without regard to
// case, and words that differ only in case next to each other (upper first).
bool wordBankLess(const std::string& a, const std::string& b);

} // namespace kv::build
