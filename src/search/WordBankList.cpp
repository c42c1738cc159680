/*
 * Folds neighbouring words that differ only in case into rows, finds the row for typed text, and
 * splices a clicked row's word into the query text, moving the caret behind it.
 */
#include "search/WordBankList.h"

#include "common/AsciiCase.h"
#include "itemdb/TableHeader.h"
#include "search/FindBox.h"

namespace kv::search {

void insertIntoQuery(QueryEdit& edit, std::string_view insert, bool spaced) {
    // Clamping keeps substr() from throwing when the selection lies past the text, and a reversed
    // selection becomes an empty one at its start.
    const size_t start = std::min(edit.selectionStart, edit.text.size());
    const size_t end = std::min(std::max(edit.selectionEnd, start), edit.text.size());
    const std::string before = edit.text.substr(0, start);
    const std::string after = edit.text.substr(end);
    std::string middle;
    if (spaced && !before.empty() && before.back() != ' ')
        middle += ' ';
    middle += insert;
    // Measured before a trailing blank is added: "AB" with "CD" inserted at its end, spaced, gives
    // 2 + 3 = 5.
    const size_t caret = before.size() + middle.size();
    if (spaced && !after.empty() && after.front() != ' ')
        middle += ' ';
    edit.text = before + middle + after;
    edit.selectionStart = edit.selectionEnd = caret;
}

WordBankList::WordBankList() {
    const uint32_t g1 = itemdb::tableHeader().wordGroup1;
    for (uint32_t i = 0; i < g1; ++i)
        if (m_rowFirst.empty() || !common::equalNoCase(m_bank.word(m_rowFirst.back()), m_bank.word(i)))
            m_rowFirst.push_back(i);
}

size_t WordBankList::find(std::string_view typed) const {
    return findTopRow(typed, rowCount(), [this](size_t row) { return rowWord(row); });
}

void WordBankList::clickRow(size_t row, QueryEdit& edit) const {
    if (row < rowCount())
        insertIntoQuery(edit, rowWord(row), true);
}

} // namespace kv::search
