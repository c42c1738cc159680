/*
 * Checks item-number parsing and display, the byte form of a catalog record, and lookups in a
 * whole installed catalog. The plain tests run text or bytes straight through one function, and
 * encoded specs are parsed back so that writer and reader must agree. The fixture tests build 1030
 * items, install them, and then query free functions that take no catalog argument, so they depend
 * on SetUp having run. Money is in whole cents, and an item number is one integer whose last two
 * digits are the part after the dash.
 */
#include "itemdb/ItemNumbers.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/ItemToken.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "itemdb/TableHeader.h"

#include "TestCatalog.h"
#include "formats/ItemTableWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kv::itemdb;
using kv::build::ItemSpec;

namespace {

// The record of item 46705-05: 144 per package, 130 cents a unit, 117 from
// 288 units, page 837, seven companions.
const std::vector<uint8_t> kWorkedRecordFields = {
    0x8C, 0x07, 0x08, 0xCA, 0x19, 0x8E, 0x19, 0xFA, 0x1C, 0x57, 0x1C, 0xB9,
    0x1D, 0xD0, 0x22, 0x4B, 0x82, 0x75, 0xFF, 0x01, 0x20, 0x90, 0xF3, 0x45};

// The writer's side of kWorkedRecordFields. The two must change together, because the encoded form
// of this spec is compared with those bytes.
ItemSpec workedSpec() {
    ItemSpec s;
    s.number = 4670505;
    s.price = 130;
    s.discountPrice = 117;
    s.discountQuantity = 288;
    s.packageSize = 144;
    s.catalogPage = 837;
    s.orderedWith = {2250, 6542, 6650, 7255, 7353, 7632, 8779};
    return s;
}

} // namespace

// Five digits mean suffix 00, so 12345 gives 1234500, while seven digits are taken whole; six and
// eight are refused. One or two leading letters are skipped, three are refused, and spaces are not
// trimmed.
TEST(ItemNumber, ParseTable) {
    struct Case {
        const char* text;
        std::optional<ItemNumber> value;
    } cases[] = {
        {"12345", 1234500},     {"12345-00", 1234500}, {"1234500", 1234500},
        {"AB12345-67", 1234567}, {"A1B2345", {}},       {"12345-", 1234500},
        {"1234-567", {}},        {"12345--67", 1234567}, {"123456", {}},
        {"12345678", {}},        {"12345B", {}},         {" 12345", {}},
        {"12345 ", {}},          {"AB", {}},             {"", {}},
        {"ABC12345", {}},        {"x0150300", 150300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseItemNumber(c.text), c.value) << '"' << c.text << '"';
}

// The value is split before its last two digits and both parts are padded with zeros: 150300 is
// 1503 and 00, shown as 01503-00.
TEST(ItemNumber, DisplayForm) {
    EXPECT_EQ(formatItemNumber(150300), "01503-00");
    EXPECT_EQ(formatItemNumber(1234500), "12345-00");
    EXPECT_EQ(formatItemNumber(0), "00000-00");
    EXPECT_EQ(formatItemNumber(9999999), "99999-99");
}

TEST(ItemRecord, WorkedRecordDecodesAndEncodesToTheSameBytes) {
    ItemRecord r;
    auto parts = parseItemRecord(kWorkedRecordFields, r, false);
    ASSERT_TRUE(parts.ok);
    EXPECT_EQ(parts.orderedWithCount, 7);
    // No description follows the fields, so the offset must equal the full length; a smaller one
    // would mean field bytes left unread.
    EXPECT_EQ(parts.descriptionOffset, kWorkedRecordFields.size());
    EXPECT_EQ(r.price, 130);
    EXPECT_EQ(r.discountPrice, 117);
    EXPECT_EQ(r.discountQuantity, 288);
    EXPECT_EQ(r.packageSize, 144);
    EXPECT_EQ(r.catalogPage, 837);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.liveMaterial);
    EXPECT_EQ(kv::build::encodeItemRecord(workedSpec()), kWorkedRecordFields);

    // The order unit is a package: 130 * 144 = 18720 and 117 * 144 = 16848 cents, and the break at
    // 288 units becomes 288 / 144 = 2 packages.
    ItemPricing p = priceRecord(r, 4670505, true);
    EXPECT_EQ(p.orderPrice, 18720);
    EXPECT_EQ(p.orderDiscountPrice, 16848);
    EXPECT_EQ(p.discountFrom, 2);
    EXPECT_EQ(p.numberText, "46705-05Q");
    // linePrice gives the price of one package at that quantity, not the line's total: two
    // packages give 16848, not 33696.
    EXPECT_EQ(linePrice(p, 1), 18720);
    EXPECT_EQ(linePrice(p, 2), 16848);
}

// The prices are picked by the bytes they need: 300 passes 255, 70000 passes 65535 and 20000000
// passes 16777215.
TEST(ItemRecord, FieldFormsRoundTrip) {
    struct Case {
        uint32_t price;
        uint32_t discountPrice;
        uint16_t discountQuantity;
        int16_t packageSize;
        uint16_t page;
        std::optional<uint8_t> status;
        bool live;
    } cases[] = {
        {5, 0, 0, 0, 0, {}, false},            // one-byte price, nothing optional
        {300, 250, 10, -50, 12, 0x01, true},   // two bytes, negative package, discontinued
        {70000, 65000, 254, 300, 239, 0, false}, // three bytes, 16-bit package
        {20000000, 19000000, 65535, 12, 1292, {}, false}, // four bytes, quote marker, long page
        {450, 400, 255, 1, 240, {}, false},    // 255 needs the long form
    };
    for (const auto& c : cases) {
        ItemSpec s;
        s.price = c.price;
        s.discountPrice = c.discountPrice;
        s.discountQuantity = c.discountQuantity;
        s.packageSize = c.packageSize;
        s.catalogPage = c.page;
        s.status = c.status;
        s.liveMaterial = c.live;
        auto bytes = kv::build::encodeItemRecord(s);
        ItemRecord r;
        ASSERT_TRUE(parseItemRecord(bytes, r, false).ok) << c.price;
        EXPECT_EQ(r.price, int32_t(c.price));
        // Without a discount quantity the parser repeats the normal price as the discount price,
        // so the first row expects 5, not 0.
        EXPECT_EQ(r.discountPrice, int32_t(c.discountQuantity ? c.discountPrice : c.price));
        EXPECT_EQ(r.discountQuantity, c.discountQuantity);
        EXPECT_EQ(r.packageSize, c.packageSize);
        EXPECT_EQ(r.catalogPage, c.page);
        EXPECT_EQ(r.status, c.status.value_or(0));
        EXPECT_EQ(r.liveMaterial, c.live);
    }
    // The long-page byte 245 followed by 12 is page 1292.
    const uint8_t longPage[] = {0x80, 0x00, 0x05, 245, 12};
    // These bytes are written by hand, so the long page form is checked without the writer: 5 *
    // 256 + 12 = 1292.
    ItemRecord r;
    ASSERT_TRUE(parseItemRecord(longPage, r, false).ok);
    EXPECT_EQ(r.catalogPage, 1292);
}

TEST(ItemRecord, TruncatedRecordIsReportedNotOverread) {
    for (size_t n = 0; n < kWorkedRecordFields.size(); ++n) {
        // The prefix gets a buffer of its own, so a read past its end is not hidden by the rest of
        // the record. The run includes the empty prefix.
        std::vector<uint8_t> prefix(kWorkedRecordFields.begin(), kWorkedRecordFields.begin() + n);
        ItemRecord r;
        EXPECT_FALSE(parseItemRecord(prefix, r).ok) << n;
    }
}

class CatalogItems : public ::testing::Test {
protected:
    // Numbers rise in steps of 7, so item i has number 1000000 + i * 7 and six unlisted numbers
    // lie between neighbours. All items must be in place before buildAndInstall.
    void SetUp() override {
        catalog.group1 = {"Beaker", "Glass", "Griffin", "ml", "Pyrex", "Low", "Form"};
        catalog.group3 = {"with"};
        // 1030 items so that the records spill into a second table.
        for (uint32_t i = 0; i < 1030; ++i) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = 1000000 + i * 7;
            item.spec.price = 100 + i;
            item.description = "Beaker, Pyrex " + std::to_string(i) + " ml\nGriffin Low Form";
            catalog.items.push_back(item);
        }
        auto worked = workedSpec();
        catalog.items[3].spec = worked;
        // Copying the worked spec also brought its number 4670505, which would break the rising
        // order, so item 3 gets 1000021 back.
        catalog.items[3].spec.number = 1000000 + 3 * 7;
        catalog.items[3].description = "Beaker, Glass with Griffin spout";
        catalog.shortDescriptions = {{500000, "Old beaker set"}, {600000, "Retired balance"}};
        catalog.buildAndInstall();
    }
    kv::testing::TestCatalog catalog;
};

TEST_F(CatalogItems, FindsEveryItemAndNoOther) {
    EXPECT_EQ(tableHeader().itemCount, 1030);
    EXPECT_EQ(findItem(1000000), ItemIndex(0));
    EXPECT_EQ(findItem(1000000 + 1029 * 7), ItemIndex(1029));
    EXPECT_EQ(findItem(1000000 + 500 * 7), ItemIndex(500));
    EXPECT_EQ(findItem(1000001), std::nullopt);
    EXPECT_EQ(findItem(999999), std::nullopt);
    EXPECT_EQ(findItem(9999999), std::nullopt);
    EXPECT_EQ(itemNumberAt(1029), 1000000u + 1029 * 7);
    // Every number across the range, so each run of the lookup's index and
    // each of their edges is crossed: the items, and nothing between them.
    int wrong = 0;
    for (ItemNumber n = 999000; n < 1000000 + 1031 * 7; ++n) {
        // 1000021 is listed, as 21 is a multiple of 7, and has index 3. 1007210 is also on the
        // step of 7 but is one past the last item.
        const bool listed = n >= 1000000 && (n - 1000000) % 7 == 0 && n < 1000000 + 1030 * 7;
        const auto expected =
            listed ? std::optional<ItemIndex>(ItemIndex((n - 1000000) / 7)) : std::nullopt;
        // Misses are counted, so a broken lookup gives one failure instead of thousands.
        wrong += findItem(n) != expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(CatalogItems, RecordsAtTableBoundariesDecode) {
    for (ItemIndex i : {ItemIndex(0), ItemIndex(1022), ItemIndex(1023), ItemIndex(1024),
                        ItemIndex(1029)}) {
        ItemRecord r = readItemRecord(i);
        EXPECT_EQ(r.price, 100 + i) << i;
        EXPECT_EQ(std::string(r.description[0]), "Beaker, Pyrex " + std::to_string(i) + " ml");
        EXPECT_STREQ(r.description[1], "Griffin Low Form");
        // An unused description line must be an empty string; a null pointer would fail this
        // comparison.
        EXPECT_STREQ(r.description[2], "");
    }
    ItemIndex with[10];
    ASSERT_EQ(readOrderedWith(3, with, 10), 7);
    // Companions come back as stored, with no check against the catalog: 2250 and 8779 are past
    // its 1030 items.
    EXPECT_EQ(with[0], 2250);
    EXPECT_EQ(with[6], 8779);
    EXPECT_STREQ(readItemRecord(3).description[0], "Beaker, Glass with Griffin spout");
}

TEST_F(CatalogItems, ShortDescriptions) {
    EXPECT_EQ(shortDescription(600000), "Retired balance");
    EXPECT_EQ(shortDescription(500000), "Old beaker set");
    EXPECT_EQ(shortDescription(1000000), " - no data available for this part - ");
}

TEST_F(CatalogItems, ItemTokens) {
    struct Case {
        const char* line;
        // Holds either a price in cents or, when no item was found, an ItemTokenStatus value; the
        // index is then -1.
        int32_t price;
        int32_t index;
    } cases[] = {
        {"LOCAL supplies", ItemTokenStatus::LocalItem, -1},
        {"note: bring goggles", ItemTokenStatus::BadForm, -1}, // "note:" is not "note"
        {"Note see below", ItemTokenStatus::Note, -1},
        {"10000-00 Beaker", 100, 0},
        {"10000-21\x80 Beaker", 130 * 144, 3},
        {"10000-01 Beaker", ItemTokenStatus::NotInDatabase, -1},
        {"ABC", ItemTokenStatus::BadForm, -1},
        {"1234567890123456789 x", ItemTokenStatus::BadForm, -1},  // 19: parsed, not a number
        {"AB12345678901234567890", ItemTokenStatus::BadForm, -1}, // 22: too long
    };
    for (const auto& c : cases) {
        auto s = describeItemToken(c.line, std::nullopt);
        EXPECT_EQ(s.price, c.price) << c.line;
        EXPECT_EQ(s.itemIndex, c.index) << c.line;
    }
    EXPECT_EQ(describeItemToken("ABC", {}).message,
              "Sorry, this item number is not in the correct form for the internal database. "
              "Please contact customer service to order it.");
    EXPECT_EQ(describeItemToken("10000-01", {}).message,
              "Sorry, this item is not in the internal database. Please contact customer service "
              "to order it.");
    // 300 units need 300 / 144 packages, rounded up to 3, which is past the break at 2 packages,
    // hence the offer at 168.48.
    auto packaged = describeItemToken("10000-21", 300);
    EXPECT_EQ(packaged.recommendedQuantity, 3);
    EXPECT_EQ(packaged.packageText,
              "Sold in packages of 144. Recommended quantity: 3 packages. (300 units actually "
              "required) Order 2 or more packages at 168.48.");
}
