#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/LayoutElement.h"

#include <vector>

namespace kv::catalog {

// The bookmarks of the current order, as the entry layout needs them.
class EntryBookmarks {
public:
    virtual ~EntryBookmarks() = default;
    // Every bookmark on the entry, in set order then bookmark order. With
    // remember, the entry becomes the one watched for changes.
    virtual std::vector<BookmarkMark> bookmarksOnEntry(EntryPosition entry, bool remember) = 0;
};

} // namespace kv::catalog
