#pragma once

#include "bookmarks/EntryTitles.h"
#include "catalog/EntryBookmarks.h"

namespace kv::bookmarks {
class BookmarkCollection;
}

namespace kv::catalog {
class CatalogTextFile;
}

// Where the catalog and the bookmarks meet: neither module knows the other,
// and the printouts (like the window) need both.
namespace kv::printing {

// The entry layout's view of the order's bookmark collection. The
// collection is borrowed; null means no bookmarks.
class CollectionBookmarks : public catalog::EntryBookmarks {
public:
    explicit CollectionBookmarks(bookmarks::BookmarkCollection* collection = nullptr)
        : m_collection(collection) {}
    void setCollection(bookmarks::BookmarkCollection* collection) { m_collection = collection; }
    std::vector<catalog::BookmarkMark> bookmarksOnEntry(catalog::EntryPosition entry,
                                                        bool remember) override;

private:
    bookmarks::BookmarkCollection* m_collection;
};

// Entry titles for the bookmarks, from the catalog text file; empty when
// the catalog is not available.
class CatalogEntryTitles : public bookmarks::EntryTitles {
public:
    explicit CatalogEntryTitles(catalog::CatalogTextFile& catalog) : m_catalog(catalog) {}
    std::string titleAt(int32_t entry) override;

private:
    catalog::CatalogTextFile& m_catalog;
};

} // namespace kv::printing
