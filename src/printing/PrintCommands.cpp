/*
 * Decides whether a print command may proceed and records its use through usage::countUse. The
 * counts are made here, so calling a function twice for one job counts it twice.
 */
#include "printing/PrintCommands.h"

#include "bookmarks/BookmarkSet.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

namespace kv::printing {

bool acceptOrderPrint() {
    usage::countUse(usage::word::PrintOrder);
    return true;
}

bool acceptSearchResultsPrint(const search::CSearchResult* shown) {
    // Counted ahead of the null check, unlike acceptEntryPrint, which counts after its refusal;
    // moving either call changes the usage figures.
    usage::countUse(usage::word::PrintSearchResults);
    if (shown == nullptr) {
        platform::ui().message(
            "Sorry, you must perform a search before you can print search results");
        return false;
    }
    return true;
}

bool acceptEntryPrint(catalog::EntryPosition displayed) {
    if (displayed == catalog::kNoEntry) {
        platform::ui().message("Sorry, there is no current catalog entry to print.");
        return false;
    }
    usage::countUse(usage::word::PrintCatalogEntry);
    return true;
}

std::vector<catalog::EntryPosition> acceptBookmarkSetPrint(const bookmarks::BookmarkSet& set) {
    usage::countUse(usage::word::BookmarkSetPrinted);
    std::vector<catalog::EntryPosition> entries;
    entries.reserve(set.count());
    // Index order keeps the set's order and its duplicates; an empty set gives an empty list but
    // is still counted.
    for (size_t i = 0; i < set.count(); ++i)
        entries.push_back(set.at(i)->entry());
    return entries;
}

} // namespace kv::printing
