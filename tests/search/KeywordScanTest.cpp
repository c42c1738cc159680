#include "search/CatalogScan.h"
#include "search/KeywordIndex.h"
#include "search/QueryParser.h"
#include "search/SearchTextAssembler.h"
#include "search/WordFinder.h"
#include "SearchCatalog.h"

#include <gtest/gtest.h>

using namespace kv::search;
using kv::common::ItemSet;
using kv::testing::members;

// Items 0..5:
//   0 "Battery holder"        index: Electricity: Batteries (0, 1)
//   1 "Battery clip"          index: Electricity: Holder clips (1)
//   2 "Beaker glass"          index: Glassware (heading) (2, 3)
//   3 "Beaker plastic"        index: Glassware: Plastic beakers (3)
//   4 "Lamp holder"
//   5 "Holder battery"
class KeywordScan : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"Battery", "Holder",  "Clip", "Beaker",
                          "Glass",   "Plastic", "Lamp", "Light"};
        catalog.group2 = {"Electricity", "Batteries", "Clips", "Glassware", "Beakers", "Wiring"};
        catalog.group3 = {"the"};
        catalog.addItem(100000, "Battery Holder");
        catalog.addItem(100100, "Battery Clip");
        catalog.addItem(100200, "Beaker Glass");
        catalog.addItem(100300, "Beaker Plastic");
        catalog.addItem(100400, "Lamp Holder");
        catalog.addItem(100500, "Holder Battery");
        catalog.index = {
            {true, "Electricity", {}},       {false, "Batteries", {0, 1}},
            {false, "Holder Clips", {1}},    {true, "Glassware", {2, 3}},
            {false, "Plastic Beakers", {3}},
        };
        catalog.similar = {{"lamp", {"Light"}}};
        catalog.buildAll();
    }

    std::vector<uint32_t> scan(const std::string& q, SearchMode mode, bool similar = false) {
        auto parsed = parseQuery(q, mode, similar);
        EXPECT_TRUE(parsed.tree) << q << ": " << (parsed.error ? parsed.error->message : "");
        if (!parsed.tree)
            return {};
        ItemSet plain(6);
        uint32_t n = scanCatalog(*parsed.tree, mode, plain);
        EXPECT_EQ(n, plain.count());
        return members(plain);
    }

    kv::testing::SearchCatalog catalog;
};

TEST_F(KeywordScan, DescriptionsEntriesAndHeadings) {
    using M = SearchMode;
    struct Case {
        const char* query;
        M mode;
        std::vector<uint32_t> items;
    } cases[] = {
        {"battery", M::DescriptionsOnly, {0, 1, 5}},
        {"battery not holder", M::DescriptionsOnly, {1}},
        {"holder", M::WithIndexEntries, {0, 1, 4, 5}}, // item 1 through its entry
        {"electricity", M::WithIndexEntries, {0, 1}},  // the heading of a sub-entry
        {"glassware", M::WithIndexEntries, {2, 3}},
        {"\"battery holder\"", M::WithIndexEntries, {0}},       // in order, next to each other
        {"\"electricity batteries\"", M::WithIndexEntries, {}}, // heading and sub-entry are apart
        {"\"holder clips\"", M::WithIndexEntries, {1}},
        {"\"glass glassware\"", M::WithIndexEntries, {}}, // description and entry are apart
        {"not glassware", M::WithIndexEntries, {0, 1, 4, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan(c.query, c.mode), c.items) << c.query;
}

TEST_F(KeywordScan, IndexOnlyWordsAreOutsideDescriptionsMode) {
    auto r = parseQuery("electricity", SearchMode::DescriptionsOnly, false);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "This word is not in the word bank.");
}

TEST_F(KeywordScan, TextsAreAssembledFromTheLastEntryBackAndSeparated) {
    SearchTextAssembler texts(SearchMode::WithIndexEntries);
    uint16_t out[kMaxSearchText];
    int n = texts.assemble(1, out);
    auto w = [&](const char* s) { return static_cast<uint16_t>(catalog.wordIndex(s)); };
    const uint16_t sep = kTextSeparator;
    std::vector<uint16_t> expected = {
        w("Battery"), w("Clip"),      sep, w("Holder"),     w("Clips"), sep, w("Electricity"),
        sep,          w("Batteries"), sep, w("Electricity")};
    EXPECT_EQ(std::vector<uint16_t>(out, out + n), expected);
}

// An item listed by many entries keeps those that fit below 1499 values.
TEST(KeywordScanLimits, EntriesThatDoNotFitAreDropped) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"Tube"};
    catalog.group2 = {"Alpha", "Omega"};
    catalog.addItem(100000, "Tube");
    std::string long100;
    for (int i = 0; i < 100; ++i)
        long100 += "Alpha ";
    // Fifteen headings of 100 words: after fourteen the text holds
    // 1 + 14 * 101 = 1415 values and the fifteenth would pass 1499, so it is
    // dropped; the short first entry, read last, still fits.
    for (int k = 0; k < 15; ++k)
        catalog.index.push_back({true, long100, {0}});
    catalog.index.insert(catalog.index.begin(), {true, "Omega", {0}});
    catalog.buildAll();
    SearchTextAssembler texts(SearchMode::WithIndexEntries);
    uint16_t out[kMaxSearchText];
    int n = texts.assemble(0, out);
    EXPECT_EQ(n, 1 + 14 * 101 + 2);
    EXPECT_EQ(std::count(out, out + n, catalog.wordIndex("Omega")), 1);
    EXPECT_EQ(std::count(out, out + n, catalog.wordIndex("Alpha")), 1400);
}

// The fast path must find exactly what the plain scan finds.
TEST_F(KeywordScan, KeptTextsAndWordSetsFindWhatThePlainScanFinds) {
    const char* queries[] = {
        "battery",
        "holder",
        "battery holder",
        "battery or glass",
        "not battery",
        "battery not holder",
        "not (battery or holder)",
        "\"battery holder\"",
        "\"holder battery\"",
        "not \"battery holder\"",
        "b*",
        "*s",
        "????",
        "\"beaker ?????\"",
        "lamp",
        "clip* or glass*",
        "(battery | beaker) ~ \"battery clip\"",
        "electricity and not clips",
        "\"holder clips\"",
        // Leading and inner wildcards (the letter-run lists), a phrase of
        // wildcards and "or" of word sets that most items hold (read from
        // the texts), "not" of a phrase.
        "*er",
        "*atter*",
        "*lder",
        "*a*s",
        "*a?s*",
        "?l*",
        "\"*a* *e*\"",
        "\"*a* *e* *o*\"",
        "\"b* *er\"",
        "*a* or *e* or *i* or *o* or *u*",
        "*a* or battery or clip*",
        "not \"*a* *e*\"",
        "not \"battery holder\" or lamp",
    };
    WordFinder finder;
    int compared = 0;
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
        KeywordIndex index(mode);
        for (bool similar : {false, true})
            for (const char* q : queries) {
                auto parsed = parseQuery(q, mode, similar, &finder);
                if (!parsed.tree)
                    continue; // an index-only word in descriptions mode
                ItemSet plain(6), fast(6);
                uint32_t a = scanCatalog(*parsed.tree, mode, plain);
                uint32_t b = index.search(*parsed.tree, fast);
                EXPECT_EQ(members(fast), members(plain)) << q << " mode " << int(mode);
                EXPECT_EQ(a, b) << q;
                ++compared;
            }
    }
    EXPECT_EQ(compared, 120); // only the index-only words fail to parse in descriptions mode
}

// Phrases of more than eight words take the wide masks; one that ends a
// word too soon and one that runs into the next entry must not match.
TEST(KeywordScanLimits, LongPhrasesAgreeWithThePlainScan) {
    kv::testing::SearchCatalog catalog;
    catalog.group1 = {"Tube", "Alpha", "Omega"};
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += i % 2 ? "Alpha " : "Tube ";
    catalog.addItem(100000, nine + "Omega");
    catalog.addItem(100100, nine);
    catalog.addItem(100200, "Omega");
    catalog.index = {{true, nine, {2}}, {true, "Omega", {2}}};
    catalog.buildAll();
    const char* queries[] = {
        "\"tube alpha tube alpha tube alpha tube alpha tube omega\"",
        "\"tube alpha tube alpha tube alpha tube alpha tube\"",
        "\"alpha tube alpha tube alpha tube alpha tube omega\"",
        "not \"tube alpha tube alpha tube alpha tube alpha t*\"",
    };
    WordFinder finder;
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
        KeywordIndex index(mode);
        for (const char* q : queries) {
            auto parsed = parseQuery(q, mode, false, &finder);
            ASSERT_TRUE(parsed.tree) << q;
            ItemSet plain(3), fast(3);
            scanCatalog(*parsed.tree, mode, plain);
            index.search(*parsed.tree, fast);
            EXPECT_EQ(members(fast), members(plain)) << q << " mode " << int(mode);
        }
    }
    // Item 1 holds the nine words and item 2 only across two entries.
    auto parsed = parseQuery(queries[1], SearchMode::WithIndexEntries, false, &finder);
    ItemSet found(3);
    KeywordIndex(SearchMode::WithIndexEntries).search(*parsed.tree, found);
    EXPECT_EQ(members(found), (std::vector<uint32_t>{0, 1, 2}));
}
