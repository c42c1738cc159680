/*
 * Goes from a record number through the offset table to the record, and gives out a view only when
 * both the name and the item list end inside the table. The view points into the record bytes and
 * must not outlive them.
 */
#include "itemdb/CategoryTables.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

#include <cstring>

namespace kv::itemdb {

std::optional<SubCategoryView> parseSubCategory(std::span<const uint8_t> records, uint32_t offset) {
    if (offset >= records.size())
        return std::nullopt;
    SubCategoryView view;
    view.code = records[offset];
    view.nameOffset = offset + 1;
    const auto* name = reinterpret_cast<const char*>(records.data()) + view.nameOffset;
    // When the code is the last byte, room is 0, length is 0 as well, and the record is refused.
    const size_t room = records.size() - view.nameOffset;
    const size_t length = ::strnlen(name, room);
    if (length == room)
        return std::nullopt;
    view.name = std::string_view(name, length);
    const size_t itemsAt = view.nameOffset + length + 1;
    // Steps in pairs from the byte after the name's zero. With the name AB at 1, items start at 4,
    // and an end mark at 8 gives 4 bytes, or two items.
    for (size_t at = itemsAt; at + 2 <= records.size(); at += 2) {
        if (common::loadU16(records.data() + at) == categorytable::EndOfItems) {
            view.items = records.subspan(itemsAt, at - itemsAt);
            return view;
        }
    }
    return std::nullopt;
}

std::optional<SubCategoryView> subCategoryAt(uint32_t i) {
    if (i >= tableHeader().subCategoryCount)
        return std::nullopt;
    TableHold offsets(categorytable::Offsets);
    TableHold records(categorytable::Records);
    if (size_t(i) * 2 + 2 > offsets.size())
        return std::nullopt;
    // The holds end on return, but the view stays good because a release does not unload the
    // table.
    return parseSubCategory(records.bytes(), common::loadU16(offsets.data() + 2 * i));
}

} // namespace kv::itemdb
