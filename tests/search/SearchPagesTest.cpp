/*
 * Tests the search pages by acting as their user: a test sets a page's fields, clicks rows or
 * buttons, calls search() and looks at the outcome. A search that finds items becomes the
 * session's current result, whose description and item set are compared; otherwise the message is
 * read from the scripted UI. A result recorded in the session can then serve as the prior search
 * of a related search. The functions behind some pages are also called directly, as are the page
 * lookup, the index comparison and the word list.
 */
#include "SearchCatalog.h"
#include "itemdb/CatalogTables.h"
#include "platform/testing/ScriptedUi.h"
#include "search/CatalogPageSource.h"
#include "search/CategoryPage.h"
#include "search/IndexPage.h"
#include "search/IndexSearch.h"
#include "search/KeywordPage.h"
#include "search/PageSearch.h"
#include "search/PagesPage.h"
#include "search/RelatedPage.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

#include <gtest/gtest.h>

using namespace kv::search;
using kv::common::ItemSet;
using kv::testing::members;

namespace {

// Overrides just the tab switch that a test looks at and takes the rest from SearchShell, which
// can also be used as it stands, as two tests below do.
struct TabShell : SearchShell {
    std::vector<int> newSearchPages;
    void showNewSearchTab(SearchPage p) override { newSearchPages.push_back(int(p)); }
};

} // namespace

// Twelve items 0..11 (numbers 10000-00 + i), four index entries, pages
// 0..20, sub-categories under "N" and "C".
class SearchPages : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"Acid", "Beaker", "Clamp", "Dish", "Flask", "Stand"};
        catalog.group2 = {"Labware", "Glass", "Metal", "Plastic"};
        const char* names[] = {"Beaker", "Flask", "Dish",  "Clamp", "Stand", "Acid",
                               "Beaker", "Flask", "Clamp", "Dish",  "Acid",  "Stand"};
        // Item indexes run from 0 and the number is 1000000 plus the index times 100, so item 3 is
        // 1000300, shown as 10003-00. Names repeat, so a description alone does not identify an
        // item.
        for (uint32_t i = 0; i < 12; ++i)
            catalog.addItem(1000000 + i * 100, names[i]);
        // Item 0 lists itself here, and the related searches depend on that. Item 2 has no list,
        // which is used to get the message for an empty result.
        catalog.items[0].spec.orderedWith = {5, 0};
        catalog.items[3].spec.orderedWith = {4};
        catalog.index = {
            {true, "Labware", {}},          // 0
            {false, "Glass", {0, 1, 2, 6}}, // 1
            {false, "Metal", {3, 4}},       // 2
            {true, "Plastic", {9, 10, 11}}, // 3
        };
        catalog.pages.assign(21, {});
        catalog.pages[12] = {0, 1};
        catalog.pages[13] = {1, 7};
        catalog.pages[15] = {11};
        // The N entries are not adjacent: Earth Science lies between them, so the rows of a
        // category have to be picked by letter and cannot be taken as one run.
        catalog.subCategories = {{'N', "Biology", {0, 1}},
                                 {'C', "Earth Science", {2}},
                                 {'N', "Chemistry", {1, 5}},
                                 {'N', "Empty", {}}};
        // Comes after the data above is in place, since the tables are made from it.
        catalog.buildAll();
        kv::usage::setCurrentCounters(&counters);
    }
    void TearDown() override { kv::usage::setCurrentCounters(nullptr); }

    const CSearchResult* current() { return session.history().current(); }

    kv::testing::SearchCatalog catalog;
    kv::platform::testing::ScopedScriptedUi ui;
    kv::usage::UsageCounters counters;
    TabShell shell;
    SearchSession session{shell};
};

TEST_F(SearchPages, IndexRowsSelectionAndDescriptions) {
    IndexPage page(session);
    ASSERT_EQ(page.rowCount(), 4u);
    auto heading = page.row(0), middle = page.row(1), last = page.row(2);
    EXPECT_EQ(heading.marker, IndexPage::Marker::Plain); // lists no items
    EXPECT_EQ(heading.textX, 25);
    EXPECT_EQ(middle.connector, IndexPage::Connector::Middle);
    EXPECT_EQ(middle.textX, 43);
    EXPECT_EQ(last.connector, IndexPage::Connector::Last); // the next entry is a heading
    EXPECT_EQ(last.text, "Metal");

    page.clickRow(0); // no items: cannot be selected
    EXPECT_FALSE(page.selected(0));
    page.search();
    EXPECT_EQ(ui.lastText(), "You have not selected any index entries to find. Please select one "
                             "or more entries and then reselect \"Search\".");

    page.clickRow(1);
    page.clickRow(2);
    page.clickRow(3);
    page.search();
    ASSERT_NE(current(), nullptr);
    // A chosen sub-entry follows its heading, with commas inside a heading and semicolons between
    // headings. Labware is named though it was not selected. The items are the union of {0,1,2,6},
    // {3,4} and {9,10,11}.
    EXPECT_EQ(current()->description(), "Index: Labware: Glass, Metal; Plastic");
    EXPECT_EQ(members(current()->items()), (std::vector<uint32_t>{0, 1, 2, 3, 4, 6, 9, 10, 11}));
    EXPECT_FALSE(page.selected(1)); // cleared after a successful search
    // The refused search at the start was counted too.
    EXPECT_EQ(counters.words[kv::usage::word::IndexSearch], 2u);
}

// Quotes, commas and apostrophes count for nothing, while a hyphen or slash equals a space, so lab
// ware equals Lab-ware. A typed text that is only the beginning of an entry sorts before it.
TEST(IndexCollation, SkipsPunctuationAndFoldsCase) {
    struct Case {
        const char* typed;
        const char* entry;
        int sign;
    } cases[] = {
        {"acid", "ACID", 0}, {"acids", "Acid's", 0}, {"lab ware", "Lab-ware", 0},
        {"a/b", "A B", 0},   {"ac", "Acid", -1},     {"acidz", "Acid", 1},
        {"b", "Acid", 1},    {"", "Acid", -1},       {"", "", 0},
        {"\"x,", "X", 0},
    };
    for (const auto& c : cases) {
        int r = compareIndexText(c.typed, c.entry);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.typed << " / " << c.entry;
    }
}

TEST_F(SearchPages, IndexFindScrollsToAHeading) {
    IndexPage page(session);
    EXPECT_EQ(page.find("lab"), 0);
    EXPECT_EQ(page.find("plastic"), 3);
    // Sub-entries are passed over: m lands on Plastic at row 3, although Metal, at row 2, begins
    // with it.
    EXPECT_EQ(page.find("m"), 3);   // between the headings: the next one
    EXPECT_EQ(page.find("zzz"), 3); // past every heading: the last
}

TEST_F(SearchPages, RelatedByItemAndByPriorSearch) {
    ItemSet items(12);
    // Kind 0: every entry listing item 1 (Glass), and item 1 itself.
    auto out = relatedSearch(items, "10001", nullptr, RelatedKind::SameIndexCategories);
    ASSERT_TRUE(out.ok) << out.text;
    EXPECT_EQ(out.text, "In index with 10001-00 - Flask");
    EXPECT_EQ(members(items), (std::vector<uint32_t>{0, 1, 2, 6}));

    ItemSet ordered(12);
    out = relatedSearch(ordered, "1000000", nullptr, RelatedKind::OrderedTogether);
    EXPECT_EQ(out.text, "Often ordered with 10000-00 - Beaker");
    EXPECT_EQ(members(ordered), (std::vector<uint32_t>{0, 5})); // names itself

    ItemSet either(12);
    out = relatedSearch(either, "10003-00", nullptr, RelatedKind::Either);
    EXPECT_EQ(out.text, "Related to 10003-00 - Clamp");
    EXPECT_EQ(members(either), (std::vector<uint32_t>{3, 4}));

    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"", "Missing or invalid item number. You must enter an item number (in the format "
             "\"99999\", \"9999999\" or \"99999-99\")."},
        {"1234", "Missing or invalid item number. You must enter an item number (in the format "
                 "\"99999\", \"9999999\" or \"99999-99\")."},
        {"99999", "Sorry, \"99999\" is not a valid item number."},
    };
    for (const auto& b : bad) {
        ItemSet s(12);
        auto r = relatedSearch(s, b.text, nullptr, RelatedKind::Either);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.text, b.message);
    }

    session.recordSearchResult("( clamp )", [] {
        ItemSet s(12);
        s.insert(3);
        s.insert(8);
        return s;
    }());
    // With no item typed, the prior result {3,8} is the source. Item 3 brings in {3,4} as before;
    // item 8 has neither an index entry nor a list and is absent from the result, so prior items
    // are not added for their own sake.
    ItemSet fromPrior(12);
    out = relatedSearch(fromPrior, "", current(), RelatedKind::Either);
    EXPECT_EQ(out.text, "Related to: ( clamp )");
    EXPECT_EQ(members(fromPrior), (std::vector<uint32_t>{3, 4}));
}

TEST(RelatedLimit, FiveHundredItemsAtMostForOrderedTogether) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"Tube"};
    for (uint32_t i = 0; i < 501; ++i)
        catalog.addItem(1000000 + i * 100, "Tube");
    catalog.buildAll();
    kv::platform::testing::ScopedScriptedUi ui;
    SearchShell shell;
    SearchSession session(shell);
    for (uint32_t n : {500u, 501u}) {
        ItemSet prior(501);
        prior.setRange(0, n - 1);
        session.recordSearchResult("( tube )", prior);
        const CSearchResult* r = session.history().current();
        for (RelatedKind kind : {RelatedKind::SameIndexCategories, RelatedKind::OrderedTogether,
                                 RelatedKind::Either}) {
            ItemSet out(501);
            auto outcome = relatedSearch(out, "", r, kind);
            // The limit applies when ordered-with lists are read, so the index-only search takes
            // 501 items too. This catalog has no relations at all, which shows that ok means the
            // search was carried out, not that it found something.
            const bool refused = n > 500 && kind != RelatedKind::SameIndexCategories;
            EXPECT_EQ(outcome.ok, !refused) << n << " kind " << int(kind);
            if (refused) {
                EXPECT_EQ(outcome.text, "Sorry, you cannot perform a search for \"items ordered "
                                        "together\" with items found by a search that itself "
                                        "found more than 500 items.");
            }
        }
    }
}

TEST_F(SearchPages, RelatedPageSourcesPrefillAndTheCatalogButton) {
    RelatedPage page(session);
    EXPECT_EQ(page.kind, RelatedKind::OrderedTogether);
    EXPECT_FALSE(page.priorSearchEnabled());
    // There is no prior search yet, so the request is ignored and the typed item stays the source.
    page.setSource(RelatedPage::Source::PriorSearch);
    EXPECT_EQ(page.source(), RelatedPage::Source::TypedItem);

    page.prefillRelated(3);
    EXPECT_EQ(page.itemText(), "10003-00");
    EXPECT_EQ(shell.newSearchPages, (std::vector<int>{int(SearchPage::Related)}));
    page.search();
    EXPECT_EQ(current()->description(), "Often ordered with 10003-00 - Clamp");
    EXPECT_EQ(counters.words[kv::usage::word::RelatedTypedSearch], 1u);

    page.choosePriorSearch(0);
    EXPECT_EQ(page.source(), RelatedPage::Source::PriorSearch);
    page.kind = RelatedKind::SameIndexCategories;
    page.search();
    // The prior search's own description is nested after the new prefix. Its one item, 4, is
    // listed under Metal, which gives this search something to find.
    EXPECT_EQ(current()->description(), "Indexed with: Often ordered with 10003-00 - Clamp");
    EXPECT_EQ(counters.words[kv::usage::word::RelatedPriorSearch], 1u);

    ui.clear();
    // Item 2 lists nothing and is not added itself, so the result is empty and a longer message
    // than the usual one appears.
    orderedWithSearch(session, 2); // lists nothing
    EXPECT_EQ(ui.lastText(), "No items match your search. This is probably because the item you "
                             "are searching on is a new product and we do not yet have enough "
                             "information to tell you what people order with it.");
    orderedWithSearch(session, 0);
    EXPECT_EQ(current()->description(), "Often ordered with 10000-00 - Beaker");
}

TEST_F(SearchPages, PageSearchChecksAndDescriptions) {
    PagesPage page(session);
    struct Case {
        const char* first;
        const char* last;
        const char* outcome; // the description, or the message
    } cases[] = {
        {"12", "", "Page: 12"},
        {"12", "15", "Page: 12 through 15"},
        {" 13 ", "13", "Page: 13"},
        {"", "", "Please enter an integer."},
        {"x", "", "Please enter an integer."},
        {"0", "", "Please enter an integer between 1 and 20."},
        {"21", "", "Please enter an integer between 1 and 20."},
        {"12", "11", "Please enter an integer between 12 and 20."},
        {"14", "", "No items match your search."}, // a page with no records
    };
    // Pages 1 to 20 are accepted, so page 0 is refused although the catalog was given one. A valid
    // first page becomes the lower limit for the last: 12 and 11 bring up a request for 12 to 20.
    // A blank last page, or one equal to the first, means a single page.
    for (const auto& c : cases) {
        page.firstPage = c.first;
        page.lastPage = c.last;
        // Without this, an old message would be taken for the outcome of a later successful case.
        ui.clear();
        page.search();
        std::string got = ui.shown.empty() ? current()->description() : ui.lastText();
        EXPECT_EQ(got, c.outcome) << c.first << "-" << c.last;
    }
    EXPECT_EQ(page.focus(), std::nullopt);
    page.firstPage = "12";
    page.lastPage = "x";
    page.search();
    EXPECT_EQ(page.focus(), PagesPage::Box::Last);

    page.firstPage = "12";
    page.lastPage = "15";
    page.search();
    // Pages 12, 13 and 15 hold {0,1}, {1,7} and {11}. The empty page 14 adds nothing inside the
    // range, though searched alone it gives a message.
    EXPECT_EQ(members(current()->items()), (std::vector<uint32_t>{0, 1, 7, 11}));
    // Nine cases and the two searches after them, with refused input counted as well.
    EXPECT_EQ(counters.words[kv::usage::word::PageSearch], 11u);

    page.prefillPages(13);
    EXPECT_EQ(page.firstPage, "13");
    EXPECT_EQ(page.lastPage, "");
}

TEST_F(SearchPages, PagesOfAnItemAscendAndReleaseTheTables) {
    auto& tables = kv::itemdb::CatalogTables::global();
    std::vector<uint32_t> pages;
    {
        // The iterator is still alive when the count is read below, so the release must come from
        // reaching the end and not from the destructor. Calling next() again is allowed and gives
        // nullopt.
        PagesOfItem it(1);
        while (auto p = it.next())
            pages.push_back(*p);
        EXPECT_EQ(tables.referenceCount(1009), 0); // released at the end
        EXPECT_EQ(it.next(), std::nullopt);
    }
    EXPECT_EQ(pages, (std::vector<uint32_t>{12, 13}));
    {
        // Stopped after one page: the table stays referenced while the iterator lives, and the end
        // of the block lets it go.
        PagesOfItem it(11);
        EXPECT_EQ(it.next(), 15u);
        EXPECT_EQ(tables.referenceCount(1010), 1);
    }
    EXPECT_EQ(tables.referenceCount(1010), 0); // released when destroyed
    CatalogPageSource source;
    EXPECT_EQ(source.pagesOfItem(1), (std::vector<uint32_t>{12, 13}));
    EXPECT_TRUE(source.pagesOfItem(5).empty());
}

TEST_F(SearchPages, CategoriesRowsFindAndSearch) {
    CategoryPage page(session);
    page.search();
    EXPECT_EQ(ui.lastText(), "Please select a category and some sub-categories within it and "
                             "then reselect \"Search\".");
    EXPECT_EQ(counters.words[kv::usage::word::CategorySearch], 0u);

    page.chooseCategory(1); // New Products
    ASSERT_EQ(page.rows().size(), 3u);
    EXPECT_EQ(page.rows()[1].name, "Chemistry");
    page.search();
    EXPECT_EQ(ui.lastText(), "You have not selected any sub-categories to find. Please select one "
                             "or more sub-categories and then reselect \"Search\".");
    page.clickRow(2); // Empty
    page.search();
    EXPECT_EQ(ui.lastText(), "No items match your search.");
    EXPECT_FALSE(page.ticked(2)); // the search ran: the ticks go, found or not
    page.clickRow(0);
    page.clickRow(1);
    page.clickRow(2);
    page.search();
    EXPECT_EQ(current()->description(), "New: Biology, Chemistry, Empty");
    // Item 1 is in both Biology and Chemistry and appears once; Empty adds its name but no items.
    EXPECT_EQ(members(current()->items()), (std::vector<uint32_t>{0, 1, 5}));
    EXPECT_FALSE(page.ticked(0));

    // Leaves a tick and a find text behind, both of which a change of category has to drop: a tick
    // belongs to a row number, and that row would then be another sub-category.
    page.clickRow(0);
    page.find("bio");
    page.chooseCategory(3);
    EXPECT_EQ(page.rows().size(), 1u);
    EXPECT_FALSE(page.ticked(0));
    EXPECT_EQ(page.findText(), "");
    page.chooseCategory(0);
    EXPECT_TRUE(page.rows().empty()); // the end record is no category's
}

TEST(CategoryDescription, LongSelectionsEndInDotsAndStillAddItems) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"Tube"};
    for (uint32_t i = 0; i < 4; ++i)
        catalog.addItem(1000000 + i * 100, "Tube");
    for (uint16_t i = 0; i < 4; ++i)
        catalog.subCategories.push_back({'S', "Sub-category number " + std::to_string(i), {i}});
    catalog.buildAll();
    std::vector<CategoryRow> rows;
    for (uint32_t i = 0; i < 4; ++i)
        rows.push_back({i, 0, "Sub-category number " + std::to_string(i)});
    ItemSet selected(4), result(4);
    selected.setRange(0, 3);
    std::string description;
    // "Subj: " takes 6 characters and each name 21, so two names with a comma and a space reach
    // 50, and a third would make 73. From there on dots stand for the rest, but every selected row
    // still adds its items.
    ASSERT_TRUE(categorySearch(description, result, rows, selected, "Subj:"));
    EXPECT_EQ(description, "Subj: Sub-category number 0, Sub-category number 1...");
    EXPECT_EQ(result.count(), 4u);
}

TEST_F(SearchPages, WordListRowsFindAndInsertion) {
    KeywordPage page(session);
    WordBankList& list = page.wordList();
    // Six rows for the six words of the first group; the index words of the second are not listed.
    ASSERT_EQ(list.rowCount(), 6u);
    EXPECT_EQ(list.rowWord(list.find("acid")), "Acid");
    EXPECT_EQ(list.rowWord(list.find("b")), "Beaker");
    EXPECT_EQ(list.rowWord(list.find("zzz")), "Stand"); // the last row

    QueryEdit& q = page.query();
    q.text = "battery";
    q.selectionStart = q.selectionEnd = 7;
    // At the end of the text the button adds a space before its word but none after it, leaving
    // the caret at 7 + 4 = 11. The bracket inserted next gets no space.
    page.pressButton(KeywordPage::Button::And);
    EXPECT_EQ(q.text, "battery and");
    EXPECT_EQ(q.selectionStart, 11u);
    page.pressButton(KeywordPage::Button::OpenGroup);
    EXPECT_EQ(q.text, "battery and(");
    q.selectionStart = 0;
    q.selectionEnd = 7; // replace "battery"
    page.clickWordRow(1);
    EXPECT_EQ(q.text, "Beaker and(");
    EXPECT_EQ(q.selectionStart, 6u);
    // With the caret between two letters the word needs a space on both sides, and the caret stops
    // before the second one, at 4.
    q.text = "ab";
    q.selectionStart = q.selectionEnd = 1;
    page.pressButton(KeywordPage::Button::Or);
    EXPECT_EQ(q.text, "a or b");
    EXPECT_EQ(q.selectionEnd, 4u);
}

TEST(WordListRows, CaseVariantsShareARow) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"AC", "ac", "Acid", "acid", "Beaker"};
    catalog.buildAll();
    WordBankList list;
    ASSERT_EQ(list.rowCount(), 3u);
    EXPECT_EQ(list.rowWord(0), "AC");
    EXPECT_EQ(list.rowWord(1), "Acid");
    // Equal but for case: the lower-case typed letter is the greater.
    EXPECT_EQ(list.find("ACID"), 1u);
}

TEST_F(SearchPages, KeywordSearchCountsShowsErrorsAndRecords) {
    KeywordPage page(session);
    page.query().text = "beaker )";
    page.search();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, kv::platform::Icon::Exclamation);
    EXPECT_EQ(ui.shown[0].text.substr(ui.shown[0].text.size() - 11), "beaker <*>)");
    EXPECT_EQ(counters.words[kv::usage::word::KeywordSearch], 1u);

    page.query().text = "beaker or glass";
    page.search();
    EXPECT_EQ(current()->description(), "( beaker or glass )");
    // Items 0 and 6 are beakers by description; glass is an index word and brings in the items of
    // the Glass entry, {0,1,2,6}. With descriptions only, the same word is therefore unknown.
    EXPECT_EQ(members(current()->items()), (std::vector<uint32_t>{0, 1, 2, 6}));
    page.descriptionsOnly = true;
    page.search();
    EXPECT_EQ(ui.lastText().substr(0, 48), "The error:\n\n\t\"This word is not in the word bank.");
}

TEST_F(SearchPages, APastedQueryShowsOnlyThePlaceOfItsError) {
    KeywordPage page(session);
    std::string pasted;
    for (int i = 0; i < 200; ++i)
        pasted += "beaker ";
    // Two hundred times seven characters put the 1 at offset 1400. Eighty back is 1320, which is 4
    // into a "beaker ", so the piece shown starts with "er beaker" after the dots.
    page.query().text = pasted + "1 glass";
    page.search();
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& box = ui.shown[0].text;
    EXPECT_LT(box.size(), 300u);
    EXPECT_NE(box.find("\"Illegal character.\""), std::string::npos);
    // 80 characters on either side of the place, cut with "...".
    EXPECT_NE(box.find("query:\n\n\t...er beaker"), std::string::npos) << box;
    EXPECT_NE(box.find("beaker <*>1 glass"), std::string::npos) << box;
    EXPECT_EQ(page.query().text.size(), pasted.size() + 7); // the query itself stays whole

    ui.clear();
    page.query().text = "beaker 1";
    page.search();
    EXPECT_TRUE(ui.lastText().ends_with("\tbeaker <*>1")); // short queries are shown whole
}

TEST(IndexDescription, LongSelectionsEndInDotsAndStillAddItems) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"Tube"};
    catalog.group2 = {"Chromatography", "Electrophoresis", "Spectroscopy"};
    for (uint32_t i = 0; i < 3; ++i)
        catalog.addItem(1000000 + i * 100, "Tube");
    catalog.index = {{true, "Chromatography Electrophoresis", {0}},
                     {true, "Electrophoresis Spectroscopy", {1}},
                     {true, "Spectroscopy", {2}}};
    catalog.buildAll();
    kv::platform::testing::ScopedScriptedUi ui;
    SearchShell shell;
    SearchSession session(shell);
    IndexPage page(session);
    for (uint32_t k = 0; k < 3; ++k)
        page.clickRow(k);
    ItemSet items(3);
    auto outcome = page.searchSelected(items);
    ASSERT_TRUE(outcome.ok);
    // 7 + 30 fit; 37 + 2 + 28 would pass 60; the third no longer adds text.
    EXPECT_EQ(outcome.text, "Index: Chromatography Electrophoresis...");
    // The third entry would take the text only to 37 + 2 + 12 = 51, but once it has been cut
    // nothing more is added, while the item still counts.
    EXPECT_EQ(items.count(), 3u);
}
