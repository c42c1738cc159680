/*
 * Exercises the fixed-size order information block, the number parser and the pages that edit the
 * block, from ship-to and bill-to through tax, card and notes to the message band. Page tests
 * share one current order: a page loads its controls from it, edits write back to it, and the
 * checks read either the order or the page's problem text. Because the pages meet in that order, a
 * value typed on one can raise or clear a problem on another. Files, date and settings come from
 * fixtures and a fake host, so results don't depend on the machine.
 */
#include "orders/OrderInfo.h"

#include "OrdersFixture.h"
#include "orders/CurrentOrder.h"
#include "orders/OrderInfoHost.h"

#include <gtest/gtest.h>

using namespace kv::orders;
using kv::orders::testing::OrdersFixture;
using kv::orders::testing::RecordingLink;
using F = OrderInfo::Field;

namespace {

std::string fixture(const std::string& name) {
    return std::string(KV_FIXTURES_DIR) + "/orders/" + name;
}

// Gives a test a fresh order that is registered as the current one, since the pages are handed no
// order of their own. The link counts modified notifications, which lets tests tell a real change
// from a store that changed nothing.
class InfoPages : public OrdersFixture {
protected:
    void SetUp() override {
        OrdersFixture::SetUp();
        order = std::make_unique<Order>();
        order->setModifiedLink(&link);
        setCurrentOrder(order.get());
    }
    // Unregisters the order while it is still alive: the unique_ptr frees it later, when the
    // fixture object is destroyed, so the global pointer must be cleared before that.
    void TearDown() override { setCurrentOrder(nullptr); }

    std::unique_ptr<Order> order;
    RecordingLink link;
};

} // namespace

// The result is the number scaled by ten to the given decimals, so "5.5" with 3 decimals gives
// 5500. Both limits are inclusive: "20" gives 20000 and passes, while "20.001" would be 20001 and
// fails. Surplus decimals are refused, not rounded. Leading blanks are accepted but trailing ones
// are not, and one side of the point may be missing as long as the other has a digit.
TEST(ParseFixed, ScaledValuesAndFailures) {
    struct Case {
        const char* text;
        int decimals;
        int32_t minimum, maximum;
        // Empty means the text must be refused, which keeps a failure distinct from a valid 0.
        std::optional<int32_t> value;
    } cases[] = {
        {"5.5", 3, 0, 20000, 5500},   {"5.55", 3, 0, 20000, 5550},
        {"5.5555", 3, 0, 20000, {}},  {"0.4", 3, 0, 20000, 400},
        {"20.001", 3, 0, 20000, {}},  {"20", 3, 0, 20000, 20000},
        {"0", 3, 0, 20000, 0},        {" \t7", 3, 0, 20000, 7000},
        {"7 ", 3, 0, 20000, {}},      {"-1", 3, 0, 20000, {}},
        {"-1.5", 3, -5000, 0, -1500}, {"1.2.3", 3, 0, 20000, {}},
        {".", 3, 0, 20000, {}},       {"", 3, 0, 20000, {}},
        {"-", 3, 0, 20000, {}},       {".5", 3, 0, 20000, 500},
        {"5.", 3, 0, 20000, 5000},    {"1.5", 0, 0, 100, {}},
        {"42", 0, 0, 100, 42},        {"99999999999999999999", 0, 0, 2147483647, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFixed(c.text, c.decimals, c.minimum, c.maximum), c.value)
            << '"' << c.text << '"';
}

TEST(OrderInfoBlock, FieldsAreCutToTheirWidthAndZeroFilled) {
    // setText returns whether the stored bytes changed, judged after cutting. The state field
    // holds two characters, so "Illinois" becomes "Il", and a later "Ilx" counts as no change.
    OrderInfo info;
    EXPECT_TRUE(info.setText(F::ShipState, "Illinois"));
    EXPECT_EQ(info.text(F::ShipState), "Il");
    EXPECT_FALSE(info.setText(F::ShipState, "Ilx")); // the same once cut
    EXPECT_TRUE(info.setText(F::ShipCity, "Springfield"));
    EXPECT_TRUE(info.setText(F::ShipCity, "Joliet"));
    // The rest of the old text is cleared, and the next field is untouched.
    EXPECT_EQ(info.bytes()[195 + 6], 0);
    // City starts at byte 195, and this offset held the final "d" of the 11-letter "Springfield".
    // A store that wrote just "Joliet" and one terminator would leave it behind.
    EXPECT_EQ(info.bytes()[195 + 10], 0);
    EXPECT_EQ(info.text(F::ShipState), "Il");
    EXPECT_TRUE(info.setText(F::CardName, std::string(40, 'N')));
    EXPECT_EQ(info.text(F::CardName), std::string(35, 'N'));
    EXPECT_EQ(info.bytes()[503], 0);
    // Four digits occupy bytes 456 through 459, so the byte after them must still be zero.
    EXPECT_TRUE(info.setText(F::Card4, "1234"));
    EXPECT_EQ(info.bytes()[456], '1');
    EXPECT_EQ(info.bytes()[460], 0);
}

TEST_F(InfoPages, StoringMarksModifiedOnlyWhenAFieldChanged) {
    ShipToPage page;
    page.loadFromOrder();
    page.edit(ShipToPage::City, "Springfield");
    EXPECT_EQ(order->info().text(F::ShipCity), "Springfield");
    EXPECT_EQ(link.modified, 1);
    // Edits already store, as the count of 1 above shows. Neither retyping the same text nor an
    // explicit store may notify again.
    page.edit(ShipToPage::City, "Springfield");
    page.storeToOrder();
    EXPECT_EQ(link.modified, 1);
    page.edit(ShipToPage::School, std::string(300, 's')); // cut to 255, then to 35
    EXPECT_EQ(order->info().text(F::ShipSchool), std::string(35, 's'));
}

TEST_F(InfoPages, CopyButtonsFillOnlyEmptyFields) {
    order->info().setText(F::ShipSchool, "Lincoln High");
    order->info().setText(F::ShipTeacher, "Ms. Rivera");
    order->info().setText(F::ShipStreet1, "12 Elm Street");
    order->info().setText(F::ShipZip, "62704");
    order->info().setText(F::ShipPhone, "555-0100");
    // Filled in advance with a zip that differs from the ship-to one, so an overwrite by the copy
    // would show.
    order->info().setText(F::BillZip, "62701");

    BillToPage bill;
    bill.loadFromOrder();
    bill.copyFromShipTo();
    EXPECT_EQ(order->info().text(F::BillSchool), "Lincoln High");
    EXPECT_EQ(order->info().text(F::BillStreet1), "12 Elm Street");
    EXPECT_EQ(order->info().text(F::BillZip), "62701"); // kept
    EXPECT_EQ(order->info().text(F::PoNumber), "");     // never from ship-to

    // Emptied so the reverse copy has a gap to fill. The school it brings back is the one the
    // first copy put into the bill-to fields.
    order->info().setText(F::ShipSchool, "");
    order->info().setText(F::BillCity, "Springfield");
    ShipToPage ship;
    ship.loadFromOrder();
    ship.copyFromBillTo();
    EXPECT_EQ(order->info().text(F::ShipSchool), "Lincoln High");
    EXPECT_EQ(order->info().text(F::ShipCity), "Springfield");
    EXPECT_EQ(order->info().text(F::ShipZip), "62704");
    EXPECT_EQ(order->info().text(F::ShipTeacher), "Ms. Rivera");
    EXPECT_EQ(order->info().text(F::ShipPhone), "555-0100");
}

TEST_F(InfoPages, CopyFromAnotherOrderFile) {
    order->info().setText(F::BillStreet2, "Suite 4");
    order->info().setText(F::ShipTeacher, "Mr. Chen");
    // Gives the order a line, so the end of the test can show that copying information from other
    // files leaves the lines alone.
    ASSERT_TRUE(order->addLine(kFrog, 1, 1200, 0, "", 0));

    BillToPage bill;
    bill.loadFromOrder();
    // Any version will do: the block is the same in all.
    ASSERT_TRUE(bill.copyFromAnotherOrder(fixture("v2001-vexa.qlm")));
    EXPECT_EQ(order->info().text(F::PoNumber), "PO-4471");
    EXPECT_EQ(order->info().text(F::BillSchool), "District 186");
    EXPECT_EQ(order->info().text(F::BillStreet2), ""); // replaced, empty included
    EXPECT_EQ(order->info().text(F::ShipTeacher), "Mr. Chen");

    ShipToPage ship;
    ship.loadFromOrder();
    ASSERT_TRUE(ship.copyFromAnotherOrder(fixture("v1-00.qlm")));
    EXPECT_EQ(order->info().text(F::ShipSchool), "Lincoln High");
    EXPECT_EQ(order->info().text(F::ShipTeacher), "Ms. Rivera");
    EXPECT_EQ(order->lineCount(), 1);

    struct Failure {
        const char* file;
        const char* message;
    } failures[] = {
        {"no-such-file.qlm", "Unable to open file"},
        {"damaged-short-block.qlm", "File is damaged or is from a newer version of Kestrava"},
        {"damaged-signature.qlm", "File is damaged or is from a newer version of Kestrava"},
    };
    // A failed copy must report exactly one message and leave the fields as the last successful
    // copy set them.
    for (const auto& f : failures) {
        ui.clear();
        EXPECT_FALSE(ship.copyFromAnotherOrder(fixture(f.file)));
        EXPECT_EQ(ui.texts(), std::vector<std::string>{f.message}) << f.file;
        EXPECT_EQ(order->info().text(F::ShipSchool), "Lincoln High");
    }
}

TEST_F(InfoPages, TaxRateFieldStoresAndReports) {
    struct Case {
        const char* text;
        int32_t stored;
        std::optional<std::string> problem;
    } cases[] = {
        {"5.5", 5500, std::nullopt},
        {"5.55", 5550, std::nullopt},
        {"5.5555", 0, TaxPage::kRangeProblem},
        {"0.4", 400, TaxPage::kRangeProblem},
        {"20.001", 0, TaxPage::kRangeProblem},
        {"0", 0, TaxPage::kZeroRate},
        {"", 0, TaxPage::kNoRate},
    };
    TaxPage page;
    page.loadFromOrder();
    // The cases share one page and order, so their sequence matters: "5.5555" follows a stored
    // 5550, which shows that refused text resets the rate to 0 instead of keeping the old one.
    // "0.4" is stored as 400 and still reported, so storing a rate and approving it are separate
    // checks.
    for (const auto& c : cases) {
        page.edit(TaxPage::Rate, c.text);
        EXPECT_EQ(order->info().taxRate(), c.stored) << c.text;
        EXPECT_EQ(page.problem(), c.problem) << c.text;
    }
    page.edit(TaxPage::Rate, "5.5");
    page.chooseMode(0);
    EXPECT_EQ(order->info().taxMode(), 0);
    // In mode 0 the rate is not checked, so even unreadable text raises no problem and the tax
    // amount is 0.
    page.edit(TaxPage::Rate, "junk");
    EXPECT_EQ(page.problem(), std::nullopt);
    EXPECT_EQ(order->taxAmount(), 0);

    order->setTax(1, 5500);
    page.loadFromOrder();
    EXPECT_EQ(page.control(TaxPage::Rate), "5.500");
    EXPECT_EQ(page.mode(), 1);
    // A zero rate loads as "0.000", not as an empty control, which would be reported as a missing
    // rate instead of a zero one.
    order->setTax(1, 0);
    page.loadFromOrder();
    EXPECT_EQ(page.control(TaxPage::Rate), "0.000");
}

TEST_F(InfoPages, CreditCardChecksInOrderWithTheFocusedOneFirst) {
    // Fixed before the page is built, so the accepted years run from 26 to 26 + 15 = 41.
    host.date = {2026, 3, 1};
    CreditCardPage page;
    page.loadFromOrder();
    const std::string yearProblem =
        "Please enter a two digit expiration year in the range 26 through 41.";
    EXPECT_EQ(page.yearProblem(), yearProblem);

    page.chooseCardType(OrderInfo::Visa);
    EXPECT_TRUE(page.fieldsEnabled());
    EXPECT_EQ(order->info().cardType(), OrderInfo::Visa);
    // Indexed by control number, here and in the restore step below, so the entries must stay in
    // the order of the page's controls.
    const char* good[] = {"1234", "5678", "9012", "3456", "01", "26", "Pat Doe"};
    for (int i = 0; i < 7; ++i)
        page.edit(i, good[i]);
    EXPECT_EQ(page.problem(), std::nullopt);

    struct Case {
        int control;
        const char* text;
        std::optional<std::string> problem;
    } cases[] = {
        {CreditCardPage::Group3, "12a4", CreditCardPage::kGroupProblem},
        {CreditCardPage::Group1, "123", CreditCardPage::kGroupProblem},
        {CreditCardPage::Month, "1", CreditCardPage::kMonthProblem},
        {CreditCardPage::Month, "13", CreditCardPage::kMonthProblem},
        {CreditCardPage::Month, "00", CreditCardPage::kMonthProblem},
        {CreditCardPage::Month, "12", std::nullopt},
        {CreditCardPage::Year, "25", yearProblem},
        {CreditCardPage::Year, "42", yearProblem},
        {CreditCardPage::Year, "41", std::nullopt},
        {CreditCardPage::Year, "4", yearProblem},
        {CreditCardPage::Name, "Pats", CreditCardPage::kNameProblem},
        {CreditCardPage::Name, "Pat D", std::nullopt},
    };
    for (const auto& c : cases) {
        page.edit(c.control, c.text);
        EXPECT_EQ(page.problem(), c.problem) << c.text;
        // Puts the valid text back, so the next case has a single problem to report.
        page.edit(c.control, good[c.control]);
    }

    // Two problems: the focused control's is reported, else the first.
    page.edit(CreditCardPage::Month, "13");
    page.edit(CreditCardPage::Name, "Pat");
    EXPECT_EQ(page.problem(), CreditCardPage::kMonthProblem);
    page.setFocus(CreditCardPage::Name);
    EXPECT_EQ(page.problem(), CreditCardPage::kNameProblem);
    page.setFocus(InfoPage::kNoFocus);

    // A purchase order number conflicts with a card, on both pages.
    page.edit(CreditCardPage::Month, "01");
    // With month and name valid again, the payment conflict is the one problem left to find.
    page.edit(CreditCardPage::Name, "Pat Doe");
    BillToPage bill;
    bill.loadFromOrder();
    bill.edit(BillToPage::PoNumber, "PO-1");
    // The card page was not reloaded, so it must notice the number that was typed on the bill-to
    // page.
    EXPECT_EQ(page.problem(), CreditCardPage::kBothPayments);
    EXPECT_EQ(bill.problem(), BillToPage::kBothPayments);

    // Without a card nothing is checked, whatever the fields hold.
    page.edit(CreditCardPage::Month, "99");
    page.chooseCardType(OrderInfo::NoCard);
    EXPECT_FALSE(page.fieldsEnabled());
    EXPECT_EQ(page.problem(), std::nullopt);
    // The purchase order number is still there; dropping the card is enough to end the conflict.
    EXPECT_EQ(bill.problem(), std::nullopt);
}

// The range covers 15 years past the current one, kept as two digits: 2090 gives 90 through 105,
// which wraps to 5. Years 99 and 0 are then inside it, while 6 and 89 are outside.
TEST(ExpiryYearsSetting, FollowsTodayAndWrapsPastTheCentury) {
    struct Case {
        int year;
        int first, last;
        std::vector<int> accepted, refused;
    } cases[] = {
        {2026, 26, 41, {26, 30, 41}, {0, 1, 15, 25, 42, 99}},
        {2090, 90, 5, {90, 99, 0, 5}, {6, 89}},
        {2001, 1, 16, {1, 15, 16}, {0, 17}},
    };
    for (const auto& c : cases) {
        auto years = ExpiryYears::fromToday({c.year, 6, 1});
        EXPECT_EQ(years.first, c.first);
        EXPECT_EQ(years.last(), c.last);
        for (int y : c.accepted)
            EXPECT_TRUE(years.contains(y)) << c.year << ": " << y;
        for (int y : c.refused)
            EXPECT_FALSE(years.contains(y)) << c.year << ": " << y;
    }
    // The setting can also hold the original catalog year's range.
    kv::platform::testing::ScopedFakeHost host;
    CreditCardPage page;
    // The second number is a span, not a last year: 1 + 14 gives 15.
    page.setExpiryYears({1, 14});
    EXPECT_EQ(page.yearProblem(),
              "Please enter a two digit expiration year in the range 01 through 15.");
    // Kestrava.INI may set the range, across the century too.
    host.ini["Orders/CardExpiryYears"] = "95-10";
    EXPECT_EQ(CreditCardPage().yearProblem(),
              "Please enter a two digit expiration year in the range 95 through 10.");
    EXPECT_TRUE(ExpiryYears::fromSettings().contains(3));
    host.ini["Orders/CardExpiryYears"] = "95-100";
    EXPECT_EQ(ExpiryYears::fromSettings().first, 26); // malformed: today's default
}

TEST_F(InfoPages, NotesAreTrimmedAndStoredOnFocusLoss) {
    order->setOrderText(OrderText::Notes, "Call first \r\n");
    NotesPage page;
    page.loadFromOrder();
    EXPECT_EQ(page.control(NotesPage::Notes), "Call first");
    // The caret goes to the end of the trimmed text, and "Call first" has 10 characters.
    EXPECT_EQ(page.caretOnFocus(), 10u);
    // Cleared so that the final count covers just the edits made below.
    link.modified = 0;
    page.edit(NotesPage::Notes, "Ring the bell\n\n  ");
    // Unlike the edits on the other pages, typing here leaves the order unchanged until focus is
    // lost.
    EXPECT_EQ(order->orderText(OrderText::Notes), "Call first \r\n");
    page.focusLost();
    EXPECT_EQ(order->orderText(OrderText::Notes), "Ring the bell");
    // Notes that trim to nothing are removed from the order, not stored as an empty string.
    page.edit(NotesPage::Notes, " \n");
    page.focusLost();
    EXPECT_EQ(order->orderText(OrderText::Notes), std::nullopt);
    EXPECT_EQ(link.modified, 2);
}

TEST_F(InfoPages, MessageBandShowsTheCurrentPageFirst) {
    OrderInfoHost pages;
    pages.loadFromOrder();
    // A new order pays tax at a rate of 0, which the Tax Rate page questions.
    EXPECT_EQ(pages.bandText(), std::string("On the \"Tax Rate\" tab: ") + TaxPage::kZeroRate);
    order->setTax(1, 5500);
    // The tax was set directly on the order, so the pages must load it before the band can reflect
    // it.
    pages.loadFromOrder();
    EXPECT_EQ(pages.bandText(), "Please enter order information in the tabs below.");

    pages.tax().edit(TaxPage::Rate, "0"); // a problem on the Tax Rate page
    pages.setCurrentPage(0);
    EXPECT_EQ(pages.bandText(), std::string("On the \"Tax Rate\" tab: ") + TaxPage::kZeroRate);
    // Choosing a card with empty number groups adds a second problem. Neither belongs to the
    // current page, and the Credit Card one is shown ahead of Tax Rate.
    pages.creditCard().chooseCardType(OrderInfo::MasterCard);
    EXPECT_EQ(pages.bandText(),
              std::string("On the \"Credit Card\" tab: ") + CreditCardPage::kGroupProblem);
    // Page 4 is Tax Rate. Its own problem now comes first, without the tab prefix, although the
    // card problem remains.
    pages.setCurrentPage(4);
    EXPECT_EQ(pages.bandText(), TaxPage::kZeroRate);
}
