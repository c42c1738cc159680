#pragma once

#include "formats/TableSet.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::build {

// One item as the catalog compiler knows it, before encoding.
struct ItemSpec {
    itemdb::ItemNumber number = 0;
    uint32_t price = 0;              // cents per unit
    uint32_t discountPrice = 0;      // used when discountQuantity > 0
    uint16_t discountQuantity = 0;   // 0 none, 65535 quote marker
    int16_t packageSize = 0;
    uint16_t catalogPage = 0;        // 0 none
    bool liveMaterial = false;
    std::optional<uint8_t> status;   // the status byte, when the record has one
    std::vector<uint16_t> orderedWith;
    std::vector<uint8_t> description; // encoded text
    int priceWidth = 0;              // 1..4; 0 picks the smallest that fits
};

// The bytes of one item record.
std::vector<uint8_t> encodeItemRecord(const ItemSpec& item);

// Tables 1004 (numbers), 1005 (record offsets), 1006 (table ends) and
// 1100.. (records, 1024 per table) for items in ascending number order.
// Fails with a message when the numbers are not ascending or a record table
// would pass the 65,535 bytes its 16-bit offsets can address.
std::optional<std::string> writeItemTables(const std::vector<ItemSpec>& items, TableSet& out);

// Tables 1014 and 1015 from (number, text) pairs in ascending number order.
std::optional<std::string>
writeShortDescriptions(const std::vector<std::pair<itemdb::ItemNumber, std::string>>& records,
                       TableSet& out);

// Table 1000 in its little-endian form.
void writeTableHeader(const itemdb::TableHeader& header, TableSet& out);

} // namespace kv::build
