#pragma once

#include "search/KeywordSearcher.h"
#include "search/WordBankList.h"

namespace kv::search {

class SearchSession;

// The Keyword page: the query box, the word bank list with its find box,
// the operator buttons and the two options (both clear when it opens).
class KeywordPage {
public:
    // The "Advanced Search Tools" buttons, in their order.
    enum class Button { And, Or, Not, OpenGroup, CloseGroup, Star, Question, Quote };

    explicit KeywordPage(SearchSession& session);

    QueryEdit& query() { return m_query; }
    WordBankList& wordList() { return m_list; }

    // "Only look in short item descriptions, not index entries, ..."
    bool descriptionsOnly = false;
    // "Do not automatically include plurals and words with similar meanings ..."
    bool noSimilarWords = false;

    void pressButton(Button button);
    void clickWordRow(size_t row) { m_list.clickRow(row, m_query); }

    // "Search": counts the use, parses (an error shows the error box) and
    // records the items found.
    void search();

    KeywordSearcher& searcher() { return m_searcher; }

private:
    SearchSession& m_session;
    QueryEdit m_query;
    WordBankList m_list;
    KeywordSearcher m_searcher;
};

} // namespace kv::search
