/*
 * Rebuilds each item's text in one reused buffer and tests the query tree on it, so the cost grows
 * with the whole catalog whatever the query.
 */
#include "search/CatalogScan.h"

#include "search/SearchTextAssembler.h"

namespace kv::search {

uint32_t scanCatalog(const QueryNode& tree, SearchMode mode, common::ItemSet& result) {
    SearchTextAssembler texts(mode);
    uint16_t text[kMaxSearchText];
    uint32_t found = 0;
    for (uint32_t d = 0; d < texts.itemCount(); ++d) {
        const int length = texts.assemble(static_cast<itemdb::ItemIndex>(d), text);
        if (tree.matches(length, text)) {
            result.insert(d);
            ++found;
        }
    }
    return found;
}

} // namespace kv::search
