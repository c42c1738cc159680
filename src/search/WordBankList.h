#pragma once

#include "search/WordBankView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

// The query box's text and selection (byte offsets; start <= end). An
// empty selection is the caret.
struct QueryEdit {
    std::string text;
    size_t selectionStart = 0;
    size_t selectionEnd = 0;
};

// Replaces the selection with `insert`. A spaced insertion gets a blank
// before it unless the text before is empty or ends in a blank, and one
// after it unless the text after is empty or begins with a blank. The caret
// then stands right after the inserted text (before any blank added after).
void insertIntoQuery(QueryEdit& edit, std::string_view insert, bool spaced);

// The keyword page's word list: the group-1 words in index order, cut into
// runs of neighbours with the same length and the same letters without
// regard to case; each run is one row, shown with its first word's
// spelling. Rows are 16 pixels high with the text 5 pixels in; no row is
// ever shown selected. Holds the three word-bank tables for its lifetime.
class WordBankList {
public:
    WordBankList();

    size_t rowCount() const { return m_rowFirst.size(); }
    std::string_view rowWord(size_t row) const { return m_bank.word(m_rowFirst[row]); }
    uint32_t rowFirstIndex(size_t row) const { return m_rowFirst[row]; }

    // The find box changed: the row to scroll to the top.
    size_t find(std::string_view typed) const;

    const WordBankView& bank() const { return m_bank; }

    // A click on a row inserts its word, spaced.
    void clickRow(size_t row, QueryEdit& edit) const;

private:
    WordBankView m_bank;
    std::vector<uint32_t> m_rowFirst;
};

} // namespace kv::search
