#pragma once

#include "bookmarks/BookmarkCollection.h"

#include <cstdint>
#include <string>

namespace kv::bookmarks {

class BookmarkDialog;
class BookmarkSetDialog;
class EntryTitles;

// Command ids of the bookmark panel's buttons.
namespace command {
inline constexpr int Help = 1243;
inline constexpr int Hide = 1246;
inline constexpr int NewSet = 1250;
inline constexpr int Edit = 1253;
inline constexpr int Delete = 1256;
inline constexpr int BookmarkEntry = 1259;
inline constexpr int Bigger = 1260;
inline constexpr int PrintSet = 1263;
inline constexpr int Smaller = 1264;
} // namespace command

inline constexpr int kBookmarksHelpTopic = 21;
// More bookmarks than this make printing a set ask first.
inline constexpr size_t kPrintWithoutAsking = 5;

// What the bookmark commands need of the panel, the Browse page and the
// dialogs. The shell implements it; tests use a recording double.
class BookmarkView {
public:
    virtual ~BookmarkView() = default;
    // The entry shown on the Browse page, -1 when none is.
    virtual int32_t displayedEntry() = 0;
    // Run a dialog; the view calls the model's accept() on OK and returns
    // true once it succeeded, false on Cancel.
    virtual bool runBookmarkDialog(BookmarkDialog& dialog) = 0;
    virtual bool runSetDialog(BookmarkSetDialog& dialog) = 0;
    // Lays out the displayed entry again (which asks bookmarksOnEntry).
    virtual void relayoutEntry() = 0;
    // The panel: rows from the collection's rowCount, one row redrawn, rows
    // taken out, the selection (-1 clears it; a row is scrolled into view).
    virtual void rebuildRows() = 0;
    virtual void redrawRow(int row) = 0;
    virtual void removeRows(int firstRow, int count) = 0;
    virtual void selectRow(int row) = 0;
    // Shows the bookmark's entry and selects its row.
    virtual void goToBookmark(Bookmark& bookmark) = 0;
    // Hands the set to the bookmark set printout.
    virtual void printSet(BookmarkSet& set) = 0;
    virtual void showHelp(int topic) = 0;
};

// The zones of a bookmark mark on the displayed entry (mark coordinates).
enum class MarkZone { Edit = 0, Previous = 1, Next = 2, Delete = 3 };
MarkZone markZone(int x, int y);
const char* markHoverText(MarkZone zone);

// The panel's commands over the collection. Messages and questions go
// through platform::ui(); each command that changes the model ends with
// refreshIfChanged.
class BookmarkCommands {
public:
    BookmarkCommands(BookmarkCollection& collection, BookmarkView& view, EntryTitles& titles)
        : m_collection(collection), m_view(view), m_titles(titles) {}

    // Routes a panel command id; false for an id that is not ours.
    bool run(int commandId, int selectedRow);

    // Returns the new bookmark, or nullptr when cancelled or when no entry is
    // shown (then nothing happens at all).
    Bookmark* bookmarkEntry();
    BookmarkSet* newSet();
    void edit(int selectedRow);
    void remove(int selectedRow);
    void printSet(int selectedRow);
    // A click on a bookmark's mark at (x, y), or in a zone the entry display
    // worked out already.
    void clickMark(Bookmark& bookmark, int x, int y);
    void clickMark(Bookmark& bookmark, MarkZone zone);

    // Lays out the displayed entry again when a change touched its marks.
    void refreshIfChanged();

private:
    void editBookmark(Bookmark& bookmark);
    void deleteBookmark(Bookmark& bookmark);

    BookmarkCollection& m_collection;
    BookmarkView& m_view;
    EntryTitles& m_titles;
};

} // namespace kv::bookmarks
