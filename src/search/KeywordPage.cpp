/*
 * Turns the keyword page's buttons and options into query edits and searches. Button presses and
 * word row clicks edit one shared query, which a search hands to the searcher together with the
 * two options. A successful outcome goes to the session; a failed one becomes a problem with its
 * box text and perhaps close words, and nothing is recorded.
 */
#include "search/KeywordPage.h"

#include "platform/Ui.h"
#include "search/CloseWords.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

#include <algorithm>

namespace kv::search {

namespace {

// A pasted query of thousands of characters would make a box taller than
// the screen that takes seconds to lay out: past 200 characters the box
// shows the 80 on either side of the place, with "..." where it was cut.
constexpr size_t kShownQuery = 200;
constexpr size_t kShownAround = 80;

std::string errorBoxText(std::string_view query, const QueryError& error) {
    if (query.size() <= kShownQuery)
        return formatQueryError(query, error.message, error.position);
    // Clamped to the query, so a negative or too large position still gives a valid excerpt.
    const size_t at = std::min(static_cast<size_t>(std::max(0, error.position)), query.size());
    const size_t from = at > kShownAround ? at - kShownAround : 0;
    const size_t to = std::min(query.size(), at + kShownAround);
    std::string excerpt = from > 0 ? "..." : "";
    excerpt += query.substr(from, to - from);
    if (to < query.size())
        excerpt += "...";
    // The position moves with the cut, plus 3 for a leading "...". For 500 characters and position
    // 300, the excerpt takes 220 to 380 and the place becomes 83.
    const int shownAt = static_cast<int>((from > 0 ? 3 : 0) + (at - from));
    return formatQueryError(excerpt, error.message, shownAt);
}

} // namespace

KeywordPage::KeywordPage(SearchSession& session) : m_session(session) {}

void KeywordPage::pressButton(Button button) {
    struct Insert {
        const char* text;
        bool spaced;
    };
    // Indexed by the Button value, so the entries must keep the enum's order.
    static const Insert kInserts[] = {{"and", true}, {"or", true}, {"not", true}, {"(", false},
                                      {")", false},  {"*", false}, {"?", false},  {"\"", false}};
    const Insert& i = kInserts[static_cast<int>(button)];
    insertIntoQuery(m_query, i.text, i.spaced);
}

void KeywordPage::search() {
    usage::countUse(usage::word::KeywordSearch);
    const SearchMode mode =
        descriptionsOnly ? SearchMode::DescriptionsOnly : SearchMode::WithIndexEntries;
    // Cleared again before any error box is shown.
    m_session.shell().setWaitCursor(true);
    KeywordSearcher::Outcome outcome = m_searcher.search(m_query.text, mode, !noSimilarWords);
    m_session.shell().setWaitCursor(false);
    if (outcome.error) {
        QueryProblem problem;
        problem.error = *outcome.error;
        problem.boxText = errorBoxText(m_query.text, *outcome.error);
        const size_t at = static_cast<size_t>(std::max(0, outcome.error->position));
        // Matched by exact text: with other wording no close words are offered and wordLength
        // stays 0.
        if (outcome.error->message == "This word is not in the word bank." &&
            at < m_query.text.size()) {
            // The word runs over ASCII letters only: in "cats and zzyx*" with position 9 it ends
            // at 13, length 4.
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
    // Reached only without an error; the items are moved out of the outcome.
    m_session.recordSearchResult(outcome.description, std::move(outcome.items));
}

} // namespace kv::search
