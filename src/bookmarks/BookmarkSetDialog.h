#pragma once

#include "bookmarks/BookmarkCollection.h"

#include <string>

namespace kv::bookmarks {

// The model of the bookmark set dialog: a set's name and colour. Constructing
// one counts a use of the bookmark dialogs. The view calls accept() on OK;
// when it returns false the message was shown and the name field takes the
// focus again.
class BookmarkSetDialog {
public:
    static constexpr int kHelpTopic = 23;

    // Create mode: empty name, the least used colour.
    explicit BookmarkSetDialog(BookmarkCollection& collection);
    // Edit mode: the set's name and colour; the default set's name is fixed.
    BookmarkSetDialog(BookmarkCollection& collection, BookmarkSet& set);

    bool editing() const { return m_editing; }
    const char* title() const { return m_editing ? "Edit Bookmark Set" : "New Bookmark Set"; }
    bool nameEnabled() const;
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int colour() const { return m_colour; }
    void setColour(int colour) { m_colour = colour; }

    // Checks the name (showing the refusal), then creates the set in create
    // mode, applies name and colour and makes the set current.
    bool accept();
    // The set created or edited; nullptr before a created set was accepted.
    BookmarkSet* set() const { return m_set; }

private:
    BookmarkCollection& m_collection;
    BookmarkSet* m_set = nullptr;
    bool m_editing = false;
    std::string m_name;
    int m_colour = 0;
};

} // namespace kv::bookmarks
