#pragma once

#include "formats/TableSet.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::build {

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
