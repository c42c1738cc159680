#pragma once

#include "catalog/CatalogEntry.h"
#include "orders/Order.h"
#include "search/SearchShell.h"
#include "shell/ItemEntryViews.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QStackedWidget;

namespace kv::orders {
class COrderDoc;
} // namespace kv::orders
namespace kv::itemdb {
class PageSource;
} // namespace kv::itemdb
namespace kv::catalog {
class CatalogTextFile;
class EntryBookmarks;
} // namespace kv::catalog
namespace kv::printing {
class CatalogEntryTitles;
class CollectionBookmarks;
} // namespace kv::printing

namespace kv::bookmarks {
class BookmarkCollection;
}

namespace kv::platform {
class Host;
}

namespace kv::shell {

class BookmarkPanel;
class BrowsePage;
class CategorySearchPage;
class IndexSearchPage;
class ItemsOnOrderPage;
class KeywordSearchPage;
class OrderInfoPage;
class PagesSearchPage;
class RelatedSearchPage;
class SearchController;
class SearchResultsPage;
class PictureButtonBar;
class SelectPage;
class SubTabHost;
class SummaryLine;
class TabStrip;

// The main view: the button bar with the item-number field and the order
// summary line, the tab bar, and the six pages of which only the current one
// is visible. Commands from menus, buttons and tabs arrive at command() and
// are routed from here.
class COrderView : public QWidget, public orders::OrderObserver {
    Q_OBJECT
public:
    enum Tab { Select, Browse, NewSearch, SearchResults, OrderInfo, ItemsOnOrder };

    explicit COrderView(orders::COrderDoc& doc, QWidget* parent = nullptr);
    ~COrderView() override;

    // Runs a command id; false when the view does not handle it.
    bool command(int id);

    int currentTab() const { return m_current; }
    // Switches the page; nothing when the index is current already.
    void showTab(int index);
    // A sub-tab of the New Search (page 2) or Order Info (page 4) page.
    void showSubTab(int page, int index);
    void setSummary(const std::string& text);
    QString summary() const;
    // After a new order was created, opened or merged.
    void refreshAfterLoad();
    // The document replaced its order and has already freed the old one:
    // forget it without touching it, then refresh.
    void orderReplaced();

    // Opens a help topic, counted as a help request.
    void showHelpTopic(int topic) { requestHelp(topic); }
    // The paste-list dialog over a list (the clipboard's, or an imported
    // file's); shows the Items on Order page. True when lines were added.
    bool pasteList(const std::string& text);
    // Ctrl+Tab and Ctrl+Page Down go on by `by` main tabs or sub-tabs (the
    // current page's, or the main tabs' on a page without); both wrap.
    void stepTab(int by);
    void stepSubTab(int by);
    // Puts the keyboard on the current page's first control.
    void focusFirstOnPage();
    // Delete in the order grid: asks, then deletes the line.
    void askDeleteLine(uint16_t line);
    // Opens the item dialog for an item (from the grid or Order by number).
    void openItemDialog(itemdb::ItemIndex item);
    // The related-items button of an item in a catalog entry: the items
    // often ordered with it, shown on Search Results at once.
    void orderedWithSearch(itemdb::ItemIndex item);

    // Where the view's own file dialogs open (the window's choice).
    std::function<QString()> fileDialogFolder;

    // What the view asks of the catalog and the item dialog's page list;
    // each may stay empty. With a catalog set, the Browse page stands in for
    // the catalog hooks left empty.
    struct Hooks {
        std::function<bool()> catalogAvailable;
        std::function<bool(itemdb::ItemIndex)> hasCatalogEntry;
        std::function<bool(itemdb::ItemIndex)> goToItemEntry;
        // Shows the entries named by the targets; true when one was found.
        std::function<bool(const std::string& target)> showTarget;
        itemdb::PageSource* pages = nullptr; // the item dialog's page list
        // Up to `limit` distinct catalog entries of a set of items, with the
        // flag for more (a bookmark set from search results).
        std::function<search::SearchShell::EntryList(const common::ItemSet&, size_t limit)>
            entriesForItems;
    };
    void setHooks(Hooks hooks);
    // The catalog the Browse page shows (borrowed; null: the page says it
    // is missing). The page itself is built on first use.
    void setCatalog(catalog::CatalogTextFile* catalog, platform::Host* host);
    // The Browse page, built if need be; null without a catalog.
    BrowsePage* browsePage();
    catalog::CatalogTextFile* catalogFile() const { return m_catalog; }
    // File > Print Other > Catalog Entry: the entry shown, or the refusal.
    void printCatalogEntry();
    // Its preview: the same refusal and count, then previewEntries.
    void previewCatalogEntry();
    bool canPrintCatalogEntry() const { return m_current == Browse; }
    // The run's bookmark sets, saved with the order (the document's, or the
    // view's own when the document came without).
    bookmarks::BookmarkCollection& bookmarkCollection() { return *m_bookmarks; }
    // The bookmark list of the Browse page; null until the page is built.
    BookmarkPanel* bookmarkPanel() const { return m_bookmarkPanel; }
    // The bookmark tags printed entries carry; null until the page is built.
    catalog::EntryBookmarks* entryBookmarks() const;
    // File > Print Other > Bookmark Set: on the Browse page while the
    // bookmark list shows; it prints the set selected in the list.
    bool canPrintBookmarkSet() const;
    void printBookmarkSet();
    // Its preview: the panel's questions and count, then previewEntries.
    void previewBookmarkSet();

    QLineEdit* itemNumberField() const { return m_itemField; }
    PictureButtonBar* buttonBar() const { return m_bar; }
    TabStrip* tabStrip() const { return m_tabs; }
    SelectPage* selectPage() const { return m_select; }
    // Built on first use if the first paint has not built them yet.
    ItemsOnOrderPage* itemsPage();
    OrderInfoPage* orderInfoPage();
    SubTabHost* searchHost() const { return m_search; }
    // The search pages (built with the order pages).
    SearchController* searches();
    KeywordSearchPage* keywordPage();
    IndexSearchPage* indexPage();
    CategorySearchPage* categoryPage();
    RelatedSearchPage* relatedPage();
    PagesSearchPage* pagesPage();
    SearchResultsPage* resultsPage();

    // OrderObserver
    void summaryChanged() override;
    void lineChanged(uint16_t line) override;
    void lineInserted(uint16_t line) override;
    void lineDeleted(uint16_t line) override;
    void linesReset() override;

signals:
    // Commands the frame carries out (file handling, printing, about, exit).
    void frameCommand(int id);
    // A catalog entry accepted for printing (counted already).
    void printEntry(catalog::EntryPosition entry);
    // A bookmark set's entries accepted for printing (counted already).
    void printEntries(std::vector<catalog::EntryPosition> entries);
    // Catalog entries (one, or a set's) accepted for print preview (counted already).
    void previewEntries(std::vector<catalog::EntryPosition> entries);
    // An address page's State field wants Alt+E while it shows.
    void stateLetterClaimed(bool claimed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensurePages();
    void setItemFieldFont();
    void buildOrderPages();
    void buildSearchPages();
    // The refusals of Find and Order by item number: the message, then the
    // focus back in the item-number field.
    void refuse(const std::string& text);
    // The item typed in the item-number field, or none after a refusal.
    std::optional<itemdb::ItemIndex> typedItem(const char* empty, const char* formatEnd,
                                               const char* unknown);
    void findByNumber();
    void orderByNumber();
    void selectZone(int index);
    void quickAdd();
    void requestHelp(int topic);
    void attachOrder();
    ItemEntryViews::Context entryContext();
    void buildBrowsePage();
    void orderLinesChanged();

    orders::COrderDoc& m_doc;
    orders::Order* m_order = nullptr;
    Hooks m_hooks;
    catalog::CatalogTextFile* m_catalog = nullptr;
    platform::Host* m_host = nullptr;
    BrowsePage* m_browse = nullptr;
    QWidget* m_browseHolder = nullptr;
    std::unique_ptr<bookmarks::BookmarkCollection> m_ownBookmarks;
    bookmarks::BookmarkCollection* m_bookmarks = nullptr;
    std::unique_ptr<printing::CollectionBookmarks> m_entryBookmarks;
    std::unique_ptr<printing::CatalogEntryTitles> m_entryTitles;
    BookmarkPanel* m_bookmarkPanel = nullptr;
    // The panel's print command is running for a preview.
    bool m_previewingSet = false;
    // What the user typed in the item dialog before it led elsewhere.
    ItemEntryViews::Draft m_draft;
    PictureButtonBar* m_bar;
    QLineEdit* m_itemField;
    SummaryLine* m_summary;
    TabStrip* m_tabs;
    QStackedWidget* m_pages;
    SelectPage* m_select;
    SubTabHost* m_search;
    QWidget* m_holders[2] = {};
    QWidget* m_searchHolders[5] = {};
    QWidget* m_resultsHolder = nullptr;
    SearchController* m_searches = nullptr;
    KeywordSearchPage* m_keyword = nullptr;
    IndexSearchPage* m_indexPage = nullptr;
    CategorySearchPage* m_categoryPage = nullptr;
    RelatedSearchPage* m_relatedPage = nullptr;
    PagesSearchPage* m_pagesPage = nullptr;
    SearchResultsPage* m_results = nullptr;
    OrderInfoPage* m_info = nullptr;
    ItemsOnOrderPage* m_items = nullptr;
    int m_current = 0;
};

} // namespace kv::shell
