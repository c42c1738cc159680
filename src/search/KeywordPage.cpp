#include "search/KeywordPage.h"

#include "platform/Ui.h"
#include "search/CloseWords.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

#include <algorithm>

namespace kv::search {

KeywordPage::KeywordPage(SearchSession& session) : m_session(session) {}

void KeywordPage::pressButton(Button button) {
    struct Insert {
        const char* text;
        bool spaced;
    };
    static const Insert kInserts[] = {{"and", true}, {"or", true}, {"not", true}, {"(", false},
                                      {")", false},  {"*", false}, {"?", false},  {"\"", false}};
    const Insert& i = kInserts[static_cast<int>(button)];
    insertIntoQuery(m_query, i.text, i.spaced);
}

void KeywordPage::search() {
    usage::countUse(usage::word::KeywordSearch);
    const SearchMode mode =
        descriptionsOnly ? SearchMode::DescriptionsOnly : SearchMode::WithIndexEntries;
    m_session.shell().setWaitCursor(true);
    KeywordSearcher::Outcome outcome = m_searcher.search(m_query.text, mode, !noSimilarWords);
    m_session.shell().setWaitCursor(false);
    if (outcome.error) {
        QueryProblem problem;
        problem.error = *outcome.error;
        problem.boxText =
            formatQueryError(m_query.text, outcome.error->message, outcome.error->position);
        const size_t at = static_cast<size_t>(std::max(0, outcome.error->position));
        if (outcome.error->message == "This word is not in the word bank." &&
            at < m_query.text.size()) {
            size_t end = at;
            auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
            while (end < m_query.text.size() && letter(m_query.text[end]))
                ++end;
            problem.wordLength = end - at;
            problem.closeWords = closeWords(m_list.bank(), m_query.text.substr(at, end - at),
                                            searchableWordCount(mode));
        }
        if (!problem.closeWords.empty()) {
            problem.boxText += "\n\nDid you mean: ";
            for (size_t i = 0; i < problem.closeWords.size(); ++i)
                problem.boxText += (i ? ", " : "") + problem.closeWords[i];
            problem.boxText += "?";
        }
        if (showError)
            showError(problem);
        else
            platform::ui().message(problem.boxText, platform::Icon::Exclamation);
        return;
    }
    m_session.recordSearchResult(outcome.description, std::move(outcome.items));
}

} // namespace kv::search
