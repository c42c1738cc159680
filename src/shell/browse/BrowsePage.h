#pragma once

#include "catalog/BrowseModel.h"
#include "itemdb/ItemNumbers.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv::catalog {
class CatalogTextFile;
class EntryBookmarks;
} // namespace kv::catalog

namespace kv::platform {
class Host;
}

namespace kv::shell {

class CatalogTree;
class EntryDisplay;
class PictureButtonBar;

// The Browse page: its button bar and the catalog tree in the left pane
// (with room above the tree for the bookmark list), the entry display on the
// right. A thin view over catalog::BrowseModel, which holds every rule of
// browsing; what a click leads to outside the page goes through Hooks.
//
// The catalog is opened and the first entry shown on first use (the page
// shown, or another page asking for an entry), not at construction.
class BrowsePage : public QWidget {
    Q_OBJECT
public:
    // The button bar's commands.
    static constexpr int kShowBookmarkList = 1203;
    static constexpr int kBack = 1132;
    static constexpr int kForward = 1133;
    static constexpr int kPrintEntry = 32790;

    // Where clicks in the entry lead outside the page. Each may stay empty;
    // the defaults say what happens then.
    struct Hooks {
        // An item line: the item dialog (default: nothing to open it with).
        std::function<void(itemdb::ItemIndex)> openItemDialog;
        // The related-items button of an item line.
        std::function<void(itemdb::ItemIndex)> relatedSearch;
        // A group heading over a recommended-materials list (default: the
        // item dialog for the group's first item).
        std::function<void(const itemdb::RecommendedMaterials&)> showRecommendedList;
        // An item in several entries: run the dialog until it is closed
        // (default: the first entry).
        std::function<void(catalog::MultipleEntriesDialog&)> chooseEntry;
        // A bookmark tag's zone (1 previous, 2 next, 3 delete, 0 edit).
        std::function<void(const catalog::BookmarkMark&, int zone)> bookmarkClicked;
        // The bookmark list button and goToBookmark; without it the button
        // is shown dimmed and does nothing.
        std::function<void()> showBookmarkList;
    };

    // The catalog and host are borrowed; bookmarks may be null.
    BrowsePage(catalog::CatalogTextFile& catalog, platform::Host& host,
               catalog::EntryBookmarks* bookmarks = nullptr, QWidget* parent = nullptr);
    ~BrowsePage() override;

    void setHooks(Hooks hooks);
    catalog::BrowseModel& model();

    // The routes in from other pages; each starts the page first.
    bool goToItemEntry(itemdb::ItemIndex item);
    bool goToNamedTarget(const std::string& name);
    bool goToEntry(catalog::EntryPosition position);
    catalog::EntryPosition currentEntryPosition() const;
    // The order changed (false) or was replaced by a new or opened one (true).
    void orderChanged(bool newOrOpened);
    void runCommand(int id);

    // The bookmark list's place above the tree. The page takes the widget;
    // it shows while bookmarkListShown(), at the given share (20 to 80 per
    // cent) of the left pane below the bar.
    void setBookmarkPanel(QWidget* panel);
    QWidget* bookmarkPanel() const { return m_bookmarkPanel; }
    void setBookmarkListShown(bool shown);
    bool bookmarkListShown() const { return m_bookmarksShown; }
    void setBookmarkPercent(int percent);
    int bookmarkPercent() const { return m_bookmarkPercent; }

    PictureButtonBar* buttonBar() const { return m_bar; }
    CatalogTree* tree() const { return m_tree; }
    EntryDisplay* display() const { return m_display; }
    // Opens the catalog's first entry if that has not happened yet.
    void ensureStarted();

signals:
    // The bar's print button (the frame prints the entry).
    void printRequested();

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    class Actions;
    void arrange();
    void buildBar();
    void revealPending();

    std::unique_ptr<Actions> m_actions;
    std::unique_ptr<catalog::BrowseModel> m_model;
    Hooks m_hooks;
    PictureButtonBar* m_bar = nullptr;
    QWidget* m_left;
    CatalogTree* m_tree;
    EntryDisplay* m_display;
    QWidget* m_bookmarkPanel = nullptr;
    bool m_bookmarksShown = false;
    int m_bookmarkPercent = 40;
    bool m_started = false;
    std::optional<itemdb::ItemIndex> m_reveal;
};

} // namespace kv::shell
