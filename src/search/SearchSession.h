#pragma once

#include "common/ItemSet.h"
#include "search/ResultsList.h"
#include "search/SearchHistory.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

class SearchShell;

// A drop-down list of the history: its entries (empty before the first
// search, when the placeholder text shows instead), the selected position
// and whether it is enabled.
struct HistoryList {
    std::vector<SearchHistory::Entry> entries;
    int selection = -1;
    bool enabled = false;
    std::string placeholder;

    const CSearchResult* selected() const {
        return selection >= 0 && static_cast<size_t>(selection) < entries.size()
                   ? entries[static_cast<size_t>(selection)].result
                   : nullptr;
    }
};

// Where every search ends: the one history of the run, the refine bar above
// the search pages, the Related page's prior-search list and the Search
// Results tab with its "Recent Searches" list, results list and commands.
// Messages go through platform::ui().
class SearchSession {
public:
    explicit SearchSession(SearchShell& shell);

    // Applies the refine bar's choice, reports an empty outcome, or records
    // the result, refills the three lists and shows it. Takes the items over.
    // True when a result was recorded.
    bool recordSearchResult(std::string_view description, common::ItemSet items);

    SearchHistory& history() { return m_history; }
    SearchShell& shell() { return m_shell; }

    // The refine bar: the "Refine the results of:" box and its list.
    const HistoryList& refineList() const { return m_refine; }
    bool refineTicked() const { return m_refineTicked; }
    void setRefineTicked(bool ticked);
    // Choosing an entry ticks the box.
    void chooseRefineEntry(int position);

    // The Related page's list of prior searches.
    const HistoryList& relatedList() const { return m_related; }
    void chooseRelatedEntry(int position);

    // "Recent Searches": choosing shows that result; the current one stays.
    const HistoryList& recentList() const { return m_recent; }
    void chooseRecentEntry(int position);

    ResultsList& results() { return m_results; }

    // The three small buttons beside the results list.
    void refineShownResult();
    void bookmarkShownResult();
    void printShownResult();

    static constexpr size_t kMaxBookmarks = 150;

private:
    void refillLists();

    SearchShell& m_shell;
    SearchHistory m_history;
    HistoryList m_refine;
    HistoryList m_related;
    HistoryList m_recent;
    bool m_refineTicked = false;
    ResultsList m_results;
};

} // namespace kv::search
