/*
 * Finds an item's packed record in its table and unpacks it into an ItemRecord. itemRecordBytes
 * turns an index into a byte range, and parseItemRecord walks that range front to back, since each
 * field's place depends on the flags and lengths before it. readItemRecord joins the two, while
 * readOrderedWith reads just the index list near the front.
 */
#include "itemdb/ItemRecord.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"
#include "itemdb/WordBank.h"

namespace kv::itemdb {

std::span<const uint8_t> itemRecordBytes(ItemIndex index) {
    auto& tables = CatalogTables::global();
    const int tableId = table::FirstItemRecords + index / table::ItemsPerRecordTable;
    uint32_t start = tables.readU16(table::ItemRecordOffsets, index);
    // Offsets are relative to the item's own table, so the last item of a table cannot use the
    // next item's start as its end. With 1024 items per table, item 1023 takes its end from entry
    // 0 of ItemTableEnds, because item 1024 starts over in the next table.
    uint32_t end = (index % table::ItemsPerRecordTable != table::ItemsPerRecordTable - 1)
                       ? tables.readU16(table::ItemRecordOffsets, uint32_t(index) + 1)
                       : tables.readU16(table::ItemTableEnds, index / table::ItemsPerRecordTable);
    const uint8_t* data = tables.acquire(tableId);
    uint32_t size = tables.sizeOf(tableId);
    // The pointer is used after this release, which relies on the table staying loaded for the
    // whole run.
    tables.release(tableId);
    if (end > size)
        end = size;
    // Offsets out of order give an empty span; otherwise the subtraction below would wrap to a
    // huge length.
    if (start > end)
        return {};
    return {data + start, end - start};
}

ItemRecordParts parseItemRecord(std::span<const uint8_t> bytes, ItemRecord& out,
                                bool withDescription) {
    out = ItemRecord{};
    ItemRecordParts parts;
    common::ByteReader r(bytes);
    const uint8_t flags = r.u8();
    const int width = (flags & record::WidthMask) + 1;
    parts.orderedWithCount = r.u8();
    r.skip(2u * parts.orderedWithCount);
    out.price = static_cast<int32_t>(r.uN(width));
    // Without a discount both prices are equal, so a caller may use either one.
    out.discountPrice = out.price;
    if (flags & record::HasDiscount) {
        out.discountPrice = static_cast<int32_t>(r.uN(width));
        uint8_t q = r.u8();
        // A quantity of 254 or less fits the one byte; the marker 255 means the real value is in
        // the next two bytes.
        out.discountQuantity = q == record::LongQuantityMarker ? r.u16() : q;
    }
    switch ((flags & record::PackageMask) >> record::PackageShift) {
    case record::PackageByte:
        out.packageSize = r.u8();
        break;
    case record::PackageNegByte:
        out.packageSize = static_cast<int16_t>(-int(r.u8()));
        break;
    case record::PackageInt16:
        out.packageSize = r.i16();
        break;
    default:
        break;
    }
    if (flags & record::HasPage) {
        uint8_t p = r.u8();
        // The first byte carries the multiple of 256 once it reaches 240: bytes 241 and 5 give 1 *
        // 256 + 5 = page 261.
        out.catalogPage = p < record::LongPageBase
                              ? p
                              : static_cast<uint16_t>((p - record::LongPageBase) * 256 + r.u8());
    }
    if (flags & record::HasStatus)
        out.status = r.u8();
    out.liveMaterial = (flags & record::LiveMaterial) != 0;
    // Taken after the last fixed field, so it covers them all, and the description is decoded only
    // if they were read whole.
    parts.ok = r.ok();
    parts.descriptionOffset = static_cast<uint32_t>(r.position());
    if (parts.ok && withDescription)
        decodeText(bytes.data() + r.position(), bytes.data() + bytes.size(), &out.description[0][0],
                   kDescriptionWidth, kDescriptionLines);
    return parts;
}

ItemRecord readItemRecord(ItemIndex index) {
    ItemRecord out;
    if (index < tableHeader().itemCount)
        parseItemRecord(itemRecordBytes(index), out);
    return out;
}

int readOrderedWith(ItemIndex index, ItemIndex* out, int max) {
    if (index >= tableHeader().itemCount)
        return 0;
    auto bytes = itemRecordBytes(index);
    if (bytes.size() < 2)
        return 0;
    int n = bytes[1];
    // Clips the stored count to the indexes the bytes can hold: a 7-byte record claiming 5 yields
    // (7 - 2) / 2 = 2.
    if (2 + 2 * size_t(n) > bytes.size())
        n = static_cast<int>((bytes.size() - 2) / 2);
    if (n > max)
        n = max;
    for (int i = 0; i < n; ++i)
        out[i] = common::loadU16(bytes.data() + 2 + 2 * i);
    return n;
}

} // namespace kv::itemdb
