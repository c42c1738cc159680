// The batch checks of one order against the catalog: each kind of finding,
// and when a stamp is judged at all.
#include "orders/OrderBatch.h"
#include "orders/OrderFile.h"

#include "OrdersFixture.h"

using namespace kv::orders;
using Kind = BatchFinding::Kind;

namespace {

class BatchChecks : public kv::orders::testing::OrdersFixture {
protected:
    static constexpr kv::itemdb::ItemNumber kStopped = 1000600; // in the catalog, status discontinued
    void SetUp() override {
        catalog.items.push_back({});
        catalog.items.back().spec.number = kStopped;
        catalog.items.back().spec.price = 300;
        catalog.items.back().spec.status = 1;
        catalog.items.back().description = "Beaker";
        OrdersFixture::SetUp();
    }
};

} // namespace

TEST_F(BatchChecks, EachLineIsJudgedAgainstTheCatalog) {
    Order order;
    ASSERT_TRUE(order.addLine(kBeaker, 12, 400, 0, "", 0));  // the discount price: fine
    ASSERT_TRUE(order.addLine(kFrog, 1, 1100, 0, "", 0));    // catalog 12.00
    ASSERT_TRUE(order.addLine(kRetired, 1, 100, 0, "", 0));  // described, no longer sold
    ASSERT_TRUE(order.addLine(1234500, 1, 100, 0, "", 0));   // never in the catalog
    ASSERT_TRUE(order.addLine(kStopped, 1, 300, 0, "", 0));  // marked discontinued
    ASSERT_TRUE(order.addLine(kBeaker, 2, 400, 0, "", 0));   // again, and at 4.00 below 10
    order.rebuildItemIndexes();
    const auto findings = checkOrder(order, kCurrentVersion, 0, {0x4B560001, true});
    const std::vector<BatchFinding> expected = {
        {Kind::PriceDrift, 1, 1200},       {Kind::DiscontinuedItem, 2}, {Kind::UnknownItem, 3},
        {Kind::DiscontinuedItem, 4},       {Kind::PriceDrift, 5, 450},
        {Kind::DuplicateItem, 5, 0, 0},
    };
    EXPECT_EQ(findings, expected);
    EXPECT_EQ(findings[0].text(), "price drift: catalog 12.00");
    EXPECT_EQ(findings[5].text(), "duplicate of line 1");
}

TEST_F(BatchChecks, AnotherStampIsFoundOnlyWhereBothSidesHaveOne) {
    Order order;
    ASSERT_TRUE(order.addLine(kBeaker, 1, 450, 0, "", 0));
    order.rebuildItemIndexes();
    struct Case {
        int version;
        uint32_t stamp;
        kv::bookmarks::CatalogState catalog;
        bool found;
    } cases[] = {
        {kCurrentVersion, 77, {0x4B560001, true}, true},
        {kCurrentVersion, 0x4B560001, {0x4B560001, true}, false},
        {kCurrentVersion, 0, {0x4B560001, true}, false}, // saved without a catalog
        {kCurrentVersion, 77, {0x4B560001, false}, false}, // no catalog here
        {19990, 77, {0x4B560001, true}, false},            // no stamps yet in that version
    };
    for (const Case& c : cases) {
        const auto findings = checkOrder(order, c.version, c.stamp, c.catalog);
        EXPECT_EQ(!findings.empty(), c.found) << c.version << " " << c.stamp;
        if (c.found) {
            EXPECT_EQ(findings[0].text(), "catalog stamp 77");
        }
    }
}
