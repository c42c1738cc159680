#pragma once

#include "bookmarks/BookmarkCommands.h"

#include <QWidget>
#include <functional>

namespace kv::bookmarks {
class EntryTitles;
}

namespace kv::shell {

class GridList;
class PictureButtonBar;

// The bookmark list above the catalog tree: the panel's button bar, the rows
// of the collection (each set, then its bookmarks while it is expanded) and a
// plain bottom edge. It carries out the bookmark commands through
// bookmarks::BookmarkCommands and reaches the Browse page through Page.
//
// Keys in the list: arrows and Home/End select, Return or Space follows a
// bookmark or opens/closes a set, Insert bookmarks the shown entry,
// Shift+Insert makes a set, F2 edits, Delete deletes, + and - resize, F1
// opens the list's help.
class BookmarkPanel : public QWidget, public bookmarks::BookmarkView {
    Q_OBJECT
public:
    static constexpr int kInitialPercent = 40;
    static constexpr int kMinPercent = 20;
    static constexpr int kMaxPercent = 80;
    static constexpr int kPercentStep = 5;

    // What the panel needs of the Browse page; every member must be set.
    struct Page {
        std::function<int32_t()> displayedEntry; // -1 when none is shown
        std::function<void()> relayoutEntry;
        // Shows an entry with history (nothing without the catalog).
        std::function<void(int32_t entry)> showEntry;
        std::function<bool()> shown;
        std::function<void(bool)> setShown;
        std::function<int()> percent;
        std::function<void(int)> setPercent;
        std::function<void(bookmarks::BookmarkSet&)> printSet;
        // A command changed what the order file saves of the sets.
        std::function<void()> changed;
    };

    BookmarkPanel(bookmarks::BookmarkCollection& collection, bookmarks::EntryTitles& titles,
                  Page page, QWidget* parent = nullptr);

    bookmarks::BookmarkCommands& commands() { return m_commands; }
    GridList* list() const { return m_list; }
    PictureButtonBar* bar() const { return m_bar; }
    int selectedRow() const;

    void showPanel(bool shown);
    // step +1 or -1: five per cent more or less of the left pane, 20 to 80.
    void resizePanel(int step);
    void selectBookmark(bookmarks::Bookmark& bookmark);
    // Runs a panel command id; false for one that is not the panel's.
    bool runCommand(int id);
    // A click on a bookmark tag of the entry (zone as the display gives it).
    void clickMark(bookmarks::Bookmark& bookmark, int zone);

    // BookmarkView
    int32_t displayedEntry() override;
    bool runBookmarkDialog(bookmarks::BookmarkDialog& dialog) override;
    bool runSetDialog(bookmarks::BookmarkSetDialog& dialog) override;
    void relayoutEntry() override;
    void rebuildRows() override;
    void redrawRow(int row) override;
    void removeRows(int firstRow, int count) override;
    void selectRow(int row) override;
    void goToBookmark(bookmarks::Bookmark& bookmark) override;
    void printSet(bookmarks::BookmarkSet& set) override;
    void showHelp(int topic) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a command and tells the page when the saved sets changed.
    template <class Command> void changing(Command&& command);
    void clickRow(int row, int x);
    QString rowText(int row) const;
    void describeSelection();

    bookmarks::BookmarkCollection& m_collection;
    bookmarks::EntryTitles& m_titles;
    Page m_page;
    bookmarks::BookmarkCommands m_commands;
    PictureButtonBar* m_bar;
    GridList* m_list;
};

} // namespace kv::shell
