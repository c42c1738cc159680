/*
 * Walks the main window through a fixed table of views, saves a PNG of each, then one of the about
 * box, and quits the program. start() schedules step(), which reschedules itself through the event
 * loop until the table is done. Each call first saves the view prepared by the call before, then
 * sets up the next, so the window has time to paint in between. m_step is the index of the next
 * view to prepare, and the file names come from the same table in the same order.
 */
#include "shell/ScreenshotTour.h"

#include "bookmarks/BookmarkCollection.h"
#include "catalog/BrowseModel.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/ItemNumbers.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/GridList.h"
#include "shell/SplashDialog.h"
#include "shell/bookmarks/BookmarkPanel.h"
#include "shell/browse/BrowsePage.h"
#include "shell/search/CategorySearchPage.h"
#include "shell/search/IndexSearchPage.h"
#include "shell/search/KeywordSearchPage.h"
#include "shell/search/PagesSearchPage.h"
#include "shell/search/QueryBox.h"
#include "shell/search/RelatedSearchPage.h"
#include "shell/search/SearchController.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace kv::shell {

namespace {

// One stop of the tour: step() shows the tab, then the entry, the sub-tab and the preparation, and
// lastly fills in the search page. Null or -1 skips a part.
struct View {
    const char* name;
    int tab;
    int subTab;                  // -1: none
    const char* entry = nullptr; // Browse: "#item number" or a path of titles
    void (*prepare)(COrderView&) = nullptr;
};

// The bookmark list with three sets over the first entries of the catalog
// (the tour quits afterwards, so the sets go with it).
void showBookmarkSets(COrderView& view) {
    BrowsePage* page = view.browsePage();
    catalog::CatalogTextFile* file = view.catalogFile();
    if (!page || !file || !file->available())
        return;
    // The page is started before the catalog's rows are read.
    page->ensureStarted();
    // Takes the first six visible rows that have a node. The sets below use fixed indexes up to 5,
    // so with fewer entries nothing is set up.
    std::vector<int32_t> entries;
    for (int32_t row = 0; row < file->root().visibleRows && entries.size() < 6; ++row)
        if (catalog::CatalogNode* node = file->nodeAtRow(row))
            entries.push_back(node->position);
    if (entries.size() < 6)
        return;
    // One entry goes to the default set, two to the second and three to the third, so the six are
    // used once each.
    bookmarks::BookmarkCollection& sets = view.bookmarkCollection();
    sets.addBookmark(sets.defaultSet(), entries[0]);
    sets.recolourSet(sets.makeSetFromEntries("Week 1: light", {entries[1], entries[2]}), 2);
    sets.makeSetFromEntries("Field trip", {entries[3], entries[4], entries[5]});
    page->runCommand(BrowsePage::kShowBookmarkList);
    page->goToEntry(entries[1]);
    // The sets were changed directly in the collection, so the rows are rebuilt before one is
    // selected by its number.
    view.bookmarkPanel()->rebuildRows();
    view.bookmarkPanel()->selectRow(3);
}

// The order matters: the bookmark sets are made at 02d, after the other Browse pictures have been
// taken, and remain for the rest of the tour. A new row needs no other change, as the count and
// the file names follow from the table.
constexpr View kViews[] = {
    {"01-select", COrderView::Select, -1},
    {"02-browse", COrderView::Browse, -1, "Full Line Catalog/Microscopes and Slides"},
    {"02b-browse-item-lines", COrderView::Browse, -1, "#16060-00"},
    {"02c-browse-recommended-list", COrderView::Browse, -1,
     "Recommended Materials Lists/Life Science Lists/Pond Water Microlife"},
    {"02d-browse-bookmarks", COrderView::Browse, -1, nullptr, showBookmarkSets},
    {"03-new-search-keyword", COrderView::NewSearch, 0},
    {"04-new-search-index", COrderView::NewSearch, 1},
    {"05-new-search-categories", COrderView::NewSearch, 2},
    {"06-new-search-related", COrderView::NewSearch, 3},
    {"07-new-search-pages", COrderView::NewSearch, 4},
    {"08-search-results", COrderView::SearchResults, -1},
    {"09-order-info-ship-to", COrderView::OrderInfo, 0},
    {"10-order-info-bill-to", COrderView::OrderInfo, 1},
    {"11-order-info-credit-card", COrderView::OrderInfo, 2},
    {"12-order-info-order-notes", COrderView::OrderInfo, 3},
    {"13-order-info-tax-rate", COrderView::OrderInfo, 4},
    {"14-items-on-order", COrderView::ItemsOnOrder, -1},
};
constexpr int kViewCount = int(sizeof kViews / sizeof kViews[0]);

void showEntry(BrowsePage& page, const std::string& entry) {
    // "#16060-00" is looked up as item number 16060-00. If it does not parse or is not found, the
    // page stays where it was.
    if (entry.starts_with('#')) {
        if (auto number = itemdb::parseItemNumber(entry.substr(1)))
            if (auto item = itemdb::findItem(*number))
                page.goToItemEntry(*item);
        return;
    }
    catalog::CatalogTextFile& file = page.model().catalog();
    catalog::CatalogNode* node = &file.root();
    size_t start = 0;
    // Walks down one title per round. For "Full Line Catalog/Microscopes and Slides", 40
    // characters long, the first title ends at 17 and the next starts at 18; the second ends at
    // 40, and start becomes 41, which ends the loop. A title without a match makes node null, so
    // the page does not move.
    while (node && start <= entry.size()) {
        const size_t end = std::min(entry.find('/', start), entry.size());
        const std::string title = entry.substr(start, end - start);
        // Expanded before its children are searched, since the walk starts at the root and can
        // meet nodes nobody has opened.
        file.expandNode(*node);
        catalog::CatalogNode* next = nullptr;
        for (auto& child : node->children)
            if (child->title == title)
                next = child.get();
        node = next;
        start = end + 1;
    }
    if (node)
        page.goToEntry(node->position);
}

} // namespace

// Has no parent, so the creator owns the tour and must keep it and the frame alive until the last
// step; destroying the tour cancels the pending timer call.
ScreenshotTour::ScreenshotTour(CMainFrame& frame, QString folder)
    : QObject(nullptr), m_frame(frame), m_folder(std::move(folder)) {}

// Entry k belongs to kViews[k], and the about picture is last. step() relies on both.
QStringList ScreenshotTour::viewNames() {
    QStringList out;
    for (const View& v : kViews)
        out << QString::fromLatin1(v.name) + QStringLiteral(".png");
    out << QStringLiteral("15-about.png");
    return out;
}

void ScreenshotTour::start() {
    QDir().mkpath(m_folder);
    // The delay lets the event loop run first, so the window can be laid out and painted before
    // the tour begins.
    QTimer::singleShot(300, this, &ScreenshotTour::step);
}

// The search pages are shown filled in, as a user would leave them.
static void fillPage(COrderView& view, const View& v) {
    if (v.tab == COrderView::NewSearch) {
        switch (v.subTab) {
        case 0:
            view.keywordPage()->queryBox()->setText(QStringLiteral("microscope slides"));
            view.keywordPage()->findBox()->setText(QStringLiteral("micro"));
            break;
        case 1: {
            view.indexPage()->findBox()->setText(QStringLiteral("microscope"));
            GridList* list = view.indexPage()->entries();
            // Clicks at most two rows: with topRow() at 10 these are 11 and 15, as the next, 19,
            // is past the limit of 16. A short list gets fewer clicks.
            for (int r = list->topRow() + 1; r < list->topRow() + 6 && r < list->rowCount(); r += 4)
                list->clickRow(r, 0);
            break;
        }
        case 2: {
            view.categoryPage()->categoryList()->setCurrentIndex(1);
            GridList* list = view.categoryPage()->groups();
            // Clicks the first three groups, or as many as there are.
            for (int r = 0; r < 3 && r < list->rowCount(); ++r)
                list->clickRow(r, 0);
            break;
        }
        case 3:
            view.relatedPage()->itemBox()->setText(QStringLiteral("40700-00"));
            view.searches()->related().setItemText("40700-00");
            break;
        case 4:
            view.pagesPage()->firstBox()->setText(QStringLiteral("560"));
            view.pagesPage()->lastBox()->setText(QStringLiteral("562"));
            break;
        default:
            break;
        }
    } else if (v.tab == COrderView::SearchResults) {
        // The results view needs a search to show, so one is run from the keyword page.
        view.keywordPage()->queryBox()->setText(QStringLiteral("microscope slides"));
        view.keywordPage()->runSearch();
    }
}

void ScreenshotTour::step() {
    const QStringList names = viewNames();
    // Saves the view prepared one call earlier. At m_step 0 there is none yet; at kViewCount the
    // last view is saved here before the about box is shown.
    if (m_step > 0 && m_step <= kViewCount)
        m_frame.grab().save(QDir(m_folder).filePath(names[m_step - 1]));
    if (m_step < kViewCount) {
        const View& v = kViews[m_step];
        m_frame.view()->showTab(v.tab);
        if (v.entry)
            if (BrowsePage* page = m_frame.view()->browsePage())
                showEntry(*page, v.entry);
        if (v.subTab >= 0)
            m_frame.view()->showSubTab(v.tab, v.subTab);
        if (v.prepare)
            v.prepare(*m_frame.view());
        fillPage(*m_frame.view(), v);
        ++m_step;
        // Returning to the event loop for 150 ms lets the view paint before the next call grabs
        // it.
        QTimer::singleShot(150, this, &ScreenshotTour::step);
        return;
    }
    SplashDialog about(SplashDialog::Mode::About, &m_frame);
    about.show();
    // No further timer step follows for the about box, so its pending events are handled here
    // before it is grabbed.
    QApplication::processEvents();
    about.grab().save(QDir(m_folder).filePath(names.last()));
    QApplication::quit();
}

} // namespace kv::shell
