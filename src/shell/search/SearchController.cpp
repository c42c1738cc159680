/*
 * Passes the search core's requests for window operations on to callbacks, testing each one first
 * because calling an empty std::function throws. With a callback unset, a request does nothing and
 * a query answers false or an empty list. The wait cursor needs no callback and goes straight to
 * QApplication.
 */
#include "shell/search/SearchController.h"

#include <QApplication>
#include <QCursor>

namespace kv::shell {

// m_session is declared ahead of the five page models, so it is already built when they receive
// it.
SearchController::SearchController(QObject* parent)
    : QObject(parent), m_session(*this), m_keyword(m_session), m_index(m_session),
      m_categories(m_session), m_related(m_session), m_pages(m_session) {}

void SearchController::showNewSearchTab(search::SearchPage page) {
    // Sent before the callback, so directly connected listeners have run by the time the page is
    // shown.
    emit newSearchShown();
    if (onShowNewSearch)
        onShowNewSearch(page);
}

void SearchController::showSearchResultsTab() {
    if (onShowResults)
        onShowResults();
}

void SearchController::showBrowseTab() {
    if (onShowBrowse)
        onShowBrowse();
}

// Qt stacks override cursors, so each call with true needs a matching call with false.
void SearchController::setWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void SearchController::openItemDialog(itemdb::ItemIndex item) {
    if (onOpenItemDialog)
        onOpenItemDialog(item);
}

bool SearchController::itemHasEntry(itemdb::ItemIndex item) {
    return onHasEntry && onHasEntry(item);
}

bool SearchController::goToItemEntry(itemdb::ItemNumber key) {
    if (!onGoToItemEntry)
        return false;
    // An unknown item number gives false without reaching the callback.
    const auto item = itemdb::findItem(key);
    return item && onGoToItemEntry(*item);
}

search::SearchShell::EntryList SearchController::entriesForItems(const common::ItemSet& items,
                                                                 size_t limit) {
    return onEntriesForItems ? onEntriesForItems(items, limit) : EntryList{};
}

void SearchController::makeBookmarkSet(const std::string& name,
                                       const std::vector<int32_t>& entries) {
    if (onMakeBookmarkSet)
        onMakeBookmarkSet(name, entries);
}

void SearchController::printSearchResults(const search::CSearchResult* shown) {
    if (onPrint)
        onPrint(shown);
}

} // namespace kv::shell
