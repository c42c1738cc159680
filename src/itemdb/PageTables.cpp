/*
 * Reads the two page tables: pageRecords gives a page's range of record numbers, and pageRecordAt
 * loads one record of that range.
 */
#include "itemdb/PageTables.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

#include <algorithm>

namespace kv::itemdb {

PageRecordRange pageRecords(uint32_t page) {
    if (page >= tableHeader().pageCount)
        return {};
    TableHold pages(pagetable::Pages);
    TableHold records(pagetable::Records);
    // Page p needs values p and p + 1, so page 3 needs (3 + 2) * 2 = 10 bytes.
    if (size_t(page + 2) * 2 > pages.size())
        return {};
    const uint32_t available = records.size() / pagetable::RecordSize;
    PageRecordRange range;
    range.begin = std::min<uint32_t>(common::loadU16(pages.data() + 2 * page), available);
    range.end = std::min<uint32_t>(common::loadU16(pages.data() + 2 * page + 2), available);
    // A range that runs backwards becomes empty, keeping begin <= end for callers that subtract.
    if (range.end < range.begin)
        range.end = range.begin;
    return range;
}

std::optional<PageRecord> pageRecordAt(uint32_t i) {
    TableHold records(pagetable::Records);
    const size_t at = size_t(i) * pagetable::RecordSize;
    if (at + pagetable::RecordSize > records.size())
        return std::nullopt;
    return PageRecord{common::loadU16(records.data() + at), records.data()[at + 2]};
}

} // namespace kv::itemdb
