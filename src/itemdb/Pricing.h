#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kv::itemdb {

// discountFrom of an item without a discount: no quantity reaches it.
inline constexpr int32_t kNoDiscount = std::numeric_limits<int32_t>::max();
inline constexpr uint16_t kQuoteMarker = 65535;

// The prices the order works with, per ordering unit (a package for a
// packaged item, else one unit). All money in cents.
struct ItemPricing {
    bool packaged = false;
    bool hasDiscount = false;
    int32_t unitsPerPackage = 1;
    int32_t orderPrice = 0;
    int32_t orderDiscountPrice = 0;
    int32_t discountFrom = kNoDiscount; // in ordering units
    ItemNumber itemNumber = 0;
    std::string numberText;             // "99999-99", plus the package letter if asked
    bool quoteMarker = false;
};

// The letter printed after a packaged item's number: 12 -> 'G', others 'Q'.
char packageLetter(int32_t packageSize);

ItemPricing priceItem(ItemIndex index, bool withLetter = false);
// The same rules over a record already read (tests, the catalog compiler).
struct ItemRecord;
ItemPricing priceRecord(const ItemRecord& record, ItemNumber number, bool withLetter = false);

// Cents per ordering unit for a line of this quantity.
int32_t linePrice(const ItemPricing& pricing, int32_t quantity);

struct PackageText {
    std::string text;                // empty: no package text
    int32_t recommendedQuantity = 0; // only for recommended-materials lines
};
// requiredUnits: the quantity a recommended-materials group asks for, if any.
PackageText packageText(const ItemPricing& pricing, std::optional<int32_t> requiredUnits);

// The quick add's discount question, when the quantity is at least 70 per
// cent of the break but below it.
std::optional<std::string> discountOffer(const ItemPricing& pricing, int32_t quantity);

} // namespace kv::itemdb
