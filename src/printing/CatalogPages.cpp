/*
 * Finds an item's catalog page in its record or, failing that, in a map filled by scanning the
 * catalog pages.
 */
#include "printing/CatalogPages.h"

#include "itemdb/ItemRecord.h"
#include "itemdb/PageTables.h"
#include "itemdb/TableHeader.h"

namespace kv::printing {

uint16_t CatalogPages::pageOf(itemdb::ItemIndex item) {
    if (const uint16_t page = itemdb::readItemRecord(item).catalogPage; page != 0)
        return page;
    if (!m_built) {
        const auto& header = itemdb::tableHeader();
        m_firstPage.assign(header.itemCount, 0);
        // Page 0 means none, so the scan starts at 1. Going upwards and filling only zeros keeps
        // the lowest page: an item on pages 3 and 7 gets 3.
        for (uint32_t page = 1; page < header.pageCount; ++page)
            itemdb::forEachPageItem(page, [&](itemdb::ItemIndex i) {
                if (i < m_firstPage.size() && m_firstPage[i] == 0)
                    m_firstPage[i] = static_cast<uint16_t>(page);
            });
        m_built = true;
    }
    return item < m_firstPage.size() ? m_firstPage[item] : 0;
}

} // namespace kv::printing
