/*
 * Collects a set's name and colour and applies them to the collection only once the name passes
 * validation.
 */
#include "bookmarks/BookmarkSetDialog.h"

#include "platform/Ui.h"
#include "usage/UsageCounters.h"

namespace kv::bookmarks {

BookmarkSetDialog::BookmarkSetDialog(BookmarkCollection& collection)
    : m_collection(collection), m_colour(collection.leastUsedColour()) {
    usage::countUse(usage::word::BookmarkDialogOpened);
}

BookmarkSetDialog::BookmarkSetDialog(BookmarkCollection& collection, BookmarkSet& set)
    : m_collection(collection), m_set(&set), m_editing(true), m_name(set.nameText()),
      m_colour(set.colour()) {
    usage::countUse(usage::word::BookmarkDialogOpened);
}

// Only editing the default set locks the name; in create mode m_set is not looked at.
bool BookmarkSetDialog::nameEnabled() const {
    return !(m_editing && m_collection.isDefaultSet(m_set));
}

bool BookmarkSetDialog::accept() {
    // Checked before anything is created, so a refused name leaves no nameless set behind. The
    // edited set is passed along to tell it from the others.
    if (auto refusal = m_collection.validateSetName(m_name, m_editing ? m_set : nullptr)) {
        platform::ui().message(*refusal);
        return false;
    }
    // Colour 0 is only a start value; recolourSet replaces it below.
    if (!m_editing)
        m_set = m_collection.newSet(0);
    m_collection.renameSet(m_set, m_name);
    m_collection.recolourSet(m_set, m_colour);
    m_collection.setCurrentSet(m_set);
    return true;
}

} // namespace kv::bookmarks
