/*
 * Carries out the bookmark panel's buttons and the clicks on bookmark marks. A command resolves
 * the selected row to a set and perhaps a bookmark, changes the collection directly or through a
 * dialog model, and then brings the view up to date. The order matters: the model changes first,
 * refreshIfChanged follows, then the rows are rebuilt or patched, because row numbers asked of the
 * collection are those after the change. Mark clicks reach the same private edit and delete
 * helpers as the buttons do.
 */
#include "bookmarks/BookmarkCommands.h"

#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkSetDialog.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <cstdio>

namespace kv::bookmarks {

// The three buttons are 11 wide: x 4 to 14 gives 1, 15 to 25 gives 2 and 26 to 36 gives 3, which
// are the values of Previous, Next and Delete. The bounds test must come first, since x = 37 would
// compute zone 4, which MarkZone does not have.
MarkZone markZone(int x, int y) {
    if (x < 4 || x > 36 || y < 4 || y > 17)
        return MarkZone::Edit;
    int zone = (x - 4) / 11 + 1;
    return static_cast<MarkZone>(zone);
}

const char* markHoverText(MarkZone zone) {
    switch (zone) {
    case MarkZone::Previous:
        return "Go to previous bookmark in this set, if any";
    case MarkZone::Next:
        return "Go to next bookmark in this set, if any";
    case MarkZone::Delete:
        return "Delete this bookmark";
    case MarkZone::Edit:
        break;
    }
    return "Edit this bookmark";
}

bool BookmarkCommands::run(int commandId, int selectedRow) {
    switch (commandId) {
    case command::BookmarkEntry:
        bookmarkEntry();
        return true;
    case command::NewSet:
        newSet();
        return true;
    case command::Edit:
        edit(selectedRow);
        return true;
    case command::Delete:
        remove(selectedRow);
        return true;
    case command::PrintSet:
        printSet(selectedRow);
        return true;
    case command::Help:
        m_view.showHelp(kBookmarksHelpTopic);
        return true;
    // Hide, Bigger and Smaller also end here, so false leaves them to the caller.
    default:
        return false;
    }
}

void BookmarkCommands::refreshIfChanged() {
    if (m_collection.watchedChanged())
        m_view.relayoutEntry();
}

Bookmark* BookmarkCommands::bookmarkEntry() {
    // Without a catalog there is no entry to mark; a bookmark on -1 could
    // never be shown or followed.
    int32_t entry = m_view.displayedEntry();
    if (entry == -1)
        return nullptr;
    usage::countUse(usage::word::BookmarkEntry);
    BookmarkDialog dialog(m_collection, entry, m_titles);
    if (!m_view.runBookmarkDialog(dialog))
        return nullptr;
    // Not null here: the view returns true only after accept() succeeded, and accept() returns the
    // stored bookmark.
    Bookmark* bookmark = dialog.accepted();
    refreshIfChanged();
    // A bookmark in a collapsed set has no row, so the set is opened before the rows are rebuilt
    // and the bookmark's row is looked up.
    bookmark->owner()->setExpanded(true);
    m_view.rebuildRows();
    m_view.selectRow(m_collection.rowOfBookmark(bookmark));
    return bookmark;
}

BookmarkSet* BookmarkCommands::newSet() {
    usage::countUse(usage::word::NewBookmarkSet);
    BookmarkSetDialog dialog(m_collection);
    if (!m_view.runSetDialog(dialog))
        return nullptr;
    m_view.rebuildRows();
    m_view.selectRow(m_collection.rowOfSet(dialog.set()));
    return dialog.set();
}

void BookmarkCommands::editBookmark(Bookmark& bookmark) {
    BookmarkDialog dialog(m_collection, bookmark, m_titles);
    if (!m_view.runBookmarkDialog(dialog))
        return;
    refreshIfChanged();
    bool sameSet = !dialog.movedSet();
    // Read before the next line opens the set. After a move, owner() is already the new set, so
    // this tells whether that one was collapsed.
    bool wasCollapsed = !bookmark.owner()->expanded();
    bookmark.owner()->setExpanded(true);
    // Only a change inside an open set leaves the other rows as they were; a move or a newly
    // opened set shifts them and needs a full rebuild.
    if (sameSet && !wasCollapsed)
        m_view.redrawRow(m_collection.rowOfBookmark(&bookmark));
    else
        m_view.rebuildRows();
    m_view.selectRow(m_collection.rowOfBookmark(&bookmark));
}

void BookmarkCommands::edit(int selectedRow) {
    BookmarkRow row = m_collection.rowToItem(selectedRow);
    // A bookmark's row carries its set as well, so a null set means that nothing is selected, and
    // the bookmark must be tested before the set is edited.
    if (!row.set) {
        platform::ui().message("You must first select a bookmark or bookmark set to be edited.");
        return;
    }
    if (row.bookmark) {
        editBookmark(*row.bookmark);
        return;
    }
    BookmarkSetDialog dialog(m_collection, *row.set);
    if (!m_view.runSetDialog(dialog))
        return;
    refreshIfChanged();
    m_view.rebuildRows();
    // The repaint keeps the edited set chosen, so the next command acts on it.
    m_view.selectRow(m_collection.rowOfSet(row.set));
}

void BookmarkCommands::deleteBookmark(Bookmark& bookmark) {
    usage::countUse(usage::word::BookmarkDeleted);
    // Row and set count are taken before the deletion, because afterwards the bookmark is gone and
    // the reference must not be used.
    int row = m_collection.rowOfBookmark(&bookmark);
    size_t setsBefore = m_collection.setCount();
    m_collection.deleteBookmark(&bookmark);
    refreshIfChanged();
    if (row < 0) {
        m_view.rebuildRows();
    } else if (m_collection.setCount() < setsBefore) {
        // The deletion took the emptied set with it. Its only bookmark was at `row` and its
        // heading just above: for row 5, rows 4 and 5 go.
        m_view.removeRows(row - 1, 2);
    } else {
        m_view.removeRows(row, 1);
    }
    m_view.selectRow(-1);
}

void BookmarkCommands::remove(int selectedRow) {
    BookmarkRow row = m_collection.rowToItem(selectedRow);
    if (!row.set) {
        platform::ui().message("You must first select a bookmark or bookmark set to be deleted.");
        return;
    }
    if (row.bookmark) {
        deleteBookmark(*row.bookmark);
        return;
    }
    usage::countUse(usage::word::BookmarkDeleted);
    // A set with one bookmark or none goes without this question. The default set gets its own
    // question below, in addition to this one.
    if (row.set->count() > 1) {
        char text[160];
        std::snprintf(
            text, sizeof text,
            "This bookmark set contains %zu bookmarks. Are you sure you want to delete it?",
            row.set->count());
        if (!platform::ui().ask(text))
            return;
    }
    if (m_collection.isDefaultSet(row.set) &&
        !platform::ui().ask(
            "This operation will delete all the bookmarks in the default set, but you "
            "can not delete the default set itself. Do you want to continue?"))
        return;
    m_collection.deleteSet(row.set);
    refreshIfChanged();
    m_view.rebuildRows();
}

void BookmarkCommands::printSet(int selectedRow) {
    BookmarkRow row = m_collection.rowToItem(selectedRow);
    // Unlike edit and remove, a selected bookmark is refused here and does not stand for its set.
    if (!row.set || row.bookmark) {
        platform::ui().message("You must first select a bookmark set to be printed.");
        return;
    }
    size_t count = row.set->count();
    if (count == 0) {
        platform::ui().message("There are no bookmarks in the selected set.");
        return;
    }
    // Five bookmarks print at once; the sixth brings the question.
    if (count > kPrintWithoutAsking) {
        char text[160];
        std::snprintf(
            text, sizeof text,
            "Printing this bookmark set will print %zu catalog entr%s. Are you sure you want to "
            "print it?",
            count, count == 1 ? "y" : "ies");
        if (!platform::ui().ask(text))
            return;
    }
    m_view.printSet(*row.set);
}

void BookmarkCommands::clickMark(Bookmark& bookmark, int x, int y) {
    clickMark(bookmark, markZone(x, y));
}

void BookmarkCommands::clickMark(Bookmark& bookmark, MarkZone zone) {
    switch (zone) {
    case MarkZone::Previous:
    case MarkZone::Next: {
        auto found = m_collection.neighbour(&bookmark, zone == MarkZone::Previous ? -1 : +1);
        // With no neighbour in that direction, the collection supplies the text that says why.
        if (!found.bookmark) {
            platform::ui().message(found.message);
            return;
        }
        m_view.goToBookmark(*found.bookmark);
        return;
    }
    case MarkZone::Delete:
        deleteBookmark(bookmark);
        return;
    case MarkZone::Edit:
        editBookmark(bookmark);
        return;
    }
}

} // namespace kv::bookmarks
