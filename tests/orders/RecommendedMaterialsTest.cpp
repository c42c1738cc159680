/*
 * Checks how recommended items become proposed quantities in a dialog and then lines of an order.
 * Each test builds a recommendation group, opens the dialog on an order that may already hold some
 * of the items, and reads rows, clicks or the resulting order. The consumable flag decides the
 * arithmetic: consumables are added to what is on order, while other items are only topped up to
 * the recommended amount. The dialog is driven through its methods, and messages to the user are
 * read back from the scripted UI.
 */
#include "ItemEntryFixture.h"
#include "orders/RecommendedMaterialsDialog.h"

#include <gtest/gtest.h>

using namespace kv::orders;
using kv::orders::testing::ItemEntryFixture;

namespace {

class RecommendedMaterialsTest : public ItemEntryFixture {
protected:
    // Callers pass item numbers, but the group stores what indexOf returns for them. The order of
    // the pairs matters, because the tests address dialog rows by the same position. The
    // genericWording flag keeps its default.
    kv::itemdb::RecommendedMaterials
    group(std::vector<std::pair<kv::itemdb::ItemNumber, int32_t>> items, bool consumable) {
        kv::itemdb::RecommendedMaterials m;
        for (auto [number, quantity] : items)
            m.items.push_back({indexOf(number), quantity});
        m.consumable = consumable;
        return m;
    }
};

} // namespace

TEST_F(RecommendedMaterialsTest, ProposedQuantities) {
    struct Case {
        bool consumable;
        int32_t onOrder; // 0: no line
        int32_t recommended;
        int32_t proposed;
    };
    // Consumable rows propose the sum, so 2 on order and 3 recommended give 5. Other rows propose
    // the larger value, so 5 and 3 stay at 5, while 1 and 4 give 4. The result is capped at 99999,
    // as with 20 + 99990 = 100010, unless more is already on order.
    for (const Case& c : std::vector<Case>{{true, 2, 3, 5},
                                           {false, 5, 3, 5},
                                           {false, 1, 4, 4},
                                           {true, 0, 3, 3},
                                           {true, 20, 99990, 99999},
                                           {false, 0, 120000, 99999},
                                           // More than the cap already on order (merged
                                           // orders): never proposed below it.
                                           {false, 150000, 3, 150000},
                                           {true, 150000, 3, 150000}}) {
        // A new order for each case keeps the line of one case from counting as on order in the
        // next.
        Order o;
        if (c.onOrder) {
            ASSERT_TRUE(o.addLine(kBeaker, c.onOrder, 450, 0, "", 0));
        }
        RecommendedMaterialsDialog d(o, group({{kBeaker, c.recommended}}, c.consumable));
        ASSERT_EQ(d.rowCount(), 1u);
        EXPECT_EQ(d.row(0).oldQuantity, c.onOrder);
        EXPECT_EQ(d.row(0).newQuantity, c.proposed) << c.onOrder << "+" << c.recommended;
        EXPECT_TRUE(d.row(0).selected);
        // For the cases with 150000 on order this means that the upper limit of accepted input
        // rises above 99999 too; otherwise the dialog would refuse its own proposal.
        EXPECT_TRUE(d.setNewQuantity(0, std::to_string(c.proposed))) << "the dialog takes it back";
    }
}

TEST_F(RecommendedMaterialsTest, ExplanationFollowsTheFlags) {
    auto m = group({{kBeaker, 1}}, false);
    EXPECT_NE(
        std::string(RecommendedMaterialsDialog(*order, m).explanation()).find("\"non-consumable\""),
        std::string::npos);
    m.consumable = true;
    // The quotes are part of the search: without them "consumable" would also be found inside
    // "non-consumable", and the check could pass on the wrong text.
    EXPECT_NE(
        std::string(RecommendedMaterialsDialog(*order, m).explanation()).find("\"consumable\""),
        std::string::npos);
    // The consumable flag is still set here, so this also shows that generic wording takes
    // precedence over the consumable text.
    m.genericWording = true;
    EXPECT_EQ(
        std::string(RecommendedMaterialsDialog(*order, m).explanation()),
        "You have chosen to add the following items to your order. The quantity needed for this "
        "RML will be added to any existing quantity on order. Please review these items before "
        "ordering.");
}

TEST_F(RecommendedMaterialsTest, RowsClicksAndQuantityDialog) {
    // A quantity above a thousand makes the digit grouping visible, and 1200 + 3 gives the 1,203
    // expected below.
    ASSERT_TRUE(order->addLine(kBeaker, 1200, 400, 0, "", 0));
    RecommendedMaterialsDialog d(*order, group({{kBeaker, 3}, {kFrog, 2}}, true));
    auto text = d.rowText(0);
    EXPECT_EQ(text.itemNumber, "20001-00");
    EXPECT_EQ(text.oldQuantity, "1,200");
    EXPECT_EQ(text.newQuantity, "1,203");
    EXPECT_EQ(text.description, "Beaker Glass Griffin");
    EXPECT_EQ(d.rowText(1).description, "Frog Live Leopard") << "empty lines are left out";

    // The second argument is the horizontal position in the row: 180 hits the quantity and 21 the
    // selection mark. Rows start out selected, so the first click may edit, and the toggle then
    // switches row 1 off.
    EXPECT_EQ(d.click(1, 180), RecommendedMaterialsDialog::Click::EditQuantity);
    EXPECT_EQ(d.click(1, 21), RecommendedMaterialsDialog::Click::ToggleSelection);
    EXPECT_EQ(d.rowText(1).newQuantity, "no chg");
    EXPECT_EQ(d.click(1, 180), RecommendedMaterialsDialog::Click::Nothing)
        << "only on a selected row";
    // Row 0 is still selected at this point, so the click does nothing because of its position,
    // not because of the selection.
    EXPECT_EQ(d.click(0, 100), RecommendedMaterialsDialog::Click::Nothing);
    d.selectAll();
    EXPECT_TRUE(d.row(1).selected);
    d.deselectAll();
    EXPECT_FALSE(d.row(0).selected);

    // The lower limit is the quantity already on order, so the dialog can reduce its proposal from
    // 1203 to 1200 but not go below the existing line. Row 0 was just deselected, which does not
    // stop its quantity from being set.
    EXPECT_FALSE(d.setNewQuantity(0, "1199"));
    EXPECT_EQ(ui.lastText(), "Please enter an integer between 1200 and 99999.");
    EXPECT_TRUE(d.setNewQuantity(0, "1200"));
    EXPECT_EQ(d.row(0).newQuantity, 1200);
}

TEST_F(RecommendedMaterialsTest, AddToOrderChangesSelectedRowsOnly) {
    ASSERT_TRUE(order->addLine(kBeaker, 1, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(kPipettes, 5, 1200, 0, "", 0));
    // Not consumable, so the larger value counts: the beaker goes from 1 to 12, the pipettes stay
    // at 5 because only 3 are recommended, and the frog starts a new line with 2.
    RecommendedMaterialsDialog d(
        *order, group({{kBeaker, 12}, {kPipettes, 3}, {kFrog, 2}, {kOld, 1}}, false));
    d.click(3, 5); // the old item is left alone
    d.addToOrder();
    EXPECT_TRUE(ui.shown.empty());
    // Two existing lines plus the frog; the deselected old item adds none. Existing lines keep
    // their positions and the new one goes to the end.
    ASSERT_EQ(order->lineCount(), 3);
    EXPECT_EQ(order->line(0).quantity, 12);
    EXPECT_EQ(order->line(0).unitPrice, 400) << "re-priced at the break";
    EXPECT_EQ(order->line(1).quantity, 5) << "no change: skipped";
    EXPECT_EQ(order->line(2).itemNumber, kFrog);
    EXPECT_EQ(order->line(2).quantity, 2);
    EXPECT_EQ(order->line(2).delivery, 0) << "no delivery choice, even for live material";
    // Compares the whole flag value, so any additional flag on the new line would fail the test.
    EXPECT_EQ(order->line(2).lineFlags, lineflag::FromRecommended);
}

TEST_F(RecommendedMaterialsTest, NoOrderIsSaidInsteadOfTheDialog) {
    bool ran = false;
    // The callback takes the place of showing the dialog. With a null order it must not be called
    // at all, and the user gets a message instead.
    addFromRml(nullptr, group({{kBeaker, 1}}, true),
               [&](RecommendedMaterialsDialog&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(ui.lastText(), "You do not have an open order to which the items can be added");
    // With an order present, the callback receives the dialog built for it and confirms by calling
    // addToOrder, which leads to the single line checked below.
    addFromRml(order.get(), group({{kBeaker, 1}}, true), [&](RecommendedMaterialsDialog& d) {
        ran = true;
        d.addToOrder();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(order->lineCount(), 1);
}
