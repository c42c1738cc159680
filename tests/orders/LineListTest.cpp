// Pasted and imported lists of lines: every separator, the heading row,
// each item-number form, each kind of bad row, and adding all or nothing.
#include "orders/LineList.h"

#include "OrdersFixture.h"

using namespace kv::orders;
using Status = ListLine::Status;

namespace {

class LineLists : public kv::orders::testing::OrdersFixture {
protected:
    static constexpr kv::itemdb::ItemNumber kOld = 1000600; // discontinued
    // The extra item is added before the base SetUp runs, so that it is part of the catalog
    // prepared there. The order is made last, once the base is ready.
    void SetUp() override {
        catalog.items.push_back({});
        catalog.items.back().spec.number = kOld;
        catalog.items.back().spec.price = 300;
        catalog.items.back().spec.status = 1;
        catalog.items.back().description = "Beaker";
        OrdersFixture::SetUp();
        orderPtr = std::make_unique<Order>();
    }
    std::unique_ptr<Order> orderPtr;
    Order& order() { return *orderPtr; }
};

// What one row must give. Where no number could be read it is 0, and the quantity counts just for
// valid rows.
struct Expected {
    // Counted from 1 in the source text, with heading and blank rows included: after two blank
    // rows the second item of the "spaces" case is in row 4.
    size_t row;
    Status status;
    kv::itemdb::ItemNumber number;
    int32_t quantity;
};

} // namespace

// Without a heading the columns go by position, number first and quantity second. That is why the
// row with a description in between is a bad quantity, while the "Catalog #" heading lets the same
// kind of column be passed over.
TEST_F(LineLists, RowsAreReadInEveryFormTheyArrive) {
    struct Case {
        const char* name;
        const char* text;
        bool heading;
        std::vector<Expected> rows;
    } cases[] = {
        {"tabs, as a spreadsheet copies them",
         "10001\t3\n10004-00\t1\n",
         false,
         {{1, Status::Add, kBeaker, 3}, {2, Status::Add, kMicroscope, 1}}},
        {"commas and a heading", "Item,Qty\r\n1000100,3\r\n", true, {{2, Status::Add, kBeaker, 3}}},
        {"semicolons, quoted fields",
         "\"10001-00\";\"12\"\n",
         false,
         {{1, Status::Add, kBeaker, 12}}},
        {"spaces, blank rows skipped",
         "  10001   3  \n\n   \n10005 2",
         false,
         {{1, Status::Add, kBeaker, 3}, {4, Status::Add, kBalance, 2}}},
        {"the heading names the columns",
         "Description\tQty\tCatalog #\nBalance\t2\t10005\n",
         true,
         {{2, Status::Add, kBalance, 2}}},
        {"a description column with commas, quoted",
         "10004,\"Microscope, student\",1",
         false,
         {{1, Status::BadQuantity, kMicroscope, 0}}},
        {"bad rows of every kind",
         "1234\t1\n99999\t1\n09000\t1\n10006\t1\n10001\n10001\t0\n10001\t10000\n10001\tx3\n",
         false,
         {{1, Status::BadNumber, 0, 0},
          {2, Status::UnknownItem, 9999900, 0},
          {3, Status::UnknownItem, kRetired, 0},
          {4, Status::Discontinued, kOld, 0},
          {5, Status::NoQuantity, kBeaker, 0},
          {6, Status::BadQuantity, kBeaker, 0},
          {7, Status::BadQuantity, kBeaker, 0},
          {8, Status::BadQuantity, kBeaker, 0}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "10001,3\n",
         false,
         {{1, Status::Add, kBeaker, 3}}},
        {"the same item twice adds up",
         "10001,2\n10001,5\n",
         false,
         {{1, Status::Add, kBeaker, 2}, {2, Status::AddUp, kBeaker, 5}}},
    };
    // "Unicode text" as a spreadsheet saves it: UTF-16 with its mark.
    const std::string utf16("\xFF\xFEI\0t\0e\0m\0\t\0Q\0t\0y\0\r\0\n\0"
                            "1\0"
                            "0\0"
                            "0\0"
                            "0\0"
                            "5\0\t\0"
                            "2\0\r\0\n\0",
                            40);
    // The text is built with its length, 2 bytes of mark and 19 characters of 2 bytes, 40 in all;
    // without it the string would end at the first zero byte. Its digits stand in separate
    // literals because a digit after \0 would be read as part of the escape.
    const LineListPreview wide = previewLineList(utf16, order());
    ASSERT_EQ(wide.lines.size(), 1u);
    EXPECT_EQ(wide.lines[0].number, kBalance);
    EXPECT_EQ(wide.lines[0].quantity, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one order, which stays empty because a preview adds nothing. The AddUp
        // in the last case therefore comes from the earlier row of the same list.
        const LineListPreview p = previewLineList(c.text, order());
        EXPECT_EQ(p.heading.has_value(), c.heading);
        // Stops the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(p.lines.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(p.lines[i].text);
            EXPECT_EQ(p.lines[i].row, c.rows[i].row);
            EXPECT_EQ(p.lines[i].status, c.rows[i].status);
            EXPECT_EQ(p.lines[i].number, c.rows[i].number);
            if (p.lines[i].valid()) {
                EXPECT_EQ(p.lines[i].quantity, c.rows[i].quantity);
            }
            // A row has a problem text exactly when it is not valid.
            EXPECT_EQ(p.lines[i].valid(), p.lines[i].problem().empty());
        }
    }
}

TEST_F(LineLists, ThePreviewShowsTheLinesAsTheyWillBe) {
    // Puts the balance on the order first, so that its row in the list is an AddUp with 1 on order
    // before.
    ASSERT_TRUE(order().addLine(kBalance, 1, 8000, 0, "", 0));
    const LineListPreview p =
        previewLineList("10001\t8\n10003\t2\n10002\t1\n10005\t2\n09000\t1", order());
    ASSERT_EQ(p.lines.size(), 5u);
    const ListLine& beaker = p.lines[0];
    EXPECT_EQ(beaker.description, "Beaker Glass");
    EXPECT_EQ(beaker.unitPrice, 450);
    // 8 * 450 = 3600, still at the full price: the preview offers the break but does not apply it.
    EXPECT_EQ(beaker.extendedPrice, 3600);
    ASSERT_TRUE(beaker.discountOffer); // 8 is close to the break at 10
    EXPECT_EQ(beaker.discountFrom, 10);
    EXPECT_EQ(beaker.discountUnitPrice, 400);
    EXPECT_EQ(p.lines[1].unitsPerPackage, 12);
    EXPECT_EQ(p.lines[1].unitPrice, 1200); // per package
    EXPECT_TRUE(p.lines[2].liveMaterial);
    EXPECT_TRUE(p.anyLiveMaterial());
    EXPECT_EQ(p.lines[3].status, Status::AddUp);
    EXPECT_EQ(p.lines[3].onOrderBefore, 1);
    EXPECT_EQ(p.lines[4].problem(), "No longer sold: Retired balance");
    // Five rows less the retired balance; the AddUp row counts as valid.
    EXPECT_EQ(p.validCount(), 4u);
    EXPECT_EQ(order().lineCount(), 1); // a preview changes nothing
}

TEST_F(LineLists, AddingTakesEveryValidRowInOneStep) {
    ASSERT_TRUE(order().addLine(kBalance, 1, 8000, 0, "", 0));
    kv::orders::testing::RecordingLink link;
    order().setModifiedLink(&link);
    const LineListPreview p =
        previewLineList("10001\t8\nnonsense\t1\n10002\t1\n10005\t2\n10001\t1\n", order());
    // The first option adds rows to lines already there and the second raises a quantity near a
    // break to it. The third is the delivery given to the new lines.
    ASSERT_TRUE(addLineList(order(), p, {true, true, delivery::HoldUntilNotice}));
    // The balance that was there, the beaker and the frog: the nonsense row is skipped and both
    // beaker rows share one line.
    ASSERT_EQ(order().lineCount(), 3);
    EXPECT_EQ(order().line(0).quantity, 3); // 1 + 2 at the line's price
    EXPECT_EQ(order().line(0).unitPrice, 8000);
    EXPECT_EQ(order().line(1).itemNumber, kBeaker);
    EXPECT_EQ(order().line(1).quantity, 11); // raised to the break, then one more
    EXPECT_EQ(order().line(1).unitPrice, 400);
    EXPECT_EQ(order().line(2).delivery, delivery::HoldUntilNotice);
    EXPECT_EQ(order().subtotal(), 3 * 8000 + 11 * 400 + 1200);
    // The preview tells the raised quantity the last row is added to.
    EXPECT_EQ(quantityBefore(p, p.lines[4], {true, true, 0}), 10);
    // With raising switched off, the first beaker row leaves its plain 8 instead of 10.
    EXPECT_EQ(quantityBefore(p, p.lines[4], {true, false, 0}), 8);
    // Four rows went in, but the order reports one change.
    EXPECT_EQ(link.modified, 1);

    // Without adding up, rows of items on the order are left out.
    Order other;
    ASSERT_TRUE(other.addLine(kBalance, 1, 8000, 0, "", 0));
    ASSERT_TRUE(addLineList(other, previewLineList("10005 2\n10004 1", other), {false, false, 0}));
    // The microscope is new and is added; the balance row is dropped, so that line keeps its
    // quantity of 1.
    EXPECT_EQ(other.lineCount(), 2);
    EXPECT_EQ(other.line(0).quantity, 1);
}

TEST_F(LineLists, AListThatWouldNotFitChangesNothing) {
    // The order stands near the largest sub-total; the second row passes it.
    ASSERT_TRUE(order().addLine(kBalance, 1, 2'000'000'000, 0, "", 0));
    const LineListPreview p = previewLineList("10001 5\n10004 9999\n", order());
    // Both rows are valid by themselves. The limit on the sub-total shows when they are added.
    ASSERT_EQ(p.validCount(), 2u);
    const LineResult r = addLineList(order(), p, {});
    EXPECT_EQ(r.status, LineResult::Status::TooLarge);
    // The first row would have fitted, yet it is not kept either.
    EXPECT_EQ(order().lineCount(), 1);
    EXPECT_EQ(order().subtotal(), 2'000'000'000);
}
