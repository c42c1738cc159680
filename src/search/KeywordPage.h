#pragma once

#include "search/KeywordSearcher.h"
#include "search/WordBankList.h"

#include <functional>
#include <string>
#include <vector>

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

    // A query that did not parse: the error box text, the error itself and,
    // for a word the bank lacks, up to three close words of the bank (the
    // box then ends in "Did you mean: ...?"). The box goes to `showError`
    // when set, else to platform::ui().
    struct QueryProblem {
        std::string boxText;
        QueryError error;
        size_t wordLength = 0; // the unknown word's length at error.position
        std::vector<std::string> closeWords;
    };
    std::function<void(const QueryProblem&)> showError;

private:
    SearchSession& m_session;
    QueryEdit m_query;
    WordBankList m_list;
    KeywordSearcher m_searcher;
};

} // namespace kv::search
