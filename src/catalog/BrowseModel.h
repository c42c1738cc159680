#pragma once

#include "catalog/BrowseHistory.h"
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLayout.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/MultipleEntriesDialog.h"
#include "catalog/StyleRenderer.h"
#include "itemdb/RecommendedMaterials.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {
class Host;
}

namespace kv::catalog {

class EntryBookmarks;

// What browsing hands to the rest of the program. Every operation has a
// do-nothing default, so a caller overrides only what it shows.
class BrowseActions {
public:
    virtual ~BrowseActions() = default;
    virtual void statusText(const std::string& text) { (void)text; }
    virtual void openItemDialog(itemdb::ItemIndex item) { (void)item; }
    virtual void relatedItemsSearch(itemdb::ItemIndex item) { (void)item; }
    virtual void orderRecommended(const itemdb::RecommendedMaterials& group) { (void)group; }
    // A click on a bookmark tag: zone 1 previous, 2 next, 3 delete, 0 edit.
    virtual void bookmarkClicked(const BookmarkMark& mark, int zone) {
        (void)mark;
        (void)zone;
    }
    // Runs the dialog until it is closed; the default cancels.
    virtual void chooseEntry(MultipleEntriesDialog& dialog) { dialog.cancel(); }
    virtual void showBookmarkList() {}
    // The tree's rows or selection changed; the view redraws it.
    virtual void treeChanged() {}
    // The displayed entry was laid out again.
    virtual void entryChanged() {}
    virtual void repaint(const Rect& layoutRect) { (void)layoutRect; }
};

// The Browse page without its widgets: the catalog tree, the displayed entry
// with its screen layout, the history, and what hovering and clicking each
// kind of element does. Messages go through platform::ui(); extra files are
// opened through the Host.
class BrowseModel {
public:
    static constexpr int kDisplayMargin = 5;
    // Images of the tree rows.
    enum TreeImage {
        Collapsed = 0,
        Expanded = 2,
        Leaf = 4, // +1 for a last child
        AncestorLine = 6,
        SelectedMark = 7,
    };
    struct TreeRowImage {
        int image = 0;
        int32_t x = 0;
        bool operator==(const TreeRowImage&) const = default;
    };
    struct TreeRow {
        std::vector<TreeRowImage> images;
        std::string title;
        int32_t titleX = 0;
    };

    // The catalog, host and actions are borrowed; bookmarks may be null.
    BrowseModel(CatalogTextFile& catalog, platform::Host& host, BrowseActions& actions,
                EntryBookmarks* bookmarks = nullptr);
    BrowseModel(const BrowseModel&) = delete;
    BrowseModel& operator=(const BrowseModel&) = delete;

    // The screen the entry is measured on and its client width; the entry is
    // laid out for the width minus the two margins. The device is borrowed:
    // set another or null before it goes (the fonts made on it may be left
    // behind safely; they are forgotten, not released, once it is gone).
    void setScreen(TextDevice* device, int32_t clientWidth);
    void resize(int32_t clientWidth);
    // Selects row 0, expanding it, and shows its entry with history.
    void start();
    void setQuantityLookup(DatabaseItemStatus::QuantityLookup lookup);

    CatalogTextFile& catalog() { return m_catalog; }
    EntryLayout& layout() { return m_layout; }
    StyleRenderer& renderer() { return m_renderer; }
    CatalogImageFile& pictures() { return m_pictures; }
    BrowseHistory& history() { return m_history; }
    const CatalogEntry* displayedEntry() const { return m_entry.get(); }
    CatalogNode* currentNode() const { return m_current; }
    int32_t selectedRow() const { return m_selectedRow; }
    EntryPosition currentEntryPosition() const;

    // --- the tree ---
    int32_t rowCount() const { return m_catalog.root().visibleRows; }
    TreeRow treeRow(int32_t row);
    void clickRow(int32_t row, int32_t x);
    std::string rowHoverText(int32_t row);
    void showNode(CatalogNode& node, bool addToHistory);
    void selectRow(int32_t row, bool expand, bool addToHistory);

    // --- navigation ---
    bool goToEntry(EntryPosition position, bool addToHistory);
    bool goToItemEntry(const ItemKey& key);
    bool goToNamedTarget(std::string_view name);
    // Goes to a bookmark's entry with history and shows the bookmark list;
    // does nothing without the catalog.
    bool goToBookmark(EntryPosition entry);
    void back();
    void forward();
    bool requireCatalog();
    // A new or opened order starts the display over; any other change of the
    // order repaints the item lines whose quantity changed.
    void orderChanged(bool newOrOpened);
    void bookmarksChanged();
    void relayout();

    // --- scrolling the entry display ---
    static constexpr int32_t kLineStep = 20;
    void setClientHeight(int32_t height);
    int32_t scrollPosition() const { return m_scroll; }
    // The largest scroll position: layout height less the client height.
    int32_t scrollMaximum() const;
    void scrollTo(int32_t position);
    void scrollLines(int32_t lines) { scrollTo(m_scroll + lines * kLineStep); }
    void scrollPages(int32_t pages) { scrollTo(m_scroll + pages * (m_clientHeight - 20)); }
    void scrollHome() { scrollTo(0); }
    void scrollEnd() { scrollTo(scrollMaximum()); }
    // A window point of the display as a layout point.
    Point toLayoutPoint(Point window) const {
        return {window.x - kDisplayMargin, window.y + m_scroll};
    }

    // --- the entry display (layout coordinates) ---
    // Paints the elements that meet rect on the screen device.
    void paint(const Rect& layoutRect);
    std::string hoverText(const LayoutElement& element, Point offset);
    void click(LayoutElement& element, Point offset);
    // Pointer over or pressed on a layout point: status text, then the click.
    void pointerMoved(Point layoutPoint);
    void pointerPressed(Point layoutPoint);

    // --- links ---
    std::string linkHoverText(std::string_view target);
    void followLink(std::string_view target);
    bool openExtrasFile(const std::string& name);

private:
    void navigationError(int type);
    bool showEntries(const std::vector<EntryPosition>& entries);
    void orderGroup(const LayoutElement& heading);
    std::optional<int32_t> linkNumber(std::string_view digits);
    void refreshTree() { m_actions.treeChanged(); }

    CatalogTextFile& m_catalog;
    platform::Host& m_host;
    BrowseActions& m_actions;
    StyleRenderer m_renderer;
    CatalogImageFile m_pictures;
    DatabaseItemStatus m_status;
    EntryLayout m_layout;
    BrowseHistory m_history;
    TextDevice* m_screen = nullptr;
    int32_t m_clientWidth = 0;
    int32_t m_clientHeight = 0;
    int32_t m_scroll = 0;
    CatalogNode* m_current = nullptr;
    std::unique_ptr<CatalogEntry> m_entry;
    int32_t m_selectedRow = -1;
    const LayoutElement* m_hover = nullptr;
};

} // namespace kv::catalog
