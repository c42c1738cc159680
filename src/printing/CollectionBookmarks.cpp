/*
 * Flattens each bookmark on an entry into a mark for the entry layout, and looks up entry titles
 * in the catalog for the bookmarks.
 */
#include "printing/CollectionBookmarks.h"

#include "bookmarks/Bookmark.h"
#include "bookmarks/BookmarkCollection.h"
#include "bookmarks/BookmarkColours.h"
#include "bookmarks/BookmarkSet.h"
#include "catalog/CatalogTextFile.h"

namespace kv::printing {

std::vector<catalog::BookmarkMark>
CollectionBookmarks::bookmarksOnEntry(catalog::EntryPosition entry, bool remember) {
    std::vector<catalog::BookmarkMark> marks;
    if (!m_collection)
        return marks;
    for (bookmarks::Bookmark* b : m_collection->bookmarksOnEntry(entry, remember)) {
        catalog::BookmarkMark mark;
        mark.bookmark = b;
        // A bookmark without an owning set gets an empty set name and, below, colour 0.
        mark.setName = b->owner() ? b->owner()->nameText() : std::string();
        mark.note = b->noteText();
        // The folded value indexes the table unchecked, so foldColour must return a position
        // inside it.
        const auto& colour = bookmarks::kBookmarkColours[size_t(
            bookmarks::foldColour(uint32_t(b->owner() ? b->owner()->colour() : 0)))];
        mark.colour = {colour.red, colour.green, colour.blue};
        marks.push_back(std::move(mark));
    }
    return marks;
}

std::string CatalogEntryTitles::titleAt(int32_t entry) {
    // A negative entry, such as -1, gives an empty title without a lookup.
    if (!m_catalog.available() || entry < 0)
        return {};
    return m_catalog.titleAt(entry);
}

} // namespace kv::printing
