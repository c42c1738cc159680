/*
 * Looks up a bookmark's title on first use; later calls ignore `titles`.
 */
#include "bookmarks/Bookmark.h"

#include "bookmarks/EntryTitles.h"

namespace kv::bookmarks {

const std::string& Bookmark::title(EntryTitles& titles) {
    if (!m_title)
        m_title = titles.titleAt(m_entry);
    return *m_title;
}

} // namespace kv::bookmarks
