/*
 * Tests how a record's unit prices turn into order prices, package letters, customer texts and
 * discount offers. The price() helper fills an ItemRecord by hand and passes it to priceRecord, so
 * no tables are involved. The resulting ItemPricing then goes to linePrice, packageText or
 * discountOffer, whose quantities count packages for packaged items, except that packageText takes
 * the number of units required.
 */
#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"

#include <gtest/gtest.h>

using namespace kv::itemdb;

namespace {

// Builds the pricing of item 12345-00. As in a parsed record, the discount price equals the unit
// price when there is no discount quantity; letter controls whether a package letter may be added
// to the number.
ItemPricing price(int32_t unit, int32_t discount, uint16_t quantity, int16_t package,
                  bool letter = true) {
    ItemRecord r;
    r.price = unit;
    r.discountPrice = quantity ? discount : unit;
    r.discountQuantity = quantity;
    r.packageSize = package;
    return priceRecord(r, 1234500, letter);
}

} // namespace

TEST(Pricing, PackagesAndDiscountBreaks) {
    auto plain = price(450, 0, 0, 12);
    EXPECT_TRUE(plain.packaged);
    EXPECT_EQ(plain.orderPrice, 5400);
    EXPECT_EQ(plain.numberText, "12345-00G");
    EXPECT_EQ(linePrice(plain, 1), 5400);
    EXPECT_EQ(linePrice(plain, 100000), 5400);

    // 50 units are a little over 4 packages of 12, so the break is rounded up to 5 packages. Four
    // packages still cost 450 * 12 = 5400 apiece, five cost 400 * 12 = 4800.
    auto discounted = price(450, 400, 50, 12);
    EXPECT_EQ(discounted.orderDiscountPrice, 4800);
    EXPECT_EQ(discounted.discountFrom, 5);
    EXPECT_EQ(linePrice(discounted, 4), 5400);
    EXPECT_EQ(linePrice(discounted, 5), 4800);

    // A negative package size means the item is sold by the unit: it gets no letter and no package
    // text.
    auto negative = price(450, 0, 0, -50);
    EXPECT_FALSE(negative.packaged);
    EXPECT_EQ(negative.unitsPerPackage, 1);
    EXPECT_EQ(negative.numberText, "12345-00");
    EXPECT_EQ(packageText(negative, std::nullopt).text, "");

    // The quantity 65535 is a marker, not a break, so the discount price passed with it must not
    // be offered.
    auto quote = price(450, 400, 65535, 12);
    EXPECT_TRUE(quote.quoteMarker);
    EXPECT_FALSE(quote.hasDiscount);
    EXPECT_EQ(quote.numberText, "12345-00Q");
    EXPECT_EQ(price(450, 0, 0, 12, false).numberText, "12345-00");
}

TEST(Pricing, PackageLetters) {
    const std::pair<int, char> letters[] = {
        {2, 'A'},  {4, 'B'},  {5, 'C'},  {6, 'D'},  {8, 'E'},  {10, 'F'}, {12, 'G'}, {15, 'H'},
        {18, 'J'}, {20, 'K'}, {24, 'L'}, {30, 'M'}, {36, 'N'}, {72, 'P'}, {7, 'Q'},  {144, 'Q'},
        {1, 'Q'},  {3, 'Q'}};
    for (auto [size, letter] : letters)
        EXPECT_EQ(packageLetter(size), letter) << size;
}

TEST(Pricing, PackageTexts) {
    EXPECT_EQ(packageText(price(450, 400, 50, 12), std::nullopt).text,
              "Package of 12. Order 5 or more packages at 48.00.");
    EXPECT_EQ(packageText(price(450, 0, 0, 12), std::nullopt).text, "Package of 12.");
    EXPECT_EQ(packageText(price(125, 99, 10, 0), std::nullopt).text, "Order 10 or more at 0.99.");

    // 25 units fill 2 packages and need one more unit, hence 3 packages.
    auto recommended = packageText(price(450, 0, 0, 12), 25);
    EXPECT_EQ(recommended.text, "Sold in packages of 12. Recommended quantity: 3 packages. (25 "
                                "units actually required)");
    EXPECT_EQ(recommended.recommendedQuantity, 3);
    EXPECT_EQ(packageText(price(450, 0, 0, 12), 1).text,
              "Sold in packages of 12. Recommended quantity: 1 package. (1 unit actually "
              "required)");
    auto single = packageText(price(450, 0, 0, 0), 1);
    EXPECT_EQ(single.text, "Recommended quantity: 1.");
    EXPECT_EQ(single.recommendedQuantity, 1);
}

// The offer is limited to quantities fairly near the break: from 7 for a break at 10, from 3 for a
// break at 5. At the break itself it stops, because the discount already applies.
TEST(Pricing, DiscountOfferThresholds) {
    auto from10 = price(100, 90, 10, 0);
    for (int q : {6, 10, 11})
        EXPECT_FALSE(discountOffer(from10, q).has_value()) << q;
    for (int q : {7, 8, 9})
        EXPECT_TRUE(discountOffer(from10, q).has_value()) << q;
    auto from5 = price(100, 90, 5, 0);
    EXPECT_FALSE(discountOffer(from5, 2).has_value());
    EXPECT_TRUE(discountOffer(from5, 3).has_value());
    EXPECT_FALSE(discountOffer(price(100, 0, 0, 0), 5).has_value());

    // The totals are 4 * 54.00 = 216.00 and 5 * 48.00 = 240.00, so accepting raises the amount to
    // pay.
    EXPECT_EQ(*discountOffer(price(450, 400, 50, 12), 4),
              "You asked for a quantity of 4. At $54.00 each, that comes to a total of $216.00. "
              "Starting at a quantity of 5, we offer a discount price of $48.00.\n\nDo you want "
              "to take advantage of this discount by increasing your order to 5 for a total "
              "price of $240.00?");
}
