/*
 * Turns a stored item record, priced per unit, into prices and quantities per ordering unit, and
 * builds the texts that explain them. priceItem loads the record and priceRecord converts it; the
 * resulting ItemPricing feeds linePrice, packageText and discountOffer. Those three therefore take
 * and compare quantities in packages for a packaged item, except for requiredUnits, which counts
 * single units.
 */
#include "itemdb/Pricing.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace kv::itemdb {

using common::formatMoney;

char packageLetter(int32_t packageSize) {
    switch (packageSize) {
    case 2: return 'A';
    case 4: return 'B';
    case 5: return 'C';
    case 6: return 'D';
    case 8: return 'E';
    case 10: return 'F';
    case 12: return 'G';
    case 15: return 'H';
    case 18: return 'J';
    case 20: return 'K';
    case 24: return 'L';
    case 30: return 'M';
    case 36: return 'N';
    case 72: return 'P';
    default: return 'Q';
    }
}

ItemPricing priceRecord(const ItemRecord& record, ItemNumber number, bool withLetter) {
    ItemPricing p;
    p.itemNumber = number;
    p.numberText = formatItemNumber(number);
    p.orderPrice = p.orderDiscountPrice = record.price;
    // The quote marker is not a real break quantity, so it must be caught before the test for a
    // discount. Such an item keeps hasDiscount false and discountFrom at kNoDiscount.
    if (record.discountQuantity == kQuoteMarker) {
        p.quoteMarker = true;
    } else if (record.discountQuantity > 0) {
        p.hasDiscount = true;
        p.orderDiscountPrice = record.discountPrice;
        p.discountFrom = record.discountQuantity;
    }
    // Zero and negative sizes leave the item sold by the unit, with prices and break unchanged.
    if (record.packageSize > 0) {
        const int32_t size = record.packageSize;
        // An item priced by quote gets 'Q' whatever its package size.
        if (withLetter)
            p.numberText.push_back(p.quoteMarker ? 'Q' : packageLetter(size));
        p.packaged = true;
        p.unitsPerPackage = size;
        // Prices are 32-bit in every file; a record whose package price would
        // not fit is not in the catalog, so saturate rather than wrap.
        auto times = [size](int32_t cents) {
            // The product is formed in 64 bits because a 32-bit one could overflow before the
            // comparison.
            int64_t v = int64_t(cents) * size;
            return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
        };
        p.orderPrice = times(p.orderPrice);
        p.orderDiscountPrice = times(p.orderDiscountPrice);
        // Converts the break from units to packages, rounding up so that the packages ordered
        // reach it: a break at 25 units in packages of 12 becomes (25 + 11) / 12 = 3. Without a
        // discount this must be skipped, as adding to kNoDiscount would overflow.
        if (p.hasDiscount)
            p.discountFrom = (p.discountFrom + size - 1) / size;
    }
    return p;
}

ItemPricing priceItem(ItemIndex index, bool withLetter) {
    return priceRecord(readItemRecord(index), itemNumberAt(index), withLetter);
}

// Needs no test for a discount: without one, both prices are the same, so even a quantity equal to
// kNoDiscount gets the right price.
int32_t linePrice(const ItemPricing& pricing, int32_t quantity) {
    return quantity < pricing.discountFrom ? pricing.orderPrice : pricing.orderDiscountPrice;
}

PackageText packageText(const ItemPricing& pricing, std::optional<int32_t> requiredUnits) {
    PackageText out;
    char buffer[256];
    if (requiredUnits) {
        const long r = *requiredUnits;
        if (pricing.packaged) {
            const long size = pricing.unitsPerPackage;
            // Rounds up to whole packages: 30 units in packages of 12 give (30 + 11) / 12 = 3. The
            // size is above 0 here because priceRecord sets packaged only for positive sizes.
            const long q = (r + size - 1) / size;
            std::snprintf(buffer, sizeof buffer,
                          "Sold in packages of %ld. Recommended quantity: %ld package%s. (%ld "
                          "unit%s actually required)",
                          size, q, q > 1 ? "s" : "", r, r > 1 ? "s" : "");
            out.recommendedQuantity = static_cast<int32_t>(q);
        } else {
            std::snprintf(buffer, sizeof buffer, "Recommended quantity: %ld.", r);
            out.recommendedQuantity = static_cast<int32_t>(r);
        }
        out.text = buffer;
    } else if (pricing.packaged) {
        std::snprintf(buffer, sizeof buffer, "Package of %ld.", long(pricing.unitsPerPackage));
        out.text = buffer;
    }
    // Applies with or without package text before it, so an item sold by the unit can still get a
    // text made of the discount alone.
    if (pricing.hasDiscount) {
        if (!out.text.empty())
            out.text += ' ';
        std::snprintf(buffer, sizeof buffer, "Order %ld or more %sat ", long(pricing.discountFrom),
                      pricing.packaged ? "packages " : "");
        out.text += buffer;
        out.text += formatMoney(pricing.orderDiscountPrice);
        out.text += '.';
    }
    return out;
}

std::optional<std::string> discountOffer(const ItemPricing& pricing, int32_t quantity) {
    if (!pricing.hasDiscount || quantity >= pricing.discountFrom)
        return std::nullopt;
    // Seventy per cent of the break in whole ordering units, rounded up only from a fraction of
    // .65: a break at 12 gives 875 / 100 = 8, and one at 25 gives 1785 / 100 = 17.
    const int64_t threshold = (int64_t(pricing.discountFrom) * 70 + 35) / 100;
    if (quantity < threshold)
        return std::nullopt;
    const int64_t from = pricing.discountFrom;
    std::string text = "You asked for a quantity of " + std::to_string(quantity) + ". At $" +
                       formatMoney(pricing.orderPrice) + " each, that comes to a total of $" +
                       formatMoney(int64_t(pricing.orderPrice) * quantity) +
                       ". Starting at a quantity of " + std::to_string(from) +
                       ", we offer a discount price of $" + formatMoney(pricing.orderDiscountPrice) +
                       ".\n\nDo you want to take advantage of this discount by increasing your "
                       "order to " +
                       std::to_string(from) + " for a total price of $" +
                       formatMoney(int64_t(pricing.orderDiscountPrice) * from) + "?";
    return text;
}

} // namespace kv::itemdb
