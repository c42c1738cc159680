#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>

namespace kv::itemdb {

// The catalog pages: P page slots (TableHeader::pageCount), slot 0 empty.
// All values big-endian.
//
//   1009  P + 1 uint16 record numbers: page p's records are the records of
//         1010 numbered from value p up to (not including) value p + 1
//   1010  records of 3 bytes: first item index (uint16) and a count byte;
//         the record covers items first .. first + count - 1
namespace pagetable {
inline constexpr int Pages = 1009;
inline constexpr int Records = 1010;
inline constexpr int RecordSize = 3;
} // namespace pagetable

struct PageRecord {
    ItemIndex first = 0;
    uint8_t count = 0;
};

// Record numbers [begin, end) of page p. Empty for a page out of range, and
// clipped to the records table 1010 really holds.
struct PageRecordRange {
    uint32_t begin = 0;
    uint32_t end = 0;
};
PageRecordRange pageRecords(uint32_t page);

// Record i of table 1010, or nothing past its end.
std::optional<PageRecord> pageRecordAt(uint32_t i);

// Calls f(ItemIndex) for every item on page p, record by record.
template <typename F> void forEachPageItem(uint32_t page, F&& f) {
    const PageRecordRange range = pageRecords(page);
    for (uint32_t r = range.begin; r < range.end; ++r)
        if (auto rec = pageRecordAt(r))
            for (uint32_t i = 0; i < rec->count; ++i)
                f(static_cast<ItemIndex>(rec->first + i));
}

} // namespace kv::itemdb
