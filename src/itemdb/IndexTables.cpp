/*
 * Reads index entries and their item lists, checking the offsets found in the tables before using
 * them. An entry ends where the next one begins, but a list has no stored length: indexItemList
 * gives only its start, and ItemRunReader walks it until a run is flagged as the last.
 */
#include "itemdb/IndexTables.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

namespace kv::itemdb {

namespace {

// A table's bytes in place; they stay valid after the release because
// tables are never unloaded.
std::span<const uint8_t> tableBytes(int id) {
    TableHold hold(id);
    return hold.bytes();
}

std::optional<uint16_t> u16At(std::span<const uint8_t> table, uint32_t i) {
    const size_t at = size_t(i) * 2;
    if (at + 2 > table.size())
        return std::nullopt;
    return common::loadU16(table.data() + at);
}

} // namespace

std::optional<IndexEntryView> indexEntry(uint32_t k) {
    if (k >= tableHeader().indexEntryCount)
        return std::nullopt;
    const auto offsets = tableBytes(indextable::Offsets);
    const auto begin = u16At(offsets, k);
    // The offset table needs one offset more than there are entries; without it the last entry is
    // refused.
    const auto end = u16At(offsets, k + 1);
    const auto entries = tableBytes(indextable::Entries);
    // Begin below end means the flag byte exists and the length below cannot wrap.
    if (!begin || !end || *begin >= *end || *end > entries.size())
        return std::nullopt;
    IndexEntryView view;
    view.heading = (entries[*begin] & indextable::HeadingFlag) != 0;
    // The first byte holds the flag and is left out: offsets 20 and 26 give 5 bytes of text from
    // 21.
    view.text = entries.subspan(*begin + 1u, *end - *begin - 1u);
    return view;
}

std::span<const uint8_t> indexItemList(uint32_t k) {
    if (k >= tableHeader().indexEntryCount)
        return {};
    const auto offset = u16At(tableBytes(indextable::ListOffsets), k);
    // A missing offset gives the same empty span as an entry without items, and ItemRunReader does
    // not report that as a failure.
    if (!offset || *offset == indextable::NoItems)
        return {};
    const auto lists = tableBytes(indextable::Lists);
    if (*offset >= lists.size())
        return {};
    // The span runs on to the end of the table, past this list, so its size says nothing about the
    // number of items.
    return lists.subspan(*offset);
}

// Looks only at the offset, not at the list, so an entry can pass here and still get an empty span
// from indexItemList.
bool indexEntryHasItems(uint32_t k) {
    if (k >= tableHeader().indexEntryCount)
        return false;
    const auto offset = u16At(tableBytes(indextable::ListOffsets), k);
    return offset && *offset != indextable::NoItems;
}

std::optional<uint16_t> indexHeadingAt(uint32_t i) {
    if (i >= tableHeader().indexHeadingCount)
        return std::nullopt;
    return u16At(tableBytes(indextable::Headings), i);
}

std::optional<ItemRun> ItemRunReader::next() {
    if (m_done)
        return std::nullopt;
    // Only wholly empty input means no items. Running out later, before a run flagged as the last,
    // is damage.
    if (m_pos == 0 && m_bytes.empty()) {
        m_done = true; // an entry without items
        return std::nullopt;
    }
    common::ByteReader r(m_bytes);
    r.seek(m_pos);
    const uint16_t w = r.u16();
    ItemRun run;
    run.first = static_cast<ItemIndex>(w & indextable::FirstMask);
    if (w & indextable::HasCount) {
        const uint8_t c = r.u8();
        // From LongCount up, the excess is the low part and a second byte counts in 128s: an
        // excess of 5 and then a byte of 2 give 5 + 256 = 261.
        run.count = c < indextable::LongCount ? c : (c - indextable::LongCount) + 128u * r.u8();
    }
    // Reads past the end return zeros, so the run is checked before it is given out or the
    // position moves.
    if (!r.ok()) {
        m_done = m_failed = true;
        return std::nullopt;
    }
    m_pos = r.position();
    // The flagged run is still returned; the next call is the one that gives nothing.
    if (w & indextable::LastRun)
        m_done = true;
    return run;
}

} // namespace kv::itemdb
