#pragma once

#include "bookmarks/BookmarkCollection.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::bookmarks {

class EntryTitles;

// The model of the bookmark dialog: which set a bookmark goes to and its
// note. Constructing one counts a use of the bookmark dialogs. The view
// shows title(), setNames() with the colour of the chosen set and the note
// field, and calls accept() on OK.
class BookmarkDialog {
public:
    static constexpr int kHelpTopic = 22;

    // Create mode: a new bookmark on `entry`, preselecting the current set.
    BookmarkDialog(BookmarkCollection& collection, int32_t entry, EntryTitles& titles);
    // Edit mode: the bookmark's own set and note.
    BookmarkDialog(BookmarkCollection& collection, Bookmark& bookmark, EntryTitles& titles);

    bool editing() const { return m_bookmark != nullptr; }
    const std::string& title() const { return m_title; }
    // Every set's name, in collection order (a set without one is empty).
    std::vector<std::string> setNames() const;
    int chosenSet() const { return m_chosen; }
    void chooseSet(int index);
    // The colour icon beside the list follows the chosen set.
    int chosenColour() const;
    const std::string& note() const { return m_note; }
    void setNote(std::string note) { m_note = std::move(note); }

    // Stores the bookmark (moved or created), its note (an empty field is
    // no note) and makes the chosen set current; returns the bookmark.
    Bookmark* accept();
    // What accept() returned; nullptr before it ran.
    Bookmark* accepted() const { return m_result; }
    // In edit mode, whether accept() moved the bookmark to another set.
    bool movedSet() const { return m_moved; }

private:
    BookmarkCollection& m_collection;
    Bookmark* m_bookmark = nullptr;
    int32_t m_entry = -1;
    std::string m_title;
    int m_chosen = 0;
    std::string m_note;
    Bookmark* m_result = nullptr;
    bool m_moved = false;
};

} // namespace kv::bookmarks
