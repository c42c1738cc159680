/*
 * Holds the choices of the bookmark dialog apart from the collection until accept() applies them,
 * so cancelling changes no bookmark. The chosen set is kept as an index in collection order, the
 * same order setNames() lists.
 */
#include "bookmarks/BookmarkDialog.h"

#include "bookmarks/EntryTitles.h"
#include "usage/UsageCounters.h"

namespace kv::bookmarks {

BookmarkDialog::BookmarkDialog(BookmarkCollection& collection, int32_t entry, EntryTitles& titles)
    : m_collection(collection), m_entry(entry) {
    usage::countUse(usage::word::BookmarkDialogOpened);
    m_title = "Create Bookmark on " + titles.titleAt(entry);
    // indexOfSet gives -1 for an unknown set; max turns that into 0, the default set, so the index
    // is usable from the start.
    m_chosen = std::max(0, collection.indexOfSet(collection.currentSet()));
}

BookmarkDialog::BookmarkDialog(BookmarkCollection& collection, Bookmark& bookmark,
                               EntryTitles& titles)
    : m_collection(collection), m_bookmark(&bookmark), m_entry(bookmark.entry()) {
    usage::countUse(usage::word::BookmarkDialogOpened);
    m_title = "Edit Bookmark on " + bookmark.title(titles);
    m_chosen = std::max(0, collection.indexOfSet(bookmark.owner()));
    m_note = bookmark.noteText();
}

std::vector<std::string> BookmarkDialog::setNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < m_collection.setCount(); ++i)
        names.push_back(m_collection.setAt(i)->nameText());
    return names;
}

// An index out of range, such as -1 for no selection, keeps the earlier choice.
void BookmarkDialog::chooseSet(int index) {
    if (index >= 0 && static_cast<size_t>(index) < m_collection.setCount())
        m_chosen = index;
}

int BookmarkDialog::chosenColour() const {
    return m_collection.setAt(static_cast<size_t>(m_chosen))->colour();
}

Bookmark* BookmarkDialog::accept() {
    // The pointer is fetched before the move because moving the last bookmark out of a set removes
    // that set and shifts later indexes: with the chosen set at 2 and the emptied one at 1, the
    // chosen set ends up at 1.
    BookmarkSet* set = m_collection.setAt(static_cast<size_t>(m_chosen));
    Bookmark* bookmark = m_bookmark;
    if (bookmark) {
        // Compared before the move, after which the owner is the chosen set either way.
        m_moved = bookmark->owner() != set;
        m_collection.moveBookmark(bookmark, set);
    } else {
        bookmark = m_collection.addBookmark(set, m_entry);
    }
    m_collection.setNote(bookmark,
                         m_note.empty() ? std::nullopt : std::optional<std::string>(m_note));
    m_collection.setCurrentSet(set);
    m_result = bookmark;
    return bookmark;
}

} // namespace kv::bookmarks
