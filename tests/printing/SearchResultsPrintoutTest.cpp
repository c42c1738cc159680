/*
 * Checks the layout and drawing of printed search results: the search criteria come first, then a
 * table of items, both flowing over as many pages as they need. A test builds the printout for a
 * page size, which fixes the range of criteria and rows on each page, and then draws single pages
 * on a recording surface to look up texts and rules by position. Page numbers passed to printPage
 * start at 1, while the layout's page list starts at 0. The last test covers how the criteria are
 * gathered from a chain of searches.
 */
#include "printing/SearchResultsPrintout.h"

#include "TestCatalog.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "printing/RecordingSurface.h"
#include "search/SearchHistory.h"

#include <gtest/gtest.h>

using namespace kv::printing;
using kv::itemdb::ItemIndex;

namespace {

constexpr PrintSurface::Size kLetter{8000, 10500};

class SearchResultsPrintoutTest : public ::testing::Test {
protected:
    // The three items differ only in what changes a row's height: no discount, a discount by the
    // unit, and a discount on an item sold in packages. Prices are in cents.
    void SetUp() override {
        catalog.group1 = {"Beaker", "Griffin", "Low", "Form", "Glass", "Flask", "Frog", "Live"};
        auto add = [&](uint32_t number, int16_t package, uint16_t discountQuantity,
                       const char* text) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = number;
            item.spec.price = 450;
            item.spec.discountPrice = 400;
            item.spec.packageSize = package;
            item.spec.discountQuantity = discountQuantity;
            item.spec.catalogPage = 12;
            item.description = text;
            catalog.items.push_back(item);
        };
        add(1000000, 0, 0, "Beaker, Griffin Low Form");
        add(1000100, 0, 10, "Beaker, Griffin Low Form");
        add(1000200, 12, 50, "Flask, Glass");
        // Comes after the items are added, since the lookups by number in the tests need the
        // finished tables.
        catalog.buildAndInstall();
    }

    // The number must be one that SetUp added, because the lookup result is dereferenced directly.
    ItemIndex index(uint32_t number) { return *kv::itemdb::findItem(number); }

    // The y of every row-closing rule below the table headings.
    static std::vector<int> rowRules(const RecordingSurface& s, int tableTop) {
        std::vector<int> rules;
        for (const auto& c : s.calls)
            if (c.op == RecordingSurface::Op::HLine && c.a > tableTop + 430)
                rules.push_back(c.a);
        return rules;
    }

    kv::testing::TestCatalog catalog;
};

} // namespace

TEST_F(SearchResultsPrintoutTest, WithoutCriteriaTheTableStartsHigh) {
    SearchResultsPrintout printout({}, {index(1000000)}, PrintSettings::defaults(), {});
    ASSERT_EQ(printout.build(kLetter), 1);
    RecordingSurface s(kLetter);
    printout.printPage(s, 1);
    EXPECT_EQ(s.findText("SEARCH CRITERIA:"), nullptr);
    const auto* heading = s.findText("Catalog");
    ASSERT_NE(heading, nullptr);
    // With no criteria above it the table starts at 1100, and its first row 500 lower.
    EXPECT_EQ(heading->b, 1100);
    const auto* number = s.findText("10000-00");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->b, 1600);
    EXPECT_EQ(number->c, PrintSurface::kSmallFont);
    EXPECT_NE(s.findText("    4.50"), nullptr);
    EXPECT_NE(s.findText("12"), nullptr);
    EXPECT_NE(s.findText("Page:"), nullptr);
}

TEST_F(SearchResultsPrintoutTest, AQuantityDiscountTakesOneMoreLine) {
    // Plain, discounted by the unit, and in packages of 12 with a break at
    // 50 units (5 packages).
    SearchResultsPrintout printout({}, {index(1000000), index(1000100), index(1000200)},
                                   PrintSettings::defaults(), {});
    printout.build(kLetter);
    RecordingSurface s(kLetter);
    printout.printPage(s, 1);
    const std::vector<int> rules = rowRules(s, 1100);
    ASSERT_EQ(rules.size(), 3u);
    // A one-line row is 150 for its text plus 80 of spacing. Its rule lies 40 below the text,
    // halfway through that spacing, so the distance between two rules is the height of the lower
    // row.
    EXPECT_EQ(rules[0], 1600 + 150 + 40);
    EXPECT_EQ(rules[1] - rules[0], 230 + 150);
    EXPECT_EQ(rules[2] - rules[1], 150 * 3 + 80); // package line, description, discount
    const auto* units = s.findText("Buy 10 units at:");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->a, 1016 + 680);
    // The first row takes 230, so the second starts at 1830 and its discount line comes one text
    // line later, at 1980.
    EXPECT_EQ(units->b, 1600 + 230 + 150);
    // The break of 50 units is turned into whole packages, rounded up: 50 / 12 is a little over 4,
    // which gives 5.
    EXPECT_NE(s.findText("Buy 5 packages at:"), nullptr);
    EXPECT_NE(s.findText("   48.00"), nullptr); // 12 x 4.00 a package
    EXPECT_NE(s.findText("10002-00G"), nullptr);
}

TEST_F(SearchResultsPrintoutTest, CriteriaIndentAndContinueOnTheNextPage) {
    // 40 one-line criteria: 38 fill the 7600 units of page 1; the table
    // starts on page 2, where the criteria end. Line 12 is indented by 20
    // characters, which makes 80 characters two lines.
    std::vector<std::string> criteria;
    for (int i = 0; i < 40; ++i)
        criteria.push_back("criteria " + std::to_string(i));
    criteria[12] = std::string(80, 'x');
    SearchResultsPrintout printout(criteria, {index(1000000)}, PrintSettings::defaults(), {});
    ASSERT_EQ(printout.build(kLetter), 2);
    const auto& pages = printout.layout().pages;
    // Ranges exclude their end. Criteria 0 to 36 fill 38 lines because number 12 takes two, so 37
    // is the first one left for page 2.
    EXPECT_EQ(pages[0].endCriteria, 37);
    // An empty range: no rows fit below the criteria, and the headings are left out as well.
    EXPECT_EQ(pages[0].firstRow, pages[0].endRow);
    EXPECT_EQ(pages[1].firstCriteria, 37);
    EXPECT_EQ(pages[1].endCriteria, 40);
    EXPECT_EQ(pages[1].firstRow, 0);
    EXPECT_EQ(pages[1].endRow, 1);

    RecordingSurface first(kLetter);
    printout.printPage(first, 1);
    EXPECT_NE(first.findText("SEARCH CRITERIA:"), nullptr);
    EXPECT_EQ(first.findText("Catalog"), nullptr);
    const auto* line5 = first.findText("criteria 5");
    ASSERT_NE(line5, nullptr);
    // Indents are counted in characters of 68 units, here 10 of them.
    EXPECT_EQ(line5->a, 750 + 68 * 10);
    EXPECT_EQ(line5->b, 1700 + 5 * 200);
    // An indent of 20 leaves room for 75 characters, so the other 5 of the 80 go on a second line.
    const auto* line12 = first.findText(std::string(75, 'x'));
    ASSERT_NE(line12, nullptr);
    EXPECT_EQ(line12->a, 750 + 68 * 20);
    const auto* line13 = first.findText("criteria 13");
    ASSERT_NE(line13, nullptr);
    EXPECT_EQ(line13->a, 750 + 68 * 20);
    EXPECT_EQ(line13->b, 1700 + 14 * 200);

    RecordingSurface second(kLetter);
    printout.printPage(second, 2);
    EXPECT_NE(second.findText("SEARCH CRITERIA (continued):"), nullptr);
    const auto* last = second.findText("criteria 39");
    ASSERT_NE(last, nullptr);
    // Criteria 37, 38 and 39 start again from 1700, so the last is two steps down.
    EXPECT_EQ(last->b, 1700 + 2 * 200);
    const auto* heading = second.findText("Catalog");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->b, last->b + 400);
}

TEST_F(SearchResultsPrintoutTest, ItemsOverflowOntoPagesWithoutCriteria) {
    // After one criteria line 7400 units hold 32 one-line rows of 230.
    std::vector<ItemIndex> items(40, index(1000000));
    SearchResultsPrintout printout({"beaker"}, items, PrintSettings::defaults(), {});
    ASSERT_EQ(printout.build(kLetter), 2);
    const auto& pages = printout.layout().pages;
    // 32 x 230 = 7360 fits in 7400, and a 33rd row would need 7590.
    EXPECT_EQ(pages[0].endRow, 32);
    EXPECT_EQ(pages[1].firstRow, 32);
    EXPECT_EQ(pages[1].endRow, 40);
    EXPECT_EQ(pages[1].firstCriteria, pages[1].endCriteria);
    RecordingSurface second(kLetter);
    printout.printPage(second, 2);
    EXPECT_EQ(second.findText("beaker"), nullptr);
    ASSERT_NE(second.findText("Catalog"), nullptr);
    EXPECT_EQ(second.findText("Catalog")->b, 1100);
}

TEST(SearchCriteria, RunFromTheTopLevelSearchDown) {
    kv::search::SearchHistory history;
    kv::common::ItemSet items(8);
    items.setRange(1, 1);
    auto* top = history.add(nullptr, kv::search::CSearchResult::Kind::NewSearch, "frog", items);
    auto* refined = history.add(top, kv::search::CSearchResult::Kind::Refinement, "live", items);
    // The refined result leads back to its parent, yet the oldest search is listed first.
    EXPECT_EQ(searchCriteria(*refined), (std::vector<std::string>{"frog", "live"}));
    EXPECT_EQ(searchCriteria(*top), (std::vector<std::string>{"frog"}));
}
