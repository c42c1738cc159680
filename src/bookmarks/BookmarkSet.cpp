/*
 * Searches a set's bookmarks in order: indexOf compares addresses, so an equal copy is not found,
 * while hasEntry compares entry positions and is false for an empty set.
 */
#include "bookmarks/BookmarkSet.h"

#include <algorithm>

namespace kv::bookmarks {

int BookmarkSet::indexOf(const Bookmark* bookmark) const {
    for (size_t i = 0; i < m_bookmarks.size(); ++i)
        if (m_bookmarks[i].get() == bookmark)
            return static_cast<int>(i);
    return -1;
}

bool BookmarkSet::hasEntry(int32_t entry) const {
    return std::any_of(m_bookmarks.begin(), m_bookmarks.end(),
                       [entry](const auto& b) { return b->entry() == entry; });
}

} // namespace kv::bookmarks
