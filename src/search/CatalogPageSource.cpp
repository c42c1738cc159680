/*
 * Collects an item's page numbers by draining a PagesOfItem cursor, keeping the order it yields.
 */
#include "search/CatalogPageSource.h"

#include "search/PageSearch.h"

namespace kv::search {

std::vector<uint32_t> CatalogPageSource::pagesOfItem(itemdb::ItemIndex item) {
    std::vector<uint32_t> pages;
    PagesOfItem it(item);
    while (auto p = it.next())
        pages.push_back(*p);
    return pages;
}

} // namespace kv::search
