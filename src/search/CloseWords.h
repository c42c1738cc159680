#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

class WordBankView;

// Words of the bank that a mistyped query word was probably meant to be:
// the first `searchable` words whose spelling is at most two edits (insert,
// delete, replace, or swap of two neighbours) away from the word, without
// regard to case; at most one edit for words of up to four letters. Nearest
// first, then the shorter length difference, then alphabetical; spellings
// that differ only in case count once. Lower case, at most `limit`.
std::vector<std::string> closeWords(const WordBankView& bank, std::string_view word,
                                    uint32_t searchable, size_t limit = 3);

// The edit distance used above (optimal string alignment), or `cap` + 1
// once it is sure to pass `cap`.
int editDistance(std::string_view a, std::string_view b, int cap);

} // namespace kv::search
