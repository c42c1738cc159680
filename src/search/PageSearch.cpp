/*
 * Maps catalog pages to items and back through the page records. One direction adds a page's items
 * to a set; the other walks the page slots upward and tests each record's item range. The walk
 * keeps its place between calls.
 */
#include "search/PageSearch.h"

#include "itemdb/PageTables.h"
#include "itemdb/TableHeader.h"

namespace kv::search {

void pageItems(common::ItemSet& set, uint32_t page) {
    itemdb::forEachPageItem(page, [&](itemdb::ItemIndex item) {
        if (item < set.size())
            set.insert(item);
    });
}

PagesOfItem::PagesOfItem(itemdb::ItemIndex item)
    : m_item(item), m_pages(itemdb::tableHeader().pageCount) {
    m_starts.emplace(itemdb::pagetable::Pages);
    m_records.emplace(itemdb::pagetable::Records);
}

std::optional<uint32_t> PagesOfItem::next() {
    if (!m_starts)
        return std::nullopt;
    while (m_page < m_pages) {
        // Advanced before the return, so the next call resumes at the following page and a page
        // with two matching records is reported once.
        const uint32_t page = m_page++;
        const itemdb::PageRecordRange range = itemdb::pageRecords(page);
        for (uint32_t r = range.begin; r < range.end; ++r) {
            auto rec = itemdb::pageRecordAt(r);
            if (rec && m_item >= rec->first && m_item < uint32_t(rec->first) + rec->count)
                return page;
        }
    }
    m_records.reset();
    m_starts.reset();
    return std::nullopt;
}

} // namespace kv::search
