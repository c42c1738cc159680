/*
 * Checks the printed order form: how rows, offer, notes and totals are spread over pages, and what
 * is drawn on them. SetUp installs a catalog of three items and makes an empty order; a test then
 * fills in what it needs, builds the form for a page size and prints single pages onto a
 * RecordingSurface. Many expected positions follow from the row rule: 150 units a line and 80 more
 * for each row, out of the 8600 that a letter page has for rows.
 */
#include "printing/OrderForm.h"

#include "TestCatalog.h"
#include "itemdb/TableHeader.h"
#include "orders/DeliveryDate.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "printing/RecordingSurface.h"

#include <gtest/gtest.h>
#include <map>

using namespace kv::printing;
using kv::orders::Order;

namespace {

constexpr PrintSurface::Size kLetter{8000, 10500};

class OrderFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"Beaker", "Griffin",   "Low",  "Form",    "Glass",
                          "Pyrex",  "Graduated", "Frog", "Leopard", "Live"};
        auto add = [&](uint32_t number, uint32_t price, int16_t package, uint16_t page,
                       const char* text, uint16_t discountQuantity = 0) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = number;
            item.spec.price = price;
            item.spec.packageSize = package;
            item.spec.catalogPage = page;
            item.spec.discountQuantity = discountQuantity;
            item.spec.discountPrice = price - 10;
            item.description = text;
            catalog.items.push_back(item);
        };
        add(1000000, 450, 0, 12, "Beaker, Griffin Low Form");
        // Prices are in cents for one piece; as this item has a package size of 12, the tests
        // order it at 12 * 450 = 5400.
        add(1000100, 450, 12, 245,
            "Beaker, Pyrex Graduated Glass with\nheavy rim and spout for pouring\nGriffin Low "
            "Form");
        add(1000200, 1295, 0, 0, "Frog, Leopard, Live");
        catalog.buildAndInstall();
        // Comes after buildAndInstall, since the item count is read from the header of the
        // installed catalog.
        order = std::make_unique<Order>(kv::itemdb::tableHeader().itemCount);
    }

    // Rows count from 0, and a page holds firstRow up to but not including endRow. The result is a
    // page number as printPage takes it, from 1; 0 means that no item page has the row.
    int pageOfRow(const OrderForm& form, int row) const {
        const auto& pages = form.layout().pages;
        for (size_t p = 0; p < pages.size(); ++p)
            if (pages[p].kind == PageDescriptor::Kind::OrderItemPage && row >= pages[p].firstRow &&
                row < pages[p].endRow)
                return int(p) + 1;
        return 0;
    }

    // The order laid out on a letter page of two pages; page n recorded.
    RecordingSurface recordPage(int n) const {
        // printPage draws from the layout that buildOrderForm makes, so the build has to run
        // first. Page 1 is the front page with school and card; the rows start on page 2.
        OrderForm form(*order, PrintSettings::defaults(), {});
        EXPECT_EQ(form.buildOrderForm(kLetter), 2);
        RecordingSurface surface(kLetter);
        form.printPage(surface, n);
        return surface;
    }

    kv::platform::testing::ScopedFakeHost host;
    kv::testing::TestCatalog catalog;
    std::unique_ptr<Order> order;
};

} // namespace

TEST_F(OrderFormTest, RowHeightsFollowTheirLines) {
    ASSERT_TRUE(order->addLine(1000000, 1, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(1000100, 2, 5400, -1, "Keep upright", 0));
    OrderForm form(*order, PrintSettings::defaults(), {});
    EXPECT_EQ(OrderForm::descriptionWidth(kLetter.width), 65);
    form.buildOrderForm(kLetter);
    RecordingSurface surface(kLetter);
    form.printPage(surface, 2);
    // A one-line row is 230 units; the packaged one (package line, two
    // description lines, delivery, note) 830: their closing rules show it.
    std::vector<int> rules;
    // For a horizontal rule, a is its height on the page and b its left end. The limit of 1530
    // keeps rules above the rows out of the list.
    for (const auto& c : surface.calls)
        if (c.op == RecordingSurface::Op::HLine && c.b == 200 && c.a > 1530)
            rules.push_back(c.a);
    ASSERT_GE(rules.size(), 2u);
    // Rows start at 1600 and the closing rule lies 40 below the last line, so the first is at
    // 1790. The second row starts at 1830 and has five lines, which puts its rule at 2620.
    EXPECT_EQ(rules[0], 1600 + 150 + 40);
    EXPECT_EQ(rules[1], 1600 + 230 + 150 * 5 + 40);
    // Three rules beside the delivery and the note only, from 20 below the
    // description to the row's last line.
    std::vector<int> beside;
    for (const auto& c : surface.calls)
        if (c.op == RecordingSurface::Op::VLine && c.a > 1000 && c.a < 1200) {
            // Package and description take three lines, so the rules run from 2300 down to 2580,
            // beside the two lines left.
            EXPECT_EQ(c.b, 1830 + 150 * 3 + 20);
            EXPECT_EQ(c.c, 1830 + 150 * 5);
            beside.push_back(c.a);
        }
    EXPECT_EQ(beside, (std::vector<int>{1076, 1106, 1136}));
}

TEST_F(OrderFormTest, TaxExemptOrderShowsNotApplicableAndAZeroRate) {
    ASSERT_TRUE(order->addLine(1000000, 3, 450, 0, "", 0));
    order->setTax(kv::orders::OrderInfo::TaxExempt, 5500); // a rate typed, then exempted
    const RecordingSurface surface = recordPage(2);
    EXPECT_NE(surface.findText("Line item"), nullptr);
    EXPECT_EQ(surface.findText("Line items"), nullptr);
    EXPECT_NE(surface.findText(" 0.000"), nullptr);
    EXPECT_EQ(surface.findText(" 5.500"), nullptr);
    const auto* na = surface.findText("N/A");
    ASSERT_NE(na, nullptr);
    EXPECT_EQ(na->a, 8000 - 700);
    int amounts = 0; // sub-total and total, no tax amount
    // 3 * 450 = 1350 cents, printed as 13.50 in a field of 12 characters. A true comparison adds
    // 1, so a third amount of the same size would show in the count.
    for (const auto& c : surface.texts())
        amounts += c.s == "       13.50";
    EXPECT_EQ(amounts, 2);
}

TEST_F(OrderFormTest, FullPageSendsTheOfferRowToANewPageWithTheTotals) {
    // Ten rows of 52 lines in all fill 8600 units exactly.
    for (int i = 0; i < 10; ++i) {
        // A carriage return starts a new note line. With one description line each, the rows have
        // 8 * 5 + 2 * 6 = 52 lines, and 52 * 150 + 10 * 80 = 8600.
        const char* note = i < 8 ? "a\rb\rc\rd" : "a\rb\rc\rd\re";
        ASSERT_TRUE(order->addLine(1000000 + uint32_t(i), 1, 450, 0, note, 0));
    }
    OrderForm form(*order, PrintSettings::defaults(), {});
    EXPECT_EQ(form.buildOrderForm(kLetter), 3);
    EXPECT_EQ(pageOfRow(form, 9), 2);
    EXPECT_EQ(pageOfRow(form, 10), 3); // the offer row
    // The offer row no longer fits on page 2, and the totals go with it to the last page instead
    // of staying behind.
    EXPECT_TRUE(form.layout().pages[2].totals);
    EXPECT_FALSE(form.layout().pages[1].totals);
}

TEST_F(OrderFormTest, EmptyOrderPrintsTheOfferAndZeroTotals) {
    const RecordingSurface surface = recordPage(2);
    // Zero lines take the plural; the singular is for exactly one, as in the tax-exempt test.
    EXPECT_NE(surface.findText("Line items"), nullptr);
    EXPECT_NE(surface.findText("    0"), nullptr);
    EXPECT_NE(surface.findText("        0.00"), nullptr);
    EXPECT_NE(surface.findText("46324-XX"), nullptr);
    EXPECT_NE(surface.findText("    *FREE*"), nullptr);
    EXPECT_NE(surface.findText("Page:"), nullptr);
}

TEST_F(OrderFormTest, SmallOrderDrawsCodesNumbersAndTotals) {
    ASSERT_TRUE(order->addLine(1000000, 3, 450, 0, "", 0));
    ASSERT_TRUE(order->addLine(1000100, 2, 5400, 0, "", kv::orders::lineflag::FromRecommended));
    order->setTax(1, 5500); // 5.5 %
    OrderForm form(*order, PrintSettings::defaults(), {});
    ASSERT_EQ(form.buildOrderForm(kLetter), 2);
    RecordingSurface surface(kLetter);
    form.printPage(surface, 2);
    const auto* number = surface.findText("10001-00G");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->a, 336);
    EXPECT_EQ(number->c, PrintSurface::kSmallFont);
    EXPECT_NE(surface.findText("J"), nullptr);
    EXPECT_NE(surface.findText("F"), nullptr);
    const auto* page = surface.findText("245"); // a page stored in the long form
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->a, 8000 - 2408);
    EXPECT_NE(surface.findText("    108.00"), nullptr);   // extended price, width 10
    EXPECT_NE(surface.findText("      121.50"), nullptr); // sub-total 1350 + 10800 cents
    EXPECT_NE(surface.findText(" 5.500"), nullptr);
    EXPECT_NE(surface.findText("        6.68"), nullptr); // 668.25 cents
    // The tax is rounded to whole cents before it is added: 12150 + 668 = 12818.
    EXPECT_NE(surface.findText("      128.18"), nullptr);
    // The usage code stands in the lower left of the totals page.
    const auto texts = surface.texts();
    const auto code = std::find_if(texts.begin(), texts.end(),
                                   [](const auto& t) { return t.a == 300 && t.b == 10500 - 350; });
    ASSERT_NE(code, texts.end());
    EXPECT_EQ(code->s.substr(5, 1), "-");
    EXPECT_EQ(order->usage().words[0], 2u);
}

TEST_F(OrderFormTest, FirstPageFillsTheCardOnlyForAChosenCardType) {
    using Field = kv::orders::OrderInfo::Field;
    auto& info = order->info();
    info.setText(Field::Card1, "4111");
    info.setText(Field::Card2, "1111");
    info.setText(Field::Card3, "1111");
    info.setText(Field::Card4, "1239");
    info.setText(Field::CardName, "PAT TEACHER");
    info.setText(Field::BillSchool, "Lincoln Middle School");
    OrderForm form(*order, PrintSettings::defaults(), {});
    form.buildOrderForm(kLetter);
    RecordingSurface blank(kLetter);
    form.printPage(blank, 1);
    EXPECT_EQ(blank.findText("PAT TEACHER"), nullptr);
    EXPECT_EQ(blank.findText("9"), nullptr);
    const auto* school = blank.findText("Lincoln Middle School");
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->b, 3000 - 180);

    // The form is not built again: printPage reads the card type, and the texts changed further
    // down, from the order when it draws.
    info.setCardType(kv::orders::OrderInfo::Visa);
    RecordingSurface filled(kLetter);
    form.printPage(filled, 1);
    EXPECT_NE(filled.findText("PAT TEACHER"), nullptr);
    const auto* x = filled.findText("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->a, 2850);
    // The digits are drawn one by one in boxes 200 apart, starting at 450, so the last of 16 is at
    // 450 + 15 * 200 = 3450. The 9 occurs only once in the number, so it can be looked up by
    // itself.
    const auto* lastDigit = filled.findText("9");
    ASSERT_NE(lastDigit, nullptr);
    EXPECT_EQ(lastDigit->a, 450 + 200 * 15);

    // Short entries (the card page only warns) stay in their own boxes.
    info.setText(Field::Card2, "567");
    info.setText(Field::CardMonth, "3");
    info.setText(Field::CardYear, "27");
    RecordingSurface shortGroups(kLetter);
    form.printPage(shortGroups, 1);
    // Turns a digit's x back into its box number, from 0, or gives -1 when that line has no such
    // digit. The height tells the card number at 5310 from the date at 5710.
    auto boxOf = [&](const std::string& digit, int y) {
        for (const auto& c : shortGroups.texts())
            if (c.s == digit && c.b == y)
                return (c.a - 450) / 200;
        return -1;
    };
    EXPECT_EQ(boxOf("5", 5310), 4);
    EXPECT_EQ(boxOf("7", 5310), 6);
    EXPECT_EQ(boxOf("9", 5310), 15);
    EXPECT_EQ(boxOf("3", 5710), 0);
    EXPECT_EQ(boxOf("2", 5710), 2);
}

TEST_F(OrderFormTest, OrderNotesGoWhereTheyFit) {
    ASSERT_TRUE(order->addLine(1000000, 1, 450, 0, "", 0));
    order->setOrderText(kv::orders::OrderText::Notes, "Please deliver to room 114.\r\nThank you.");
    OrderForm form(*order, PrintSettings::defaults(), {});
    ASSERT_EQ(form.buildOrderForm(kLetter), 2);
    EXPECT_TRUE(form.layout().pages[1].notes);
    RecordingSurface surface(kLetter);
    form.printPage(surface, 2);
    // The notes are split at the line break and drawn line by line, so the second line can be
    // found by itself.
    const auto* note = surface.findText("Thank you.");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->a, 500);
    int frames = 0;
    for (const auto& c : surface.calls)
        frames += c.op == RecordingSurface::Op::Frame;
    EXPECT_EQ(frames, 3);
}

TEST_F(OrderFormTest, TotalsNeedElevenHundredUnitsAfterTheOfferRow) {
    // 14 rows of 38 lines in all (6820 units) and a one-line offer row (680)
    // leave exactly 1100 of the 8600 on a letter page; one unit less on a
    // shorter page sends the totals to a page of their own.
    for (int i = 0; i < 14; ++i) {
        // With the description line this makes 10 * 3 + 4 * 2 = 38 lines, and 38 * 150 + 14 * 80 =
        // 6820.
        const char* note = i < 10 ? "a\rb" : "a";
        ASSERT_TRUE(order->addLine(1000000 + uint32_t(i), 1, 450, 0, note, 0));
    }
    PrintSettings settings = PrintSettings::defaults();
    settings.offerText = "Circle one:";
    struct Case {
        int height;
        int pages;
    };
    for (const Case c : {Case{10500, 2}, Case{10499, 3}}) {
        SCOPED_TRACE(c.height);
        OrderForm form(*order, settings, {});
        ASSERT_EQ(form.buildOrderForm({8000, c.height}), c.pages);
        EXPECT_EQ(pageOfRow(form, 14), 2); // the offer row
        const auto& last = form.layout().pages.back();
        EXPECT_TRUE(last.totals);
        // An empty range, firstRow equal to endRow, is a page with totals alone; with two pages
        // the last one still has the rows.
        EXPECT_EQ(last.firstRow == last.endRow, c.pages == 3); // no rows beside the totals
    }
}

TEST_F(OrderFormTest, DeliveryInstructions) {
    // Named choices and encoded dates share one number type, so deliveryText has to tell them
    // apart. A date prints as month, day and year with leading zeros.
    const int32_t dated = kv::orders::encodeDate(2027, 3, 9);
    const std::pair<int32_t, std::string> cases[] = {
        {kv::orders::delivery::None, ""},
        {kv::orders::delivery::ShipImmediately, "Ship immediately"},
        {kv::orders::delivery::HoldUntilNotice, "Hold until further notice"},
        {dated, "Ship for delivery on 03/09/2027"},
    };
    for (const auto& [choice, text] : cases)
        EXPECT_EQ(OrderForm::deliveryText(choice), text) << choice;
}

TEST_F(OrderFormTest, BlocksTallerThanAPageGoOnOverTheNextPages) {
    // Paragraphs "<prefix> 1" to "<prefix> n", one printed line each.
    auto paragraphs = [](const std::string& prefix, int n) {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += (i > 1 ? "\r\n" : "") + prefix + " " + std::to_string(i);
        return text;
    };
    struct Case {
        const char* name;
        int orderNoteLines;
        int lineNoteLines; // on the second of three lines
    };
    // At 150 units a line, 120 note lines take 18000 and 200 take 30000, against 8600 for the rows
    // of one page.
    for (const Case c : {Case{"long order notes", 100, 0}, Case{"long line note", 0, 120},
                         Case{"line note over three pages", 0, 200}, Case{"both", 100, 200}}) {
        SCOPED_TRACE(c.name);
        order = std::make_unique<Order>(kv::itemdb::tableHeader().itemCount);
        ASSERT_TRUE(order->addLine(1000000, 1, 450, 0, "first", 0));
        ASSERT_TRUE(
            order->addLine(1000100, 1, 5400, -1, paragraphs("line note", c.lineNoteLines), 0));
        ASSERT_TRUE(order->addLine(1000200, 1, 1295, 0, "", 0));
        order->setOrderText(kv::orders::OrderText::Notes,
                            paragraphs("order note", c.orderNoteLines));
        OrderForm form(*order, PrintSettings::defaults(), {});
        const int pages = form.buildOrderForm(kLetter);
        // The front page and one item page would make 2; more than that shows that the long block
        // did run over a page break.
        ASSERT_GT(pages, 2);

        // Counts each text over all pages. A text that was not drawn reads as 0, so the checks for
        // 1 at the end catch lost lines as well as repeated ones.
        std::map<std::string, int> seen;
        for (int n = 1; n <= pages; ++n) {
            SCOPED_TRACE(n);
            RecordingSurface surface(kLetter);
            form.printPage(surface, n);
            // Nothing below the page frame: a text's line (at most 200 high)
            // and every rule and box end above it.
            int below = 0;
            for (const auto& call : surface.calls) {
                using Op = RecordingSurface::Op;
                // The lowest point depends on the kind of call: a horizontal rule lies at a, a
                // vertical one ends at c, a font change draws nothing, and the rest have their
                // lower edge in d.
                const int bottom = call.op == Op::Text    ? call.b + 200
                                   : call.op == Op::HLine ? call.a
                                   : call.op == Op::VLine ? call.c
                                   : call.op == Op::Font  ? 0
                                                          : call.d;
                below += bottom > kLetter.height - 100;
            }
            EXPECT_EQ(below, 0);
            const auto* number = surface.findText(std::to_string(n));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->b, 200);
            if (n > 1) { // every item page, continued or not, has the table's headings
                EXPECT_NE(surface.findText("Description"), nullptr);
            }
            for (const auto& t : surface.texts())
                ++seen[t.s];
        }
        for (const auto& [prefix, count] :
             {std::pair{"order note", c.orderNoteLines}, std::pair{"line note", c.lineNoteLines}})
            for (int i = 1; i <= count; ++i)
                EXPECT_EQ(seen[std::string(prefix) + " " + std::to_string(i)], 1) << prefix << i;
        // The lines after the long one, each number once, and the totals once.
        EXPECT_EQ(seen["first"], 1);
        EXPECT_EQ(seen["10001-00G"], 1);
        EXPECT_EQ(seen["46324-XX"], 1);
        EXPECT_EQ(seen["Total:"], 1);
    }
}
