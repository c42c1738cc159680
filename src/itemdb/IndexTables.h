#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kv::itemdb {

// The catalog index: E entries (TableHeader::indexEntryCount), each a heading
// or a sub-entry of the nearest heading before it. All values big-endian.
//
//   1007  E + 1 uint16 offsets into 1008; entry k is the bytes from offset k
//         up to offset k + 1
//   1008  per entry: a flag byte (bit 0 set = heading) and the entry's text
//         as encoded text, one line
//   1018  E uint16: offset of the entry's item run list in 1019, or 0xFFFF
//         when the entry lists no items
//   1019  the item run lists of all entries
//   1013  H uint16 entry numbers (TableHeader::indexHeadingCount): the
//         headings in alphabetical order
//
// Item run list: runs of 2, 3 or 4 bytes. The first two bytes are a word w:
// bit 15 = last run, bit 14 = a count follows, bits 0-13 = first item index.
// Without a count the run is that one item. With one, a third byte c < 0x80
// is the count; otherwise the count is (c - 0x80) + 128 * fourth byte. Runs
// ascend by first item.
//
// The readers below check every offset against the table sizes and report a
// damaged entry as nothing; the views they return point into the tables,
// which stay loaded for the whole run.
namespace indextable {
inline constexpr int Offsets = 1007;
inline constexpr int Entries = 1008;
inline constexpr int Headings = 1013;
inline constexpr int ListOffsets = 1018;
inline constexpr int Lists = 1019;
inline constexpr uint8_t HeadingFlag = 0x01;
inline constexpr uint16_t NoItems = 0xFFFF;
inline constexpr uint16_t LastRun = 0x8000;
inline constexpr uint16_t HasCount = 0x4000;
inline constexpr uint16_t FirstMask = 0x3FFF;
inline constexpr uint8_t LongCount = 0x80;
inline constexpr uint32_t MaxRunCount = 0x7F + 128u * 255u;
} // namespace indextable

struct IndexEntryView {
    bool heading = false;
    std::span<const uint8_t> text; // encoded text after the flag byte
};

// Entry k (0 <= k < E), or nothing when k is out of range or its bytes are damaged.
std::optional<IndexEntryView> indexEntry(uint32_t k);
// The bytes of entry k's run list, from its start to the end of table 1019
// (the list ends itself at its last run); empty when it lists no items.
std::span<const uint8_t> indexItemList(uint32_t k);
bool indexEntryHasItems(uint32_t k);
// The entry number of the heading at position i (0 <= i < H) of table 1013.
std::optional<uint16_t> indexHeadingAt(uint32_t i);

struct ItemRun {
    ItemIndex first = 0;
    uint32_t count = 1; // items first .. first + count - 1
};

// Walks a run list; stops at the run marked last, or fails on a run that
// passes the end of the bytes. No bytes at all (what indexItemList gives for
// an entry without items) is an empty list, not a damaged one.
class ItemRunReader {
public:
    explicit ItemRunReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    // The next run, or nothing at the end (after the last run) or on damage.
    std::optional<ItemRun> next();
    bool failed() const { return m_failed; }
    // Bytes consumed so far.
    size_t position() const { return m_pos; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_done = false;
    bool m_failed = false;
};

// Calls f(ItemIndex) for every item of a run list, in order; returns false
// when the list is damaged (the items before the damage have been visited).
template <typename F> bool forEachRunItem(std::span<const uint8_t> list, F&& f) {
    ItemRunReader reader(list);
    while (auto run = reader.next())
        for (uint32_t i = 0; i < run->count; ++i)
            f(static_cast<ItemIndex>(run->first + i));
    return !reader.failed();
}

} // namespace kv::itemdb
