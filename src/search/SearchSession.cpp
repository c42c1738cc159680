/*
 * Takes the items of a finished search, narrows them by a prior result if the refine box is
 * ticked, records them in the history and refreshes everything that displays it. The three lists
 * and the results list hold plain pointers into the history, and recording can prune results, so a
 * refill has to follow each recording before a selection is used again. The commands work on the
 * shown result, which can differ from the current one after a choice in the recent list.
 */
#include "search/SearchSession.h"

#include "platform/Ui.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

#include <cstdio>

namespace kv::search {

namespace {
constexpr const char* kNoSearchesYet = " - no searches done yet - ";
constexpr const char* kNoSearchesRecent = "<- no searches done ->";
} // namespace

// The lists start disabled and empty, with only their placeholders to show, until refillLists
// enables them after the first recorded search.
SearchSession::SearchSession(SearchShell& shell) : m_shell(shell), m_results(shell) {
    m_refine.placeholder = kNoSearchesYet;
    m_related.placeholder = kNoSearchesYet;
    m_recent.placeholder = kNoSearchesRecent;
}

// Ignored while the list is disabled, so the box cannot be ticked here before there is a result to
// refine.
void SearchSession::setRefineTicked(bool ticked) {
    if (m_refine.enabled)
        m_refineTicked = ticked;
}

void SearchSession::chooseRefineEntry(int position) {
    if (!m_refine.enabled || position < 0 ||
        static_cast<size_t>(position) >= m_refine.entries.size())
        return;
    m_refine.selection = position;
    m_refineTicked = true;
}

void SearchSession::chooseRelatedEntry(int position) {
    if (m_related.enabled && position >= 0 &&
        static_cast<size_t>(position) < m_related.entries.size())
        m_related.selection = position;
}

// Changes only what is shown: the refine and related selections and the history's current result
// stay as they are.
void SearchSession::chooseRecentEntry(int position) {
    if (!m_recent.enabled || position < 0 ||
        static_cast<size_t>(position) >= m_recent.entries.size())
        return;
    m_recent.selection = position;
    m_results.show(m_recent.entries[static_cast<size_t>(position)].result);
    m_shell.resultsChanged();
}

// When it returns false, the history, the lists and the tick are unchanged, so the next search is
// still refined by the same prior result.
bool SearchSession::recordSearchResult(std::string_view description, common::ItemSet items) {
    // Null when the box is not ticked or nothing is selected; the search is then recorded at the
    // top level. The lookup also gives the mutable pointer that add needs for a parent.
    CSearchResult* refined = m_refineTicked ? m_history.find(m_refine.selected()) : nullptr;
    // Tested before the intersection to tell a search that found nothing from one whose finds all
    // lie outside the prior result.
    if (items.empty()) {
        platform::ui().message("No items match your search.");
        return false;
    }
    if (refined != nullptr) {
        // Taken before the intersection, since the message reports what the search itself found: 7
        // finds with none in the prior result still read as 7.
        const uint32_t found = items.count();
        items.intersectWith(refined->items());
        if (items.empty()) {
            char text[160];
            std::snprintf(text, sizeof text, "%u %s in the prior search you are refining.",
                          static_cast<unsigned>(found),
                          found == 1 ? "item matches your search, but it is not"
                                     : "items match your search, but none of them are");
            platform::ui().message(text);
            return false;
        }
    }
    m_history.add(refined,
                  refined ? CSearchResult::Kind::Refinement : CSearchResult::Kind::NewSearch,
                  description, std::move(items));
    // Has to come before the tab is shown, because add may have pruned results that the old lists
    // still point to.
    refillLists();
    m_shell.showSearchResultsTab();
    return true;
}

void SearchSession::refillLists() {
    auto entries = m_history.entries();
    int current = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].result == m_history.current())
            current = static_cast<int>(i);
    // Each list gets its own copy of the entries and its own selection, so a later choice in one
    // does not move the others.
    for (HistoryList* list : {&m_refine, &m_related, &m_recent}) {
        list->entries = entries;
        list->selection = current;
        list->enabled = true;
    }
    // A tick serves one recorded search; refining again needs a new choice.
    m_refineTicked = false;
    // The rows are replaced before the shell is notified, so its handlers read the new state.
    m_results.show(m_recent.selected());
    m_shell.historyListsChanged();
    m_shell.resultsChanged();
}

void SearchSession::refineShownResult() {
    usage::countUse(usage::word::RefineSearch);
    const CSearchResult* shown = m_results.shown();
    if (shown == nullptr) {
        platform::ui().message(
            "Sorry, you must perform a search before you can search within search results.");
        return;
    }
    // Selects the shown result, which need not be the newest one, so the next recorded search is
    // intersected with what the user is looking at.
    for (size_t i = 0; i < m_refine.entries.size(); ++i)
        if (m_refine.entries[i].result == shown)
            m_refine.selection = static_cast<int>(i);
    m_refineTicked = true;
    m_shell.showNewSearchTab(SearchPage::Keyword);
}

void SearchSession::bookmarkShownResult() {
    const CSearchResult* shown = m_results.shown();
    if (shown == nullptr) {
        platform::ui().message("Sorry, you must perform a search before you can create a bookmark "
                               "set from search results.");
        return;
    }
    usage::countUse(usage::word::ResultsBookmarkSet);
    SearchShell::EntryList entries = m_shell.entriesForItems(shown->items(), kMaxBookmarks);
    // The question comes up only on overflow, and declining leaves before any bookmark is made.
    if (entries.overflow &&
        !platform::ui().ask("This search would result in more than 150 bookmarks. If you "
                            "continue, the first 150 bookmarks will be created. Otherwise no "
                            "bookmarks will be created.\n\nDo you want to continue?"))
        return;
    // A result that has items can still give no positions, because not every item has a catalog
    // entry.
    if (entries.positions.empty()) {
        platform::ui().message("Sorry, there are no items in this search result that have catalog "
                               "entries. No bookmarks will be created.");
        return;
    }
    m_shell.makeBookmarkSet(shown->description(), entries.positions);
    m_shell.showBrowseTab();
}

void SearchSession::printShownResult() {
    m_shell.printSearchResults(m_results.shown());
}

} // namespace kv::search
