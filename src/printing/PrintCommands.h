#pragma once

#include "catalog/CatalogEntry.h"

#include <vector>

namespace kv::search {
class CSearchResult;
}
namespace kv::bookmarks {
class BookmarkSet;
}

namespace kv::printing {

// The checks and usage counts of the print commands, made when a command is
// chosen and before its job starts (print preview counts nothing). Each
// says whether to go on printing; refusals are shown through platform::ui().

// File > Print Order and its direct variant: counted, always printed.
bool acceptOrderPrint();
// Print Other > Search Results: counted even without a result, which is refused.
bool acceptSearchResultsPrint(const search::CSearchResult* shown);
// Print Other > Catalog Entry: refused without a displayed entry, else counted.
bool acceptEntryPrint(catalog::EntryPosition displayed);
// A bookmark set handed over for printing (the panel asked its questions):
// counted; the entries to print are its bookmarks' in set order, duplicates kept.
std::vector<catalog::EntryPosition> acceptBookmarkSetPrint(const bookmarks::BookmarkSet& set);

} // namespace kv::printing
