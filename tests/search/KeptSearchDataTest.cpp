// The kept search work as a block of bytes: a block is used only over the
// tables it was made from and only when whole, and searches over it find
// what the plain scan finds.
#include "search/CatalogScan.h"
#include "search/KeptSearchData.h"
#include "search/KeywordIndex.h"
#include "search/QueryParser.h"
#include "search/WordFinder.h"
#include "SearchCatalog.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace kv::search;
using kv::common::ItemSet;
using kv::testing::members;

namespace {

void makeCatalog(kv::testing::SearchCatalog& catalog, const char* third) {
    catalog.group1 = {"Battery", "Holder", "Clip", "Beaker", "Glass"};
    catalog.group2 = {"Batteries"};
    catalog.addItem(100000, "Battery Holder");
    catalog.addItem(100100, "Glass Beaker");
    catalog.addItem(100200, third);
    catalog.index = {{true, "Batteries", {0, 2}}};
    catalog.buildAll();
}

// A copy kept 8-byte aligned, as the linked block is.
struct Block {
    explicit Block(std::span<const uint8_t> b) : words((b.size() + 7) / 8) {
        std::memcpy(words.data(), b.data(), b.size());
        size = b.size();
    }
    std::span<uint8_t> bytes() { return {reinterpret_cast<uint8_t*>(words.data()), size}; }
    std::vector<uint64_t> words;
    size_t size = 0;
};

} // namespace

TEST(KeptSearchData, ABlockOfTheSameTablesSearchesLikeThePlainScan) {
    kv::testing::SearchCatalog catalog;
    makeCatalog(catalog, "Battery Clip");
    Block block(KeptSearchData::build()->bytes());
    auto view = KeptSearchData::view(block.bytes());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->itemCount(), 3u);
    WordFinder finder(view);
    for (SearchMode mode : {SearchMode::DescriptionsOnly, SearchMode::WithIndexEntries}) {
        KeywordIndex index(mode, view);
        for (const char* q : {"battery", "*er", "\"battery h*\"", "not \"glass beaker\"", "b* or clip"}) {
            auto parsed = parseQuery(q, mode, true, &finder);
            ASSERT_TRUE(parsed.tree) << q;
            ItemSet plain(3), fast(3);
            scanCatalog(*parsed.tree, mode, plain);
            index.search(*parsed.tree, fast);
            EXPECT_EQ(members(fast), members(plain)) << q << " mode " << int(mode);
        }
    }
    // Description order: Battery Clip, Battery Holder, Glass Beaker.
    EXPECT_EQ(view->descriptionRank(2), 0);
    EXPECT_EQ(view->descriptionRank(0), 1);
    EXPECT_EQ(view->descriptionRank(1), 2);
}

TEST(KeptSearchData, DamagedOrForeignBlocksAreRefused) {
    kv::testing::SearchCatalog catalog;
    makeCatalog(catalog, "Battery Clip");
    const auto built = KeptSearchData::build();
    const auto whole = built->bytes();
    struct Case {
        const char* what;
        size_t offset; // byte changed, or the size cut to for a short block
        bool cut;
    } cases[] = {
        {"magic", 0, false},
        {"version", 4, false},
        {"byte order", 8, false},
        {"item count", 12, false},
        {"a section's offset", 48, false},
        {"cut short", whole.size() - 1, true},
        {"no header", 20, true},
    };
    for (const auto& c : cases) {
        Block block(whole);
        auto bytes = block.bytes();
        if (c.cut)
            bytes = bytes.first(c.offset);
        else
            bytes[c.offset] ^= 0x55;
        EXPECT_FALSE(KeptSearchData::view(bytes)) << c.what;
    }
    // Item 1's text starting past item 2's (the first section, whose offset
    // follows the 40 header bytes).
    {
        Block block(whole);
        uint32_t at = 0;
        std::memcpy(&at, block.bytes().data() + 40, 4);
        auto* starts = reinterpret_cast<uint32_t*>(block.bytes().data() + at);
        starts[1] = starts[2] + 1;
        EXPECT_FALSE(KeptSearchData::view(block.bytes()));
    }
    // The same block over other tables.
    Block block(whole);
    kv::testing::SearchCatalog other;
    makeCatalog(other, "Battery Glass");
    EXPECT_FALSE(KeptSearchData::view(block.bytes()));
}
