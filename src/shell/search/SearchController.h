#pragma once

#include "search/CategoryPage.h"
#include "search/IndexPage.h"
#include "search/KeywordPage.h"
#include "search/PagesPage.h"
#include "search/RelatedPage.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"

#include <QObject>
#include <functional>

namespace kv::shell {

// The window's side of the search core: one session (history, refine bar,
// results list) and the five page models, with the window operations the
// core asks for forwarded to the callbacks the main view sets. The page
// widgets listen to its two signals.
class SearchController : public QObject, public search::SearchShell {
    Q_OBJECT
public:
    explicit SearchController(QObject* parent = nullptr);

    search::SearchSession& session() { return m_session; }
    search::KeywordPage& keyword() { return m_keyword; }
    search::IndexPage& index() { return m_index; }
    search::CategoryPage& categories() { return m_categories; }
    search::RelatedPage& related() { return m_related; }
    search::PagesPage& pages() { return m_pages; }

    // What the main view supplies; each may stay empty.
    std::function<void(search::SearchPage)> onShowNewSearch;
    std::function<void()> onShowResults;
    std::function<void()> onShowBrowse;
    std::function<void(itemdb::ItemIndex)> onOpenItemDialog;
    std::function<bool(itemdb::ItemIndex)> onHasEntry;
    std::function<bool(itemdb::ItemIndex)> onGoToItemEntry;
    std::function<EntryList(const common::ItemSet&, size_t)> onEntriesForItems;
    std::function<void(const std::string&, const std::vector<int32_t>&)> onMakeBookmarkSet;
    std::function<void(const search::CSearchResult*)> onPrint;

    // SearchShell
    void showNewSearchTab(search::SearchPage page) override;
    void showSearchResultsTab() override;
    void showBrowseTab() override;
    void setWaitCursor(bool on) override;
    void openItemDialog(itemdb::ItemIndex item) override;
    bool itemHasEntry(itemdb::ItemIndex item) override;
    bool goToItemEntry(itemdb::ItemNumber key) override;
    EntryList entriesForItems(const common::ItemSet& items, size_t limit) override;
    void makeBookmarkSet(const std::string& name, const std::vector<int32_t>& entries) override;
    void printSearchResults(const search::CSearchResult* shown) override;
    void historyListsChanged() override { emit historyChanged(); }
    void resultsChanged() override { emit shownResultChanged(); }

signals:
    // The three history lists were refilled.
    void historyChanged();
    // The results list shows another result, or sorted again.
    void shownResultChanged();
    // The New Search tab is about to show (the refine bar may have changed).
    void newSearchShown();

private:
    search::SearchSession m_session;
    search::KeywordPage m_keyword;
    search::IndexPage m_index;
    search::CategoryPage m_categories;
    search::RelatedPage m_related;
    search::PagesPage m_pages;
};

} // namespace kv::shell
