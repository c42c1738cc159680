#include "search/KeywordPage.h"

#include "platform/Ui.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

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
        platform::ui().message(
            formatQueryError(m_query.text, outcome.error->message, outcome.error->position),
            platform::Icon::Exclamation);
        return;
    }
    m_session.recordSearchResult(outcome.description, std::move(outcome.items));
}

} // namespace kv::search
