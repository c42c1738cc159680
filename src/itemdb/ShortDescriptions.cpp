/*
 * Looks up the stored text for an item number by scanning the records in order, so they need not
 * be sorted and the first match wins. No match, or a bad offset, gives kNoDataText.
 */
#include "itemdb/ShortDescriptions.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"

#include <cstring>

namespace kv::itemdb {

std::string shortDescription(ItemNumber number) {
    const uint32_t count = tableHeader().shortDescriptionCount;
    TableHold records(table::ShortDescriptions);
    TableHold text(table::ShortDescriptionText);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = size_t(i) * kShortDescriptionRecordSize;
        // The header's count may exceed the records present; the scan then stops at the last whole
        // one.
        if (at + kShortDescriptionRecordSize > records.size())
            break;
        if (common::loadU24(records.data() + at) != number)
            continue;
        const size_t offset = common::loadU16(records.data() + at + 3);
        if (offset >= text.size())
            break;
        const char* start = reinterpret_cast<const char*>(text.data()) + offset;
        // The length is bounded by the table's end, so a text without its zero byte is cut there.
        return std::string(start, ::strnlen(start, text.size() - offset));
    }
    return kNoDataText;
}

} // namespace kv::itemdb
