/*
 * Builds the main window's working area and turns command ids, clicks and shortcuts into page
 * changes and actions on the current order. The constructor makes only the frame of bar, tabs and
 * empty holders. The order and search pages follow after the first paint or when a getter needs
 * them, and the Browse page when it is first asked for. Pointers such as m_items, m_results and
 * m_browse can therefore be null, and code that must not force a build tests them first. The view
 * observes the order in m_order, and has to be attached again when the document replaces it.
 * Access to the catalog goes through m_hooks, which may be partly empty.
 */
#include "shell/COrderView.h"

#include "bookmarks/BookmarkCollection.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/HelpTopics.h"
#include "itemdb/ItemNumbers.h"
#include "orders/COrderDoc.h"
#include "orders/CurrentOrder.h"
#include "platform/Ui.h"
#include "platform/qt/TextCodec.h"
#include "printing/CollectionBookmarks.h"
#include "printing/PrintCommands.h"
#include "search/RelatedPage.h"
#include "shell/CommandIds.h"
#include "shell/ItemEntryViews.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/OrderInfoPage.h"
#include "shell/OrderLinesGrid.h"
#include "shell/PictureButtonBar.h"
#include "shell/Pictures.h"
#include "shell/SelectPage.h"
#include "shell/SubTabHost.h"
#include "shell/SummaryLine.h"
#include "shell/TabStrip.h"
#include "shell/WatchedOrder.h"
#include "shell/bookmarks/BookmarkPanel.h"
#include "shell/browse/BrowsePage.h"
#include "shell/browse/MultipleEntriesView.h"
#include "shell/browse/RecommendedMaterialsView.h"
#include "shell/search/CategorySearchPage.h"
#include "shell/search/IndexSearchPage.h"
#include "shell/search/KeywordSearchPage.h"
#include "shell/search/PagesSearchPage.h"
#include "shell/search/QueryBox.h"
#include "shell/search/RefineBar.h"
#include "shell/search/RelatedSearchPage.h"
#include "shell/search/ResultsGrid.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchResultsPage.h"
#include "usage/UsageCounters.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// Clickable areas in the coordinates of the bar's picture. The gap before the Order zone belongs
// to the item field, which the constructor places from x 156 to 226, just short of the zone at
// 230. setZoneNames() gives its names by position, so a zone added or moved here needs the same
// change in that list.
std::vector<PictureButtonBar::Zone> mainBarZones() {
    return {
        {{6, 4, 11, 15}, cmd::FileNew, QStringLiteral("Start a new order")},
        {{25, 4, 16, 15}, cmd::FileOpen, QStringLiteral("Open an order from disk")},
        {{46, 4, 16, 15}, cmd::FileSave, QStringLiteral("Save your order on disk")},
        {{67, 4, 18, 15}, cmd::PrintOrder, QStringLiteral("Print your order")},
        {{88, 4, 14, 15}, cmd::HelpIntroduction, QStringLiteral("Get help on using this program")},
        {{230, 4, 70, 14}, cmd::OrderByNumber, QStringLiteral("Order an item by item number")},
        {{303, 4, 59, 14}, cmd::FindByNumber, QStringLiteral("Find an item by item number")},
    };
}

// Ends in the middle of a sentence, with a space, because typedItem() appends the caller's ending.
// For orderByNumber() the message closes with "before you can order it."
constexpr const char* kInvalidFormat =
    "Invalid item number format. You must enter an item number (in the format \"99999\", "
    "\"9999999\" or \"99999-99\") before you can ";

} // namespace

COrderView::COrderView(orders::COrderDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    // One collection for the run, created with the main view; the order
    // file saves and loads it.
    m_bookmarks = m_doc.context().bookmarks;
    // Document and view have to work on the same collection. If the context has none yet, the view
    // creates one, keeps ownership in m_ownBookmarks and puts the plain pointer into the context
    // so that saving and loading reach it.
    if (!m_bookmarks) {
        m_ownBookmarks = std::make_unique<bookmarks::BookmarkCollection>();
        m_bookmarks = m_ownBookmarks.get();
        m_doc.context().bookmarks = m_bookmarks;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    m_bar = new PictureButtonBar(pictures::storedButtonBar, pictures::kButtonBarSize, 366, 366,
                                 mainBarZones(), this);
    m_bar->setZoneNames({QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"),
                         QStringLiteral("Print"), QStringLiteral("Help"), QStringLiteral("Order"),
                         QStringLiteral("Find")});
    m_bar->setFixedWidth(pictures::kButtonBarSize.width());
    m_itemField = new QLineEdit(m_bar);
    m_itemField->setGeometry(156, 4, 70, 14);
    m_itemField->setFrame(false);
    m_itemField->setTextMargins(2, 0, 2, 0);
    m_itemField->setMaxLength(10);
    m_itemField->setAccessibleName(QStringLiteral("Item #"));
    // Enter in the field is the Order button.
    connect(m_itemField, &QLineEdit::returnPressed, this, [this] { command(cmd::OrderByNumber); });
    // The field sits on the bar's white box whatever the desktop theme, so
    // its text stays dark too.
    QPalette fieldColours = m_itemField->palette();
    fieldColours.setColor(QPalette::Base, Qt::white);
    fieldColours.setColor(QPalette::Text, Qt::black);
    m_itemField->setPalette(fieldColours);
    m_summary = new SummaryLine(this);
    // The summary is at least as high as the button bar, and higher if its text needs more room,
    // so the top row never cuts the text off.
    m_summary->setFixedHeight(
        std::max(pictures::kButtonBarSize.height(), m_summary->neededHeight()));
    top->addWidget(m_bar);
    top->addWidget(m_summary, 1);
    layout->addLayout(top);

    m_tabs = new TabStrip(mainTabs(), this);
    layout->addWidget(m_tabs);

    m_pages = new QStackedWidget(this);
    m_select = new SelectPage(m_pages);
    m_search = new SubTabHost(searchSubTabs(), m_pages);
    m_search->strip()->setAccessibleName(QStringLiteral("Search tabs"));
    // The search pages, like the order pages, are filled in after the first
    // paint into holders that keep the indexes fixed.
    for (QWidget*& holder : m_searchHolders) {
        holder = new QWidget(m_search);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        m_search->addPage(holder);
    }
    m_resultsHolder = new QWidget(m_pages);
    new QVBoxLayout(m_resultsHolder);
    m_resultsHolder->layout()->setContentsMargins(0, 0, 0, 0);
    // The order in which pages are added to m_pages gives them their index, and showTab() uses the
    // same number for the stack and the tab strip. Select comes first, then Browse, the search
    // pages, the results and the two order pages. Adding a page in between would shift the ones
    // after it away from their tabs.
    m_pages->addWidget(m_select);
    // The Browse page comes into its holder on first use.
    m_browseHolder = new QWidget(m_pages);
    auto* browseLayout = new QVBoxLayout(m_browseHolder);
    browseLayout->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_browseHolder);
    m_pages->addWidget(m_search);
    m_pages->addWidget(m_resultsHolder);
    // The two order pages are filled in right after the first paint (or
    // when first needed); their holders keep the page indexes fixed.
    for (QWidget*& holder : m_holders) {
        holder = new QWidget(m_pages);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        m_pages->addWidget(holder);
    }
    layout->addWidget(m_pages, 1);
    // The bar's first paint is the signal that the window is on screen. eventFilter() waits for it
    // to build the remaining pages.
    m_bar->installEventFilter(this);

    // command() returns false for ids the view does not handle, such as the file commands. Those
    // go on to the frame through the signal, so the bar needs no knowledge of who carries out
    // what.
    connect(m_bar, &PictureButtonBar::command, this, [this](int id) {
        if (!command(id))
            emit frameCommand(id);
    });
    connect(m_tabs, &TabStrip::command, this, [this](int id) { command(id); });
    connect(m_tabs, &TabStrip::helpRequested, this, &COrderView::requestHelp);
    connect(m_search, &SubTabHost::helpRequested, this, &COrderView::requestHelp);
    connect(m_select, &SelectPage::zoneClicked, this, &COrderView::selectZone);

    // Shift+Tab reaches Qt as Key_Backtab on common platforms, so stepping back is registered
    // under both key names.
    const struct {
        QKeySequence keys;
        void (COrderView::*step)(int);
        int by;
    } steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), &COrderView::stepTab, 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &COrderView::stepTab, -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &COrderView::stepTab, -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), &COrderView::stepSubTab, 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), &COrderView::stepSubTab, -1},
    };
    for (const auto& s : steps) {
        auto* shortcut = new QShortcut(s.keys, this);
        // The keys work while the focus is in the view or one of its children, and leave other
        // windows such as dialogs alone.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The step and its direction are captured by value because the table is local to the
        // constructor and is gone when a shortcut fires.
        connect(shortcut, &QShortcut::activated, this,
                [this, step = s.step, by = s.by] { (this->*step)(by); });
    }

    attachOrder();
    // First shown: tab 0 and the first sub-tab of both hosts.
    m_pages->setCurrentIndex(Select);
    m_search->showSubTab(0);
}

// m_items stands for the whole group: the order pages, the search controller and the search pages
// are built in one go.
void COrderView::ensurePages() {
    if (!m_items)
        buildOrderPages();
}

// m_items is set early in this function, so a nested ensurePages() returns at once instead of
// building a second set. Until buildSearchPages() has run at the end, the search pointers are
// still null, and nothing before that call may rely on them.
void COrderView::buildOrderPages() {
    setItemFieldFont();
    m_info = new OrderInfoPage(m_holders[0]);
    // fileDialogFolder is looked up when a dialog asks for it, so it can be installed after the
    // page was built. Without it the page gets an empty string.
    m_info->dialogFolder = [this] { return fileDialogFolder ? fileDialogFolder() : QString(); };
    m_info->host()->strip()->setAccessibleName(QStringLiteral("Order Info tabs"));
    m_items = new ItemsOnOrderPage(m_holders[1]);
    m_holders[0]->layout()->addWidget(m_info);
    m_holders[1]->layout()->addWidget(m_items);
    // A child added to a shown holder would only appear on the next pass
    // of the event loop.
    m_info->show();
    m_items->show();
    connect(m_info, &OrderInfoPage::helpRequested, this, &COrderView::requestHelp);
    connect(m_info, &OrderInfoPage::stateLetterClaimed, this, &COrderView::stateLetterClaimed);
    // The page may have made its claim while it was being constructed, before the signal was
    // connected. The present state is therefore passed on once by hand.
    if (m_info->claimsStateLetter())
        emit stateLetterClaimed(true);
    connect(m_items, &ItemsOnOrderPage::quickAddRequested, this, &COrderView::quickAdd);
    connect(m_items, &ItemsOnOrderPage::pasteListRequested, this,
            [this] { pasteList(fromQString(QGuiApplication::clipboard()->text())); });
    connect(m_items->grid(), &OrderLinesGrid::itemDialogRequested, this,
            &COrderView::openItemDialog);
    connect(m_items->grid(), &OrderLinesGrid::deleteLineRequested, this,
            &COrderView::askDeleteLine);
    connect(m_items->grid(), &OrderLinesGrid::browseRequested, this, [this] { showTab(Browse); });
    // setHooks() repeats these two assignments when the hooks change after the pages were built. A
    // further hook for the grid has to be added in both places.
    m_items->grid()->hasCatalogEntry = m_hooks.hasCatalogEntry;
    m_items->grid()->goToItemEntry = m_hooks.goToItemEntry;
    m_items->attach(m_order);
    m_info->host()->showSubTab(0);
    m_info->loadFromOrder();
    buildSearchPages();
}

// Wires the search controller to the view first and creates the pages afterwards, as each page is
// constructed with the controller. The callbacks use members such as m_keyword and m_results that
// are still null here, so they may run only once this function is done.
void COrderView::buildSearchPages() {
    m_searches = new SearchController(this);
    SearchController& s = *m_searches;
    // The keyboard goes along with the page shown.
    s.onShowNewSearch = [this](search::SearchPage page) {
        showTab(NewSearch);
        // The SearchPage value is used directly as the sub-tab index. Its order must match the
        // order in which the pages go into m_searchHolders below.
        showSubTab(NewSearch, static_cast<int>(page));
        if (page == search::SearchPage::Keyword)
            m_keyword->queryBox()->setFocus(Qt::OtherFocusReason);
    };
    s.onShowResults = [this] {
        showTab(SearchResults);
        // showTab() moves the focus only if it was on the page being left or nowhere. Here the
        // grid gets it in any case, so the arrow keys work on the results at once.
        m_results->grid()->setFocus(Qt::OtherFocusReason);
        m_results->grid()->setFocusRow(0);
    };
    s.onShowBrowse = [this] { showTab(Browse); };
    s.onOpenItemDialog = [this](itemdb::ItemIndex item) { openItemDialog(item); };
    // This callback and the next two read m_hooks at the time of the call. Hooks set later take
    // effect without new wiring, and a missing hook counts as no entry, no jump or an empty list.
    s.onHasEntry = [this](itemdb::ItemIndex item) {
        return m_hooks.hasCatalogEntry && m_hooks.hasCatalogEntry(item);
    };
    s.onGoToItemEntry = [this](itemdb::ItemIndex item) {
        return m_hooks.goToItemEntry && m_hooks.goToItemEntry(item);
    };
    s.onEntriesForItems = [this](const common::ItemSet& items, size_t limit) {
        return m_hooks.entriesForItems ? m_hooks.entriesForItems(items, limit)
                                       : search::SearchShell::EntryList{};
    };
    s.onMakeBookmarkSet = [this](const std::string& name, const std::vector<int32_t>& entries) {
        bookmarks::BookmarkSet* set = m_bookmarks->makeSetFromEntries(name, entries);
        m_doc.setModified(); // the sets are saved with the order
        if (!set || set->empty())
            return;
        // The first new bookmark's entry, the bookmark list shown with that
        // bookmark's row selected.
        showTab(Browse);
        if (BrowsePage* page = browsePage())
            page->ensureStarted(); // its first showing would go to the first entry
        // Without a catalog there is no Browse page and so no panel. The set is still stored, just
        // not shown. The rows are rebuilt before the selection so that the new bookmark has a row
        // to select.
        if (m_bookmarkPanel) {
            m_bookmarkPanel->showPanel(true);
            m_bookmarkPanel->rebuildRows();
            m_bookmarkPanel->goToBookmark(*set->at(0));
            m_bookmarkPanel->selectBookmark(*set->at(0));
        }
    };
    s.onPrint = [this](const search::CSearchResult*) {
        emit frameCommand(cmd::PrintSearchResults);
    };

    m_search->setBand(new RefineBar(s, m_search));
    m_keyword = new KeywordSearchPage(s, m_searchHolders[0]);
    m_indexPage = new IndexSearchPage(s, m_searchHolders[1]);
    m_categoryPage = new CategorySearchPage(s, m_searchHolders[2]);
    m_relatedPage = new RelatedSearchPage(s, m_searchHolders[3]);
    m_pagesPage = new PagesSearchPage(s, m_searchHolders[4]);
    // The position in this array is the sub-tab number: keyword 0, index 1, category 2, related 3,
    // pages 4. command() and onShowNewSearch count on the same numbers.
    QWidget* pages[] = {m_keyword, m_indexPage, m_categoryPage, m_relatedPage, m_pagesPage};
    for (int i = 0; i < 5; ++i) {
        m_searchHolders[i]->layout()->addWidget(pages[i]);
        pages[i]->show();
    }
    m_results = new SearchResultsPage(s, m_resultsHolder);
    m_resultsHolder->layout()->addWidget(m_results);
    m_results->show();
    m_results->attach(m_order);
}

void COrderView::orderedWithSearch(itemdb::ItemIndex item) {
    search::orderedWithSearch(searches()->session(), item);
}

// This getter and the page getters below build the order and search pages if the first paint has
// not done so yet. Code that should only refresh what exists, such as orderReplaced(), tests the
// member pointers instead of calling them.
SearchController* COrderView::searches() {
    ensurePages();
    return m_searches;
}
KeywordSearchPage* COrderView::keywordPage() {
    ensurePages();
    return m_keyword;
}
IndexSearchPage* COrderView::indexPage() {
    ensurePages();
    return m_indexPage;
}
CategorySearchPage* COrderView::categoryPage() {
    ensurePages();
    return m_categoryPage;
}
RelatedSearchPage* COrderView::relatedPage() {
    ensurePages();
    return m_relatedPage;
}
PagesSearchPage* COrderView::pagesPage() {
    ensurePages();
    return m_pagesPage;
}
SearchResultsPage* COrderView::resultsPage() {
    ensurePages();
    return m_results;
}

ItemsOnOrderPage* COrderView::itemsPage() {
    ensurePages();
    return m_items;
}

OrderInfoPage* COrderView::orderInfoPage() {
    ensurePages();
    return m_info;
}

// Runs before the bar handles its event, so building here would hold up the first frame. The zero
// timer lets the paint finish first. The filter removes itself and the paint goes on as usual. If
// a getter builds the pages before the timer fires, ensurePages() finds m_items set and does
// nothing.
bool COrderView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bar && event->type() == QEvent::Paint && !m_items) {
        m_bar->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { ensurePages(); });
    }
    return QWidget::eventFilter(watched, event);
}

void COrderView::setItemFieldFont() {
    // With the order pages, right after the first frame: the field starts
    // empty, and a face of its own costs a font match before the window
    // could show.
    QFont arial(QStringLiteral("Arial"));
    arial.setStyleHint(QFont::SansSerif);
    arial.setPixelSize(14);
    m_itemField->setFont(arial);
}

COrderView::~COrderView() {
    // Ends the observation, so that the order does not go on notifying a view that no longer
    // exists.
    watchOrder(this, m_order, nullptr);
}

void COrderView::setHooks(Hooks hooks) {
    m_hooks = std::move(hooks);
    // With a catalog set, defaults fill the hooks the caller left empty, while hooks the caller
    // did set are kept. The first two defaults ask the catalog file directly and do not cause the
    // Browse page to be built. The other two have to move to an entry, so they go through
    // browsePage() and report false if there is no page.
    if (m_catalog) {
        catalog::CatalogTextFile* file = m_catalog;
        if (!m_hooks.catalogAvailable)
            m_hooks.catalogAvailable = [file] { return file->available(); };
        if (!m_hooks.hasCatalogEntry)
            m_hooks.hasCatalogEntry = [file](itemdb::ItemIndex item) {
                return file->itemHasEntry(item);
            };
        if (!m_hooks.goToItemEntry)
            m_hooks.goToItemEntry = [this](itemdb::ItemIndex item) {
                BrowsePage* page = browsePage();
                return page && page->goToItemEntry(item);
            };
        if (!m_hooks.showTarget)
            m_hooks.showTarget = [this](const std::string& name) {
                BrowsePage* page = browsePage();
                return page && page->goToNamedTarget(name);
            };
    }
    if (m_items) {
        m_items->grid()->hasCatalogEntry = m_hooks.hasCatalogEntry;
        m_items->grid()->goToItemEntry = m_hooks.goToItemEntry;
    }
}

void COrderView::setCatalog(catalog::CatalogTextFile* catalog, platform::Host* host) {
    m_catalog = catalog;
    m_host = host;
    // Runs the present hooks through setHooks() again so that the gaps are filled from the new
    // catalog. Moving m_hooks is fine here because the by-value parameter takes the contents
    // before they are assigned back.
    setHooks(std::move(m_hooks));
}

// Returns null until setCatalog() has supplied both a catalog and a host, so callers have to test
// the result.
BrowsePage* COrderView::browsePage() {
    if (!m_browse && m_catalog && m_host)
        buildBrowsePage();
    return m_browse;
}

void COrderView::buildBrowsePage() {
    QLayout* holder = m_browseHolder->layout();
    // takeAt() hands the layout item over to the caller but does not delete the widget in it, so
    // both are deleted here.
    while (QLayoutItem* item = holder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These two adapters are passed on to the page and the panel, which is why they are created
    // first and kept as members instead of locals.
    m_entryBookmarks = std::make_unique<printing::CollectionBookmarks>(m_bookmarks);
    m_entryTitles = std::make_unique<printing::CatalogEntryTitles>(*m_catalog);
    m_browse = new BrowsePage(*m_catalog, *m_host, m_entryBookmarks.get(), m_browseHolder);
    holder->addWidget(m_browse);

    BrowsePage* page = m_browse;
    BookmarkPanel::Page panelPage;
    panelPage.displayedEntry = [page] { return page->currentEntryPosition(); };
    panelPage.relayoutEntry = [page] { page->model().bookmarksChanged(); };
    panelPage.showEntry = [page](int32_t entry) { page->model().goToBookmark(entry); };
    panelPage.shown = [page] { return page->bookmarkListShown(); };
    panelPage.setShown = [page](bool shown) { page->setBookmarkListShown(shown); };
    panelPage.percent = [page] { return page->bookmarkPercent(); };
    panelPage.setPercent = [page](int percent) { page->setBookmarkPercent(percent); };
    panelPage.printSet = [this](bookmarks::BookmarkSet& set) {
        // The same panel command serves printing and previewing. m_previewingSet, set by
        // previewBookmarkSet() around the command, decides which signal carries the entries.
        std::vector<catalog::EntryPosition> entries = printing::acceptBookmarkSetPrint(set);
        if (m_previewingSet)
            emit previewEntries(std::move(entries));
        else
            emit printEntries(std::move(entries));
    };
    // The sets are saved with the order: changing them is changing the order.
    panelPage.changed = [this] { m_doc.setModified(); };
    m_bookmarkPanel = new BookmarkPanel(*m_bookmarks, *m_entryTitles, std::move(panelPage));
    m_browse->setBookmarkPercent(BookmarkPanel::kInitialPercent);
    m_browse->setBookmarkPanel(m_bookmarkPanel);

    BrowsePage::Hooks hooks;
    hooks.openItemDialog = [this](itemdb::ItemIndex item) { openItemDialog(item); };
    // The item line's related-items button searches at once.
    hooks.relatedSearch = [this](itemdb::ItemIndex item) { orderedWithSearch(item); };
    hooks.showRecommendedList = [this](const itemdb::RecommendedMaterials& group) {
        RecommendedMaterialsView::run(window(), orders::currentOrder(), group);
    };
    hooks.chooseEntry = [this](catalog::MultipleEntriesDialog& dialog) {
        MultipleEntriesView::run(window(), dialog);
    };
    BookmarkPanel* panel = m_bookmarkPanel;
    hooks.showBookmarkList = [panel] { panel->showPanel(true); };
    hooks.bookmarkClicked = [panel](const catalog::BookmarkMark& mark, int zone) {
        // The click may lay the entry out again, which ends the mark.
        if (bookmarks::Bookmark* bookmark = mark.bookmark)
            panel->clickMark(*bookmark, zone);
    };
    m_browse->setHooks(std::move(hooks));
    connect(m_browse, &BrowsePage::printRequested, this, &COrderView::printCatalogEntry);
    m_browse->show();
}

// Uses m_browse directly, so a print command does not build the Browse page. Without a page,
// kNoEntry goes to acceptEntryPrint(), which decides whether printing goes ahead.
void COrderView::printCatalogEntry() {
    const catalog::EntryPosition shown =
        m_browse ? m_browse->currentEntryPosition() : catalog::kNoEntry;
    if (!printing::acceptEntryPrint(shown))
        return;
    emit printEntry(shown);
}

void COrderView::previewCatalogEntry() {
    const catalog::EntryPosition shown =
        m_browse ? m_browse->currentEntryPosition() : catalog::kNoEntry;
    if (!printing::acceptEntryPrint(shown))
        return;
    emit previewEntries({shown});
}

catalog::EntryBookmarks* COrderView::entryBookmarks() const {
    return m_entryBookmarks.get();
}

// A set can be printed only while the bookmark list is visible on the current tab, since the
// panel's command works on what is chosen there.
bool COrderView::canPrintBookmarkSet() const {
    return m_current == Browse && m_browse && m_bookmarkPanel && m_browse->bookmarkListShown();
}

void COrderView::printBookmarkSet() {
    if (canPrintBookmarkSet())
        m_bookmarkPanel->runCommand(bookmarks::command::PrintSet);
}

void COrderView::previewBookmarkSet() {
    if (!canPrintBookmarkSet())
        return;
    // The panel's print command asks its questions and hands the set over.
    m_previewingSet = true;
    m_bookmarkPanel->runCommand(bookmarks::command::PrintSet);
    m_previewingSet = false;
}

void COrderView::orderLinesChanged() {
    // False tells the page that the order is the same one with other lines. orderReplaced() passes
    // true, which sends the catalog back to its first entry.
    if (m_browse)
        m_browse->orderChanged(false);
}

void COrderView::lineChanged(uint16_t) {
    orderLinesChanged();
}

void COrderView::lineInserted(uint16_t) {
    orderLinesChanged();
}

void COrderView::lineDeleted(uint16_t) {
    orderLinesChanged();
}

void COrderView::linesReset() {
    orderLinesChanged();
}

void COrderView::attachOrder() {
    // Moves the observation from the order in m_order to the document's current one. With m_order
    // null, as after orderReplaced(), there is no old order to leave.
    watchOrder(this, m_order, &m_doc.order());
}

// An index out of range and the tab already shown are ignored. m_current and the tab strip change
// only after the page and the focus have moved, so code that runs during the focus change still
// sees the old tab in m_current.
void COrderView::showTab(int index) {
    if (index == m_current || index < 0 || index >= m_pages->count())
        return;
    // Builds the page before the switch, so that the tab opens with its content. Without a catalog
    // the empty holder is shown.
    if (index == Browse)
        browsePage();
    // The keyboard goes along with the page when it was on the page left.
    QWidget* focus = QApplication::focusWidget();
    // Has to be worked out before the switch, because hiding the old page can move the focus. A
    // focus outside the page, for example in the item field, stays where it is.
    const bool followFocus = !focus || m_pages->currentWidget()->isAncestorOf(focus);
    m_pages->setCurrentIndex(index);
    if (followFocus)
        focusFirstOnPage();
    m_current = index;
    m_tabs->setCurrent(index);
    if (index == OrderInfo)
        orderInfoPage()->loadFromOrder();
}

void COrderView::showSubTab(int page, int index) {
    if (page == NewSearch)
        m_search->showSubTab(index);
    else if (page == OrderInfo)
        orderInfoPage()->host()->showSubTab(index);
}

void COrderView::setSummary(const std::string& text) {
    m_summary->setText(toQString(text));
}

QString COrderView::summary() const {
    return m_summary->text();
}

void COrderView::summaryChanged() {
    if (m_order)
        setSummary(m_order->summaryText());
}

void COrderView::orderReplaced() {
    // The old order is no longer to be used at this point. Clearing the pointer first keeps
    // attachOrder() from unregistering at an order that may be gone, and the grids drop theirs for
    // the same reason. The entry draft belonged to the old order too, so it starts afresh.
    m_order = nullptr;
    m_draft = {};
    if (m_items) {
        m_items->grid()->forgetOrder();
        m_items->clearQuickAdd();
    }
    if (m_results)
        m_results->grid()->forgetOrder();
    refreshAfterLoad();
    // A new or opened order starts the catalog over at its first entry.
    if (m_browse)
        m_browse->orderChanged(true);
}

void COrderView::refreshAfterLoad() {
    attachOrder();
    summaryChanged();
    orderLinesChanged();
    // A load replaced the bookmark sets, a merge added to them.
    if (m_bookmarkPanel)
        m_bookmarkPanel->rebuildRows();
    if (m_browse)
        m_browse->model().bookmarksChanged();
    // An order can be loaded before the pages are built, hence the tests. m_items also answers for
    // m_info, because buildOrderPages() creates the two together.
    if (m_items) {
        m_items->attach(m_order);
        m_info->loadFromOrder();
    }
    if (m_results)
        m_results->attach(m_order); // repaints the quantities
}

// Tries the main tabs by id range, then the two sub-tab tables, then the single commands. The
// position in a table is the sub-tab index: the id at position 3 of searchSubTabs() opens the New
// Search tab and its fourth page. False means the id is not the view's, and the caller may pass it
// on.
bool COrderView::command(int id) {
    if (id >= cmd::TabFirst && id < cmd::TabFirst + 6) {
        showTab(id - cmd::TabFirst);
        return true;
    }
    for (size_t i = 0; i < searchSubTabs().size(); ++i)
        if (searchSubTabs()[i].command == id) {
            showTab(NewSearch);
            showSubTab(NewSearch, static_cast<int>(i));
            return true;
        }
    for (size_t i = 0; i < orderInfoSubTabs().size(); ++i)
        if (orderInfoSubTabs()[i].command == id) {
            showTab(OrderInfo);
            showSubTab(OrderInfo, static_cast<int>(i));
            return true;
        }
    switch (id) {
    case cmd::PasteList:
        pasteList(fromQString(QGuiApplication::clipboard()->text()));
        return true;
    case cmd::FindByNumber:
        findByNumber();
        return true;
    case cmd::OrderByNumber:
        orderByNumber();
        return true;
    case cmd::HelpIntroduction:
        requestHelp(0);
        return true;
    case cmd::HelpContacting:
        requestHelp(1);
        return true;
    default:
        return false;
    }
}

void COrderView::requestHelp(int topic) {
    // Counted as a help request and shown through the installed presenter.
    catalog::showHelp(static_cast<uint32_t>(topic));
}

void COrderView::refuse(const std::string& text) {
    platform::ui().message(text);
    // The focus is set after the message so that the user can correct the number straight away.
    m_itemField->setFocus(Qt::OtherFocusReason);
}

// Turns the field's text into an item in three steps: not empty, readable as a number, known in
// the database. The first step that fails shows its own message and ends the check. An empty
// result therefore means that the user has already been told, and callers just return.
std::optional<itemdb::ItemIndex> COrderView::typedItem(const char* empty, const char* formatEnd,
                                                       const char* unknown) {
    const std::string text = fromQString(m_itemField->text());
    if (text.empty()) {
        refuse(empty);
        return std::nullopt;
    }
    const auto number = itemdb::parseItemNumber(text);
    if (!number) {
        refuse(std::string(kInvalidFormat) + formatEnd);
        return std::nullopt;
    }
    const auto item = itemdb::findItem(*number);
    if (!item)
        refuse(unknown);
    return item;
}

void COrderView::findByNumber() {
    // The catalog is tested before the field, so without it the user is not asked to correct a
    // number that could not be looked up anyway.
    if (!m_hooks.catalogAvailable || !m_hooks.catalogAvailable()) {
        refuse("Sorry, no functions of the Browse window are available because the file "
               "KVR01TXT.DAT, which is required to display the catalog, could not be found.");
        return;
    }
    const auto item = typedItem("You must enter an item number to find.", "find it in the catalog.",
                                "Sorry, that item does not exist in the internal database. ");
    if (!item)
        return;
    // Counted once the item is known to exist, even if the catalog then has no entry for it. In
    // that case the present tab stays.
    usage::countUse(usage::word::FindByNumber);
    if (m_hooks.goToItemEntry && m_hooks.goToItemEntry(*item))
        showTab(Browse);
}

void COrderView::orderByNumber() {
    const auto item = typedItem("You must enter an item number to order.", "order it.",
                                "Sorry, that item does not exist in the internal database. Please "
                                "contact customer service to order it.");
    if (!item)
        return;
    usage::countUse(usage::word::OrderByNumber);
    openItemDialog(*item);
}

void COrderView::selectZone(int index) {
    // Zones 0 to 7 have counters of their own in a row, so zone 3 counts under SelectFullLine + 3.
    // Zones from 8 on share one counter.
    usage::countUse(index <= 7 ? usage::word::SelectFullLine + index
                               : usage::word::SelectZone8Plus);
    const std::string link = SelectPage::kZones[index].link;
    if (link == "Q") {
        showTab(ItemsOnOrder);
        platform::ui().message(
            "You can quickly add items to your order using the \"Items On Order\" tab.\n\n"
            "Simply enter an item number and quantity, and then click on \"Add\" or press "
            "\"Enter\"");
        itemsPage()->focusItemField();
        return;
    }
    if (link.empty() || link[0] != ':') {
        platform::ui().message("Sorry, that link is broken");
        return;
    }
    bool found = false;
    size_t start = 1;
    // Splits a link of the form ":AB:CD" at its colons. Start 1 finds the colon at 3 and gives
    // "AB", then start 4 finds none and takes "CD" up to the end at 6, and start 7 ends the loop.
    // Empty parts are skipped. The remaining targets are tried even after one was found, and a
    // single hit is enough to show the Browse tab.
    while (start <= link.size()) {
        size_t end = link.find(':', start);
        if (end == std::string::npos)
            end = link.size();
        const std::string target = link.substr(start, end - start);
        if (!target.empty() && m_hooks.showTarget && m_hooks.showTarget(target))
            found = true;
        start = end + 1;
    }
    if (found)
        showTab(Browse);
    else
        platform::ui().message("Sorry, that link is broken");
}

// Put together anew for each action, so it carries the hooks in force at that moment. The draft is
// a pointer into the view, which lets quick add, paste and the item dialog share one draft until
// the order is replaced.
ItemEntryViews::Context COrderView::entryContext() {
    ItemEntryViews::Context c;
    c.draft = &m_draft;
    c.hasCatalogEntry = m_hooks.hasCatalogEntry;
    c.goToItemEntry = m_hooks.goToItemEntry;
    c.showHelp = [](int topic) { catalog::showHelp(static_cast<uint32_t>(topic)); };
    c.pages = m_hooks.pages;
    return c;
}

void COrderView::quickAdd() {
    ItemEntryViews::quickAdd(*itemsPage(), entryContext());
}

bool COrderView::pasteList(const std::string& text) {
    showTab(ItemsOnOrder);
    return ItemEntryViews::pasteList(this, text, entryContext());
}

void COrderView::focusFirstOnPage() {
    QWidget* page = m_pages->currentWidget();
    // The focus chain is a ring that also runs through widgets outside the page, hence the
    // ancestor test and the stop on coming back to the page. Hidden widgets are passed over, so
    // the page must already be the current one, as it is when showTab() calls this.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    page->setFocus(Qt::TabFocusReason);
}

void COrderView::stepTab(int by) {
    const int n = m_tabs->count();
    // Adding n before the second remainder keeps a step to the left from going negative. With 6
    // tabs, going back from tab 0 gives (-1 + 6) % 6 = 5, and going on from tab 5 gives 0.
    m_tabs->press(((m_current + by) % n + n) % n);
}

void COrderView::stepSubTab(int by) {
    SubTabHost* host = m_current == NewSearch   ? m_search
                       : m_current == OrderInfo ? orderInfoPage()->host()
                                                : nullptr;
    // On a tab without sub-tabs, Ctrl+PageUp and Ctrl+PageDown step through the main tabs instead
    // of doing nothing.
    if (!host)
        return stepTab(by);
    const int n = host->strip()->count();
    host->strip()->press(((host->current() + by) % n + n) % n);
}

void COrderView::askDeleteLine(uint16_t line) {
    // Also covers an order without lines, where no line number passes. The number for the question
    // is read while the line still exists, and the preset answer is No, so a hasty Enter deletes
    // nothing.
    if (!m_order || line >= m_order->lineCount())
        return;
    const std::string number = itemdb::formatItemNumber(m_order->line(line).itemNumber);
    if (platform::ui().ask("Do you want to delete item " + number + " from your order?",
                           platform::Icon::Question, platform::Answer::No))
        m_order->deleteLine(line);
}

void COrderView::openItemDialog(itemdb::ItemIndex item) {
    uint32_t page = 0;
    // The outcome says where the user wants to go after the dialog. `page` matters only for
    // PageSearch and stays 0 unless the dialog sets it. The page getters build their pages if
    // needed, so this also works before the first paint.
    switch (ItemEntryViews::openItemDialog(this, item, entryContext(), &page)) {
    case ItemEntryViews::Outcome::Browse:
        showTab(Browse);
        break;
    case ItemEntryViews::Outcome::RelatedSearch:
        relatedPage()->prefillRelated(item);
        break;
    case ItemEntryViews::Outcome::PageSearch:
        pagesPage()->prefillPages(page);
        break;
    case ItemEntryViews::Outcome::Closed:
        break;
    }
}

} // namespace kv::shell
