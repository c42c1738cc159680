/*
 * Packs item specs and short descriptions into the byte tables of a TableSet. An item goes through
 * encodeItemRecord, which yields a record of variable length; writeItemTables strings these
 * records together, notes where each one starts and splits them over several tables. Short
 * descriptions and the header have functions of their own, and no state is kept between calls. The
 * list writers expect strictly ascending numbers and report a problem as a message, returning
 * nothing on success.
 */
#include "formats/ItemTableWriter.h"

#include "common/ByteWriter.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/ShortDescriptions.h"
#include "itemdb/TableIds.h"

namespace kv::build {

namespace rec = itemdb::record;
namespace table = itemdb::table;

namespace {

int widthFor(uint32_t value) {
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFF)
        return 3;
    return 4;
}

} // namespace

std::vector<uint8_t> encodeItemRecord(const ItemSpec& item) {
    const bool discount = item.discountQuantity > 0;
    int width = item.priceWidth;
    // A width outside 1 to 4 asks for the smallest one that holds both prices, since they share
    // it: price 300 with discount price 250 takes 2 bytes for each. A width that is given is used
    // as it is, so the caller must see to it that both prices fit.
    if (width < 1 || width > 4) {
        width = widthFor(item.price);
        if (discount && widthFor(item.discountPrice) > width)
            width = widthFor(item.discountPrice);
    }
    int packageForm = rec::NoPackage;
    // The sign lives in the form, so 1 to 255 and -1 to -255 cost one byte: -12 is stored as 12
    // under PackageNegByte, while 300 needs the 16-bit form.
    if (item.packageSize > 0 && item.packageSize <= 255)
        packageForm = rec::PackageByte;
    else if (item.packageSize < 0 && item.packageSize >= -255)
        packageForm = rec::PackageNegByte;
    else if (item.packageSize != 0)
        packageForm = rec::PackageInt16;

    uint8_t flags = static_cast<uint8_t>(width - 1);
    if (discount)
        flags |= rec::HasDiscount;
    flags |= static_cast<uint8_t>(packageForm << rec::PackageShift);
    if (item.liveMaterial)
        flags |= rec::LiveMaterial;
    if (item.status)
        flags |= rec::HasStatus;
    if (item.catalogPage > 0)
        flags |= rec::HasPage;

    common::ByteWriter w;
    w.u8(flags);
    w.u8(static_cast<uint8_t>(item.orderedWith.size()));
    for (uint16_t other : item.orderedWith)
        w.u16(other);
    w.uN(item.price, width);
    if (discount) {
        w.uN(item.discountPrice, width);
        // The marker byte announces a 16-bit quantity, so quantities from the marker value up,
        // 65535 included, must take the long form.
        if (item.discountQuantity < rec::LongQuantityMarker) {
            w.u8(static_cast<uint8_t>(item.discountQuantity));
        } else {
            w.u8(rec::LongQuantityMarker);
            w.u16(item.discountQuantity);
        }
    }
    switch (packageForm) {
    case rec::PackageByte:
        w.u8(static_cast<uint8_t>(item.packageSize));
        break;
    case rec::PackageNegByte:
        w.u8(static_cast<uint8_t>(-item.packageSize));
        break;
    case rec::PackageInt16:
        w.i16(item.packageSize);
        break;
    default:
        break;
    }
    if (item.catalogPage > 0) {
        // A first byte of LongPageBase or more tells the long form: page 1000 becomes LongPageBase
        // + 3 and 232, as 3 * 256 + 232 = 1000.
        if (item.catalogPage < rec::LongPageBase) {
            w.u8(static_cast<uint8_t>(item.catalogPage));
        } else {
            w.u8(static_cast<uint8_t>(rec::LongPageBase + item.catalogPage / 256));
            w.u8(static_cast<uint8_t>(item.catalogPage % 256));
        }
    }
    if (item.status)
        w.u8(*item.status);
    // No length is written for the text; it runs to the end of the record, which the offset and
    // end tables give.
    w.bytes(item.description);
    return w.take();
}

std::optional<std::string> writeItemTables(const std::vector<ItemSpec>& items, TableSet& out) {
    if (items.size() > 65535)
        return "too many items: " + std::to_string(items.size());
    common::ByteWriter numbers;
    common::ByteWriter offsets;
    common::ByteWriter ends;
    std::vector<uint8_t> current;
    int tableIndex = 0;
    // Ends the current record table: checks its size, notes its end and moves its bytes to out.
    // After a failure the record tables closed earlier are still in out, as they are stored while
    // the items are being read.
    auto closeTable = [&]() -> std::optional<std::string> {
        if (current.size() > 0xFFFF)
            return "item record table " + std::to_string(table::FirstItemRecords + tableIndex) +
                   " is " + std::to_string(current.size()) + " bytes; at most 65535 fit";
        ends.u16(static_cast<uint16_t>(current.size()));
        out[table::FirstItemRecords + tableIndex] = std::move(current);
        current.clear();
        ++tableIndex;
        return std::nullopt;
    };

    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].number <= items[i - 1].number)
            return "item numbers are not ascending at " + itemdb::formatItemNumber(items[i].number);
        if (items[i].number > itemdb::kMaxItemNumber)
            return "item number out of range: " + std::to_string(items[i].number);
        // Closing comes before the offset is taken, so the first record of a new table gets offset
        // 0.
        if (i > 0 && i % table::ItemsPerRecordTable == 0)
            if (auto error = closeTable())
                return error;
        numbers.u24(items[i].number);
        // The cast can wrap only when the table is already past 65,535 bytes, and closeTable then
        // fails, because the table does not shrink before it is closed.
        offsets.u16(static_cast<uint16_t>(current.size()));
        auto bytes = encodeItemRecord(items[i]);
        current.insert(current.end(), bytes.begin(), bytes.end());
    }
    // The entry after the last item is its end (0 when it closed a table).
    offsets.u16(items.size() % table::ItemsPerRecordTable == 0 ? 0
                                                                : static_cast<uint16_t>(current.size()));
    if (!items.empty() || tableIndex == 0)
        if (auto error = closeTable())
            return error;
    // Fills up to the fixed table count with empty tables, each with an end of 0.
    while (tableIndex < table::ItemRecordTableCount)
        if (auto error = closeTable())
            return error;
    out[table::ItemNumbers] = numbers.take();
    out[table::ItemRecordOffsets] = offsets.take();
    out[table::ItemTableEnds] = ends.take();
    return std::nullopt;
}

std::optional<std::string>
writeShortDescriptions(const std::vector<std::pair<itemdb::ItemNumber, std::string>>& records,
                       TableSet& out) {
    common::ByteWriter index;
    common::ByteWriter text;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& [number, description] = records[i];
        if (i > 0 && number <= records[i - 1].first)
            return "short descriptions are not ascending at " + itemdb::formatItemNumber(number);
        if (description.size() > 34)
            return "short description longer than 34 characters: " + description;
        // Just the start offset must fit in 16 bits, so the last text may run past 65,535.
        if (text.size() > 0xFFFF)
            return "short description text passes 65535 bytes";
        index.u24(number);
        index.u16(static_cast<uint16_t>(text.size()));
        text.cString(description);
    }
    out[table::ShortDescriptions] = index.take();
    out[table::ShortDescriptionText] = text.take();
    return std::nullopt;
}

void writeTableHeader(const itemdb::TableHeader& header, TableSet& out) {
    std::vector<uint8_t> bytes(itemdb::kTableHeaderSize);
    itemdb::encodeTableHeader(header, bytes.data());
    out[table::Header] = std::move(bytes);
}

} // namespace kv::build
