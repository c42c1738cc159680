#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <span>

namespace kv::itemdb {

// Item record layout (tables 1100..1115; big-endian; fields in this order):
//
//   flags F            1   bits 0-1 price width W-1 (W = 1..4); bit 2 discount;
//                          bits 3-4 package form; bit 5 live material;
//                          bit 6 status byte; bit 7 catalog page
//   ordered-with n     1
//   ordered-with list  2n  item indexes
//   price              W   cents per unit
//   discount price     W   (bit 2) cents per unit from the discount quantity
//   discount quantity  1|3 (bit 2) q < 255, or 255 then a 16-bit quantity
//   package size       0|1|2  form 0 none; 1 byte; 2 byte negated; 3 int16
//   catalog page       1|2 (bit 7) p < 240, or (p-240)*256 + next byte
//   status             1   (bit 6) bit 0 discontinued
//   description        rest, encoded text
//
// Item i lives in table 1100 + i/1024 from readU16(1005, i) to
// readU16(1005, i+1), or to readU16(1006, i/1024) for the last of a table.
namespace record {
inline constexpr uint8_t WidthMask = 0x03;
inline constexpr uint8_t HasDiscount = 0x04;
inline constexpr int PackageShift = 3;
inline constexpr uint8_t PackageMask = 0x18;
inline constexpr uint8_t LiveMaterial = 0x20;
inline constexpr uint8_t HasStatus = 0x40;
inline constexpr uint8_t HasPage = 0x80;
inline constexpr uint8_t LongQuantityMarker = 255;
inline constexpr uint8_t LongPageBase = 240;
inline constexpr uint8_t StatusDiscontinued = 0x01;
enum PackageForm { NoPackage = 0, PackageByte = 1, PackageNegByte = 2, PackageInt16 = 3 };
} // namespace record

inline constexpr int kDescriptionLines = 3;
inline constexpr int kDescriptionWidth = 35; // 34 characters and the zero

struct ItemRecord {
    int32_t price = 0;
    int32_t discountPrice = 0;
    char description[kDescriptionLines][kDescriptionWidth] = {};
    uint16_t discountQuantity = 0; // 0 none; 65535 "call for a quote"
    uint16_t catalogPage = 0;      // 0 none
    int16_t packageSize = 0;       // above 0: units per package
    bool liveMaterial = false;
    uint8_t status = 0;

    bool discontinued() const { return (status & record::StatusDiscontinued) != 0; }
};

// Where a record's parts lie inside its table; offsets relative to the record.
struct ItemRecordParts {
    uint8_t orderedWithCount = 0;
    uint32_t orderedWithOffset = 2;
    uint32_t descriptionOffset = 0;
    bool ok = false;
};

// The record's bytes in place (the table stays loaded for the whole run).
std::span<const uint8_t> itemRecordBytes(ItemIndex index);

// Decodes the fields of a record; the description is decoded too when
// `withDescription`. Allocates nothing.
ItemRecordParts parseItemRecord(std::span<const uint8_t> bytes, ItemRecord& out,
                                bool withDescription = true);

ItemRecord readItemRecord(ItemIndex index);

// The items often ordered with this one, up to `max` of them.
int readOrderedWith(ItemIndex index, ItemIndex* out, int max);

} // namespace kv::itemdb
