/*
 * Checks Order's arithmetic, line bookkeeping and notifications, from tax and sub-totals to
 * searching, sorting, repricing and merging. The OrderLines fixture installs the test catalog and
 * attaches one RecordingLink to a new order twice, as its modified link and as an observer, so a
 * test can compare the order's state with the calls it made. Where a single step matters, the test
 * clears the link's record just before it. Item indexes appear as plain numbers: kBeaker is 0,
 * kFrog 1, kPipettes 2, kMicroscope 3 and kBalance 4. Amounts are in cents.
 */
#include "orders/Order.h"

#include "OrdersFixture.h"
#include "orders/CurrentOrder.h"
#include "usage/UsageCounters.h"

#include <gtest/gtest.h>
#include <limits>
#include <numeric>

using namespace kv::orders;
using kv::orders::testing::OrdersFixture;
using kv::orders::testing::RecordingLink;

namespace {

// The largest sub-total an order can hold: 2,147,483,647 cents, which the refusal message writes
// as $21,474,836.47.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class OrderLines : public OrdersFixture {
protected:
    void SetUp() override {
        // The base class installs the catalog that gives lines their item index, so it runs before
        // the order is made.
        OrdersFixture::SetUp();
        order = std::make_unique<Order>();
        order->setModifiedLink(&link);
        order->addObserver(&link);
    }
    std::unique_ptr<Order> order;
    RecordingLink link;
};

} // namespace

// The rate counts thousandths of a percent, so tax is subtotal * rate / 100000: 123450 * 5500 /
// 100000 = 6789.75, rounded to 6790. At rate 1, 49999 gives 0.49999 and rounds to 0, while 50000
// gives exactly 0.5 and rounds to 1. The kMax case needs a 64-bit product, since kMax * 20000 is
// about 4.3 * 10^13. Mode 0 gives no tax although the rate is 5500.
TEST_F(OrderLines, TaxIsRoundedHalfUpWithoutOverflow) {
    struct Case {
        int32_t subtotal;
        uint8_t mode;
        int32_t rate;
        int32_t tax;
    } cases[] = {
        {123450, 1, 5500, 6790}, {49999, 1, 1, 0}, {50000, 1, 1, 1},
        {123450, 0, 5500, 0},    {0, 1, 20000, 0}, {kMax, 1, 20000, 429496729},
        {-123450, 1, 5500, -6790}, // -6,789.75 rounds half up
    };
    for (const auto& c : cases) {
        // One line of quantity 1 makes the unit price the sub-total. The tax is set before the
        // line exists, so taxAmount has to follow the later sub-total.
        Order o;
        o.setTax(c.mode, c.rate);
        ASSERT_TRUE(o.addLine(kBalance, 1, c.subtotal, 0, "", 0));
        EXPECT_EQ(o.taxAmount(), c.tax) << c.subtotal << " at " << c.rate;
    }
}

// The item count is the number of lines, not of units: the two lines added with quantity 0 raise
// it to 3. Tax on 123450 at 5500 is 6790, so the amount with tax is 130240, shown as 1,302.40.
TEST_F(OrderLines, SummaryLineFollowsCountSubtotalAndTax) {
    EXPECT_EQ(order->summaryText(), "You have no items in your order.");
    ASSERT_TRUE(order->addLine(kBeaker, 1, 123450, 0, "", 0));
    EXPECT_EQ(order->summaryText(), "1 item. $1,234.50");
    ASSERT_TRUE(order->addLine(kFrog, 0, 0, 0, "", 0));
    ASSERT_TRUE(order->addLine(kBalance, 0, 0, 0, "", 0));
    order->setTax(1, 5500);
    EXPECT_EQ(order->summaryText(), "3 items. $1,234.50 (1,302.40 w/tax)");
    order->setTax(0, 5500);
    EXPECT_EQ(order->summaryText(), "3 items. $1,234.50");
}

TEST_F(OrderLines, AddingKeepsTotalsOnOrderSetAndViewsInStep) {
    ASSERT_TRUE(order->addLine(kBeaker, 3, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(kMicroscope, 2, 25000, delivery::ShipImmediately, "fragile", 0));
    EXPECT_EQ(order->subtotal(), 3 * 450 + 2 * 25000);
    EXPECT_EQ(order->currentLine(), 1);
    EXPECT_TRUE(order->onOrder().contains(0));
    EXPECT_TRUE(order->onOrder().contains(3));
    EXPECT_EQ(order->onOrder().count(), 2u);
    EXPECT_EQ(order->lineNote(1), "fragile");
    EXPECT_EQ(order->quantityOnOrder(3), 2);
    EXPECT_EQ(order->quantityOnOrder(1), 0);
    // The previous current line is redrawn, then the new row inserted.
    EXPECT_EQ(link.events, (std::vector<std::string>{"inserted 0", "changed 0", "inserted 1"}));
    EXPECT_EQ(link.resultRows, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(link.modified, 2);

    // Moving the current line redraws the old row, the new one and its item's result row.
    link.events.clear();
    link.resultRows.clear();
    order->setCurrentLine(0);
    EXPECT_EQ(link.events, (std::vector<std::string>{"changed 1", "changed 0"}));
    EXPECT_EQ(link.resultRows, (std::vector<int32_t>{0}));

    // An item that is not in the catalog keeps its price but is not on order.
    ASSERT_TRUE(order->addLine(kRetired, 1, 99, 0, "", 0));
    EXPECT_EQ(order->lineItemIndex(2), std::nullopt);
    EXPECT_EQ(order->onOrder().count(), 2u);
}

TEST_F(OrderLines, CapacityGrowsInStepsOfFifty) {
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(order->addLine(kBeaker, 1, 1, 0, "", 0));
    EXPECT_EQ(order->capacity(), 50u);
    // The loop has used up the first 50 places exactly, so this line forces the next step.
    ASSERT_TRUE(order->addLine(kBeaker, 1, 1, 0, "", 0));
    EXPECT_EQ(order->capacity(), 100u);
}

TEST_F(OrderLines, NoRoomPastTheSixteenBitLineCount) {
    // The link would otherwise store event strings and result rows for each of the kMaxLines
    // additions.
    order->removeObserver(&link);
    // Repeated numbers get lines of their own, so one item can fill the order. At quantity 1 and
    // price 1 the sub-total equals the line count, so a refused line that was still added up would
    // show.
    for (uint32_t i = 0; i < kMaxLines; ++i)
        ASSERT_TRUE(order->addLine(kRetired, 1, 1, 0, "", 0));
    const auto refused = order->addLine(kBeaker, 1, 1, 0, "", 0);
    EXPECT_EQ(refused.status, LineResult::Status::NoRoom);
    EXPECT_EQ(refused.message(),
              "Sorry, there is no more room to add additional items to this order.");
    EXPECT_EQ(order->lineCount(), kMaxLines);
    EXPECT_EQ(order->subtotal(), int32_t(kMaxLines));
}

TEST_F(OrderLines, DeletingShiftsLaterLinesUpAndClearsCurrentLine) {
    ASSERT_TRUE(order->addLine(kBeaker, 1, 450, 0, "a", 0));
    ASSERT_TRUE(order->addLine(kFrog, 2, 1200, 0, "b", 0));
    ASSERT_TRUE(order->addLine(kBalance, 3, 8000, 0, "", 0));
    link.events.clear();
    order->deleteLine(0);
    ASSERT_EQ(order->lineCount(), 2);
    EXPECT_EQ(order->line(0).itemNumber, kFrog);
    EXPECT_EQ(order->lineNote(0), "b");
    EXPECT_EQ(order->line(1).itemNumber, kBalance);
    EXPECT_EQ(order->lineItemIndex(1), kv::itemdb::ItemIndex(4));
    EXPECT_EQ(order->currentLine(), kNoLine);
    EXPECT_EQ(order->subtotal(), 2 * 1200 + 3 * 8000);
    EXPECT_FALSE(order->onOrder().contains(0));
    EXPECT_EQ(link.events, (std::vector<std::string>{"deleted 0"}));
    order->deleteLine(7); // no such line
    EXPECT_EQ(order->lineCount(), 2);
}

// The sub-total starts at 3 * 450 + 1200 = 2550, becomes 5700 at quantity 10 and 5200 at price
// 400.
TEST_F(OrderLines, QuantityAndPriceChangesMoveTheSubtotal) {
    ASSERT_TRUE(order->addLine(kBeaker, 3, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(kFrog, 1, 1200, 0, "", 0));
    link.modified = 0;
    ASSERT_TRUE(order->setQuantity(0, 10));
    ASSERT_TRUE(order->setUnitPrice(0, 400));
    EXPECT_EQ(order->subtotal(), 10 * 400 + 1200);
    // Unchanged values still mark the order modified.
    ASSERT_TRUE(order->setQuantity(0, 10));
    EXPECT_EQ(link.modified, 3);
}

TEST_F(OrderLines, AmountsBeyond32BitsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(order->addLine(kBeaker, 1, kMax - 1000, 0, "", 0));
    ASSERT_TRUE(order->addLine(kFrog, 1, 500, 0, "", 0));
    const int32_t before = order->subtotal();
    link.modified = 0;

    const LineResult results[] = {
        order->addLine(kBalance, 1, 501, 0, "", 0),        // sub-total would pass 2^31
        order->addLine(kBalance, 70000, 70000, 0, "", 0),  // the line itself would
        order->addLine(kBalance, -70000, 70000, 0, "", 0), // and below -2^31
        order->setQuantity(1, 3),                          // 1500 more cents
        order->setUnitPrice(1, 1501),
        order->setQuantity(0, 2),
    };
    for (const auto& r : results) {
        EXPECT_EQ(r.status, LineResult::Status::TooLarge);
        EXPECT_NE(r.message().find("$21,474,836.47"), std::string::npos);
    }
    EXPECT_EQ(order->lineCount(), 2);
    EXPECT_EQ(order->subtotal(), before);
    EXPECT_EQ(order->line(1).quantity, 1);
    EXPECT_EQ(order->line(1).unitPrice, 500);
    EXPECT_EQ(link.modified, 0);
    // Exactly at the limit is fine.
    EXPECT_TRUE(order->setUnitPrice(1, 1000));
    EXPECT_EQ(order->subtotal(), kMax);
    // A larger quantity fits at a lower price when both change together.
    EXPECT_FALSE(order->setQuantity(1, 4));
    // Both values have to be checked as one change: 4 * 1000 passes the limit, while 4 * 250 is
    // again 1000 and leaves the total at kMax.
    EXPECT_TRUE(order->setQuantityAndPrice(1, 4, 250));
    EXPECT_EQ(order->subtotal(), kMax);
}

// Text setters skip the modified mark when nothing changes, unlike setQuantity, which marks the
// order even for an equal value. Empty text and no text count as the same, so "" on a line without
// a note is no change, and "" over "keep cold" removes the note.
TEST_F(OrderLines, TextReplacementIgnoresEqualTextsAndStoresEmptyAsNone) {
    ASSERT_TRUE(order->addLine(kBeaker, 1, 450, 0, "", 0));
    EXPECT_EQ(order->lineNote(0), std::nullopt);
    link.modified = 0;
    order->setLineNote(0, "");
    EXPECT_EQ(link.modified, 0);
    order->setLineNote(0, "keep cold");
    order->setLineNote(0, "keep cold");
    EXPECT_EQ(link.modified, 1);
    order->setLineNote(0, "");
    EXPECT_EQ(order->lineNote(0), std::nullopt);
    EXPECT_EQ(link.modified, 2);

    order->setOrderText(OrderText::Notes, "Deliver to room 12");
    order->setOrderText(OrderText::Notes, "Deliver to room 12");
    order->setOrderText(OrderText::Description, "");
    // Two marks come from the line note and one from the first Notes call; the repeated text and
    // the empty Description add none.
    EXPECT_EQ(link.modified, 3);
    EXPECT_EQ(order->orderText(OrderText::Notes), "Deliver to room 12");
    EXPECT_EQ(order->orderText(OrderText::Description), std::nullopt);

    link.modified = 0;
    order->setTax(1, 0); // the new order's own values
    EXPECT_EQ(link.modified, 0);
}

// The hint is both input and output: a find writes the line it found there, and a miss leaves it
// as it was.
TEST_F(OrderLines, FindsUseTheHintThenScan) {
    ASSERT_TRUE(order->addLine(kBeaker, 1, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(kFrog, 1, 1200, 0, "", 0));
    ASSERT_TRUE(order->addLine(kBalance, 1, 8000, 0, "", 0));
    uint16_t hint = 0;
    EXPECT_EQ(order->findLineOfNumber(kBalance, hint), uint16_t(2));
    EXPECT_EQ(hint, 2);
    // This takes an item index, where findLineOfNumber takes an item number, but both can share
    // one hint.
    EXPECT_EQ(order->findLineOfItem(4, hint), uint16_t(2));
    // A hint past the last line must not be used as an index; the search falls back to scanning
    // and corrects it to 1.
    hint = 60000;
    EXPECT_EQ(order->findLineOfItem(1, hint), uint16_t(1));
    EXPECT_EQ(hint, 1);
    EXPECT_EQ(order->findLineOfNumber(kMicroscope, hint), std::nullopt);
    EXPECT_EQ(hint, 1);
}

TEST_F(OrderLines, RepriceDropsItemsThatLeftTheCatalog) {
    ASSERT_TRUE(order->addLine(kBeaker, 12, 999, 0, "first", 0));
    ASSERT_TRUE(order->addLine(kRetired, 1, 5000, 0, "gone", 0));
    ASSERT_TRUE(order->addLine(kPipettes, 2, 1, 0, "third", 0));
    const auto dropped = order->reprice();
    // Cleared so that the events checked next come from rebuildItemIndexes alone.
    link.events.clear();
    link.resultRows.clear();
    order->rebuildItemIndexes(); // as a load ends: every row and every result row redrawn
    EXPECT_EQ(link.events, std::vector<std::string>{"reset"});
    EXPECT_EQ(link.resultRows, std::vector<int32_t>{-1});
    EXPECT_EQ(dropped, (std::vector<kv::itemdb::ItemNumber>{kRetired}));
    ASSERT_EQ(order->lineCount(), 2);
    EXPECT_EQ(order->line(0).unitPrice, 400);  // the discount applies from 10
    EXPECT_EQ(order->line(1).unitPrice, 1200); // a package of 12
    EXPECT_EQ(order->lineNote(1), "third");
    EXPECT_EQ(order->subtotal(), 12 * 400 + 2 * 1200);
    EXPECT_EQ(order->onOrder().count(), 2u);
}

// Dropped and unchanged lines are missing from changes.lines, but the dropped one still counts in
// the old sub-total: 22388 before, 10800 after. That gap of -11588 is -7188 for the beakers, +600
// for the frogs and -5000 for the retired item, so the listed differences need not add up to it.
TEST_F(OrderLines, RepriceTellsTheLinesWhosePriceMovedAndBothSubtotals) {
    ASSERT_TRUE(order->addLine(kBeaker, 12, 999, 0, "", 0));   // becomes 400
    ASSERT_TRUE(order->addLine(kRetired, 1, 5000, 0, "", 0));  // dropped
    ASSERT_TRUE(order->addLine(kPipettes, 2, 1200, 0, "", 0)); // already current
    ASSERT_TRUE(order->addLine(kFrog, 3, 1000, 0, "", 0));     // becomes 1200
    kv::orders::PriceChanges changes;
    order->reprice(&changes);
    EXPECT_EQ(changes.lines, (std::vector<kv::orders::PriceChange>{{kBeaker, 12, 999, 400},
                                                                   {kFrog, 3, 1000, 1200}}));
    EXPECT_EQ(changes.lines[0].difference(), 12 * (400 - 999));
    EXPECT_EQ(changes.oldSubtotal, 12 * 999 + 5000 + 2 * 1200 + 3 * 1000);
    EXPECT_EQ(changes.newSubtotal, order->subtotal());
    EXPECT_EQ(changes.newSubtotal, 12 * 400 + 2 * 1200 + 3 * 1200);
}

// The beakers alone would fit at their new price, but with the frogs the total would be
// 3,200,000,000. Neither line changes, so a partly repriced order cannot result here.
TEST_F(OrderLines, RepriceThatWouldPassThirtyTwoBitsKeepsTheOldPrices) {
    ASSERT_TRUE(order->addLine(kBeaker, 5000000, 1, 0, "", 0)); // 400 each: 2,000,000,000
    ASSERT_TRUE(order->addLine(kFrog, 1000000, 1, 0, "", 0));   // 1200 each: 1,200,000,000
    kv::orders::PriceChanges changes;
    EXPECT_TRUE(order->reprice(&changes).empty());
    EXPECT_TRUE(changes.lines.empty()); // the prices it kept are no change
    EXPECT_EQ(order->line(0).unitPrice, 1);
    EXPECT_EQ(order->line(1).unitPrice, 1);
    EXPECT_EQ(order->subtotal(), 6000000);
}

// An entry whose number is already on the order adds its quantity there; another becomes a new
// line, which later entries of the same call can add to. So kFrog ends at 2 + 1 = 3, at the price
// 1111 of its first entry.
TEST_F(OrderLines, MergeAddsQuantitiesAtTheExistingPrice) {
    ASSERT_TRUE(order->addLine(kBeaker, 4, 450, delivery::HoldUntilNotice, "", 0));
    OrderLine sameItem{kBeaker, lineflag::HasNote, 6, 0, 400};
    OrderLine newItem{kFrog, lineflag::HasNote | lineflag::FromRecommended, 2, 20270105, 1111};
    OrderLine again{kFrog, 0, 1, 0, 1};
    // Runs parallel to the merged lines: entry i is the note of line i, and nullopt means it
    // brings none.
    const std::vector<std::optional<std::string>> notes = {"from merge", "live", std::nullopt};
    link.modified = 0;
    ASSERT_TRUE(order->mergeLines(std::vector<OrderLine>{sameItem, newItem, again}, notes));

    ASSERT_EQ(order->lineCount(), 2);
    // 10 reaches the discount quantity, yet the price stays.
    EXPECT_EQ(order->line(0), (OrderLine{kBeaker, 0, 10, delivery::HoldUntilNotice, 450}));
    EXPECT_EQ(order->lineNote(0), "from merge");
    EXPECT_EQ(order->line(1).quantity, 3);
    EXPECT_EQ(order->line(1).delivery, 20270105);
    EXPECT_EQ(order->line(1).unitPrice, 1111);
    EXPECT_EQ(order->line(1).lineFlags, newItem.lineFlags);
    EXPECT_EQ(order->lineNote(1), "live");
    EXPECT_EQ(order->subtotal(), 10 * 450 + 3 * 1111);
    EXPECT_TRUE(order->onOrder().contains(1));
    // One mark for the whole merge, not one for each entry.
    EXPECT_EQ(link.modified, 1);

    // An existing note is kept.
    ASSERT_TRUE(order->mergeLines(std::vector<OrderLine>{sameItem},
                                  std::vector<std::optional<std::string>>{"other"}));
    EXPECT_EQ(order->lineNote(0), "from merge");
}

TEST_F(OrderLines, MergeIsAllOrNothing) {
    ASSERT_TRUE(order->addLine(kBeaker, 4, 450, 0, "", 0));
    // kMax / 450 is 4772185, and 4772189 beakers at the existing 450 come to 2,147,485,050, which
    // is 1403 above kMax. The frog before it would fit, yet it must not stay on the order either.
    const std::vector<OrderLine> overflowing = {
        {kFrog, 0, 1, 0, 100},
        {kBeaker, 0, kMax / 450, 0, 1}, // 4 + that many at 450 leaves 32 bits
    };
    auto result = order->mergeLines(overflowing, {});
    EXPECT_EQ(result.status, LineResult::Status::TooLarge);
    EXPECT_EQ(order->lineCount(), 1);
    EXPECT_EQ(order->line(0).quantity, 4);
    EXPECT_EQ(order->subtotal(), 1800);

    // Zero amounts keep TooLarge out of play, and distinct numbers stop the entries from merging
    // into one another. With the beaker already there, kMaxLines new lines are one too many.
    std::vector<OrderLine> many(kMaxLines, OrderLine{kRetired, 0, 0, 0, 0});
    for (size_t i = 0; i < many.size(); ++i)
        many[i].itemNumber = static_cast<uint32_t>(2000000 + i);
    result = order->mergeLines(many, {});
    EXPECT_EQ(result.status, LineResult::Status::NoRoom);
    EXPECT_EQ(order->lineCount(), 1);
}

TEST_F(OrderLines, SortCodesOrderLinesForDisplay) {
    // line: item, quantity, unit price -> extended
    ASSERT_TRUE(order->addLine(kMicroscope, 1, 25000, 0, "", 0)); // 0: 25000
    ASSERT_TRUE(order->addLine(kBeaker, 5, 450, 0, "", 0));       // 1: 2250
    ASSERT_TRUE(order->addLine(kPipettes, 2, 1200, 0, "", 0));    // 2: 2400
    ASSERT_TRUE(order->addLine(kFrog, 5, 1200, 0, "", 0));        // 3: 6000
    struct Case {
        int code;
        std::vector<uint16_t> expected;
    } cases[] = {
        {1, {0, 1, 2, 3}}, {-1, {3, 2, 1, 0}}, {2, {1, 3, 2, 0}},  {-2, {0, 2, 3, 1}},
        {3, {1, 3, 0, 2}}, {4, {0, 2, 1, 3}},  {-4, {3, 1, 2, 0}}, {5, {0, 1, 3, 2}},
        {6, {1, 2, 3, 0}}, {7, {1, 2, 3, 0}},  {-7, {0, 3, 2, 1}}, {0, {2, 0, 3, 1}},
        {8, {2, 0, 3, 1}},
    };
    for (const auto& c : cases) {
        // Starts with 3 ahead of 1, so that ties settled by line number can be told from ties left
        // in the order they came.
        std::vector<uint16_t> lines = {2, 0, 3, 1};
        order->sortLineIndexes(lines, c.code);
        EXPECT_EQ(lines, c.expected) << "code " << c.code;
    }
}

// countUse adds to whichever order is current, so the second call, with none set, must leave this
// counter at 1.
TEST_F(OrderLines, CurrentOrderCarriesItsUsageCounters) {
    setCurrentOrder(order.get());
    kv::usage::countUse(kv::usage::word::QuickAdd);
    EXPECT_EQ(order->usage().words[kv::usage::word::QuickAdd], 1u);
    // Also takes the raw pointer back before the fixture destroys the order.
    setCurrentOrder(nullptr);
    kv::usage::countUse(kv::usage::word::QuickAdd);
    EXPECT_EQ(order->usage().words[kv::usage::word::QuickAdd], 1u);
}
