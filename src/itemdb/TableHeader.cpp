/*
 * Converts the header table's 32 bytes to and from sixteen counts and keeps one decoded copy for
 * the whole process. A single ordered list of member pointers drives both directions, so reader
 * and writer agree on the field order. The accessor loads the copy on first use, an explicit load
 * replaces it, and a reset makes the next access load again.
 */
#include "itemdb/TableHeader.h"

#include "itemdb/CatalogTables.h"
#include "itemdb/TableIds.h"

#include <cstring>

namespace kv::itemdb {

namespace {

TableHeader g_header;
bool g_loaded = false;

// The counts in their stored order.
constexpr uint16_t TableHeader::*kFields[16] = {
    &TableHeader::reserved0,       &TableHeader::reserved1,          &TableHeader::itemCount,
    &TableHeader::wordGroup1,      &TableHeader::wordGroup2,         &TableHeader::wordGroup3,
    &TableHeader::wordTextLength,  &TableHeader::pageCount,          &TableHeader::unused16,
    &TableHeader::indexEntryCount, &TableHeader::itemTableCount,     &TableHeader::helpTopicCount,
    &TableHeader::indexHeadingCount, &TableHeader::shortDescriptionCount,
    &TableHeader::subCategoryCount, &TableHeader::noteCount};


} // namespace

TableHeader decodeTableHeader(const uint8_t* bytes) {
    TableHeader h;
    // Low byte first: bytes 4 and 5 holding 0x34 0x12 give itemCount 0x1234.
    for (int i = 0; i < 16; ++i)
        h.*kFields[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return h;
}

void encodeTableHeader(const TableHeader& header, uint8_t* bytes) {
    for (int i = 0; i < 16; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(header.*kFields[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(header.*kFields[i] >> 8);
    }
}

void loadTableHeader() {
    TableHold hold(table::Header);
    // Zero-filled, so counts missing from a short table read as 0.
    uint8_t bytes[kTableHeaderSize] = {};
    std::memcpy(bytes, hold.data(), hold.size() < kTableHeaderSize ? hold.size() : kTableHeaderSize);
    g_header = decodeTableHeader(bytes);
    g_loaded = true;
}

void resetTableHeader() {
    g_header = TableHeader{};
    g_loaded = false;
}

const TableHeader& tableHeader() {
    if (!g_loaded)
        loadTableHeader();
    return g_header;
}

} // namespace kv::itemdb
