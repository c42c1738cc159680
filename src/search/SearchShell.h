#pragma once

#include "common/ItemSet.h"
#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::search {

class CSearchResult;

// The New Search tab's sub-tabs, in their order.
enum class SearchPage { Keyword = 0, Index = 1, Categories = 2, Related = 3, Pages = 4 };

// What the search pages ask of the window around them and of the modules
// beside search (the catalog browser, the bookmarks, printing). The main
// window implements it; every operation has a harmless default so tests
// and the command-line tool supply only what they use.
class SearchShell {
public:
    virtual ~SearchShell() = default;

    virtual void showNewSearchTab(SearchPage /*page*/) {}
    virtual void showSearchResultsTab() {}
    virtual void showBrowseTab() {}
    virtual void setWaitCursor(bool /*on*/) {}

    // The item dialog, for an item of the results list.
    virtual void openItemDialog(itemdb::ItemIndex /*item*/) {}

    // The catalog browser: whether an item is shown in an entry, showing
    // the item's entry (true when one was shown), and up to `limit` distinct
    // entry positions of a set of items with the flag for more.
    virtual bool itemHasEntry(itemdb::ItemIndex /*item*/) { return false; }
    virtual bool goToItemEntry(itemdb::ItemNumber /*key*/) { return false; }
    struct EntryList {
        std::vector<int32_t> positions;
        bool overflow = false;
    };
    virtual EntryList entriesForItems(const common::ItemSet& /*items*/, size_t /*limit*/) {
        return {};
    }
    // Makes a bookmark set of that name from the entries, rebuilds the
    // bookmark panel, goes to the first new bookmark's entry with the list
    // shown and its row selected.
    virtual void makeBookmarkSet(const std::string& /*name*/,
                                 const std::vector<int32_t>& /*entries*/) {}

    // The printout of the shown result (null when none is shown; the
    // printout makes its own check).
    virtual void printSearchResults(const CSearchResult* /*shown*/) {}

    // The three history lists were refilled (after a recorded search).
    virtual void historyListsChanged() {}
    // The results list shows another result, or sorted again.
    virtual void resultsChanged() {}
};

} // namespace kv::search
