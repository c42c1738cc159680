// The search tables: what the writers produce, the readers give back, and
// damaged tables are read only as far as they are whole.
#include "TestCatalog.h"
#include "formats/SearchTableWriter.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/CategoryTables.h"
#include "itemdb/IndexTables.h"
#include "itemdb/PageTables.h"
#include "itemdb/SimilarWords.h"
#include "itemdb/TableHeader.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace kv::itemdb;
using kv::build::TableSet;

namespace {

std::vector<ItemIndex> runItems(std::span<const uint8_t> list, bool* ok = nullptr) {
    std::vector<ItemIndex> items;
    bool whole = forEachRunItem(list, [&](ItemIndex i) { items.push_back(i); });
    if (ok)
        *ok = whole;
    return items;
}

std::vector<ItemIndex> range(ItemIndex first, ItemIndex count) {
    std::vector<ItemIndex> v(count);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Installs a table set whose header carries the given counts.
class SearchTables : public ::testing::Test {
protected:
    void install(TableHeader header) {
        kv::build::writeTableHeader(header, tables);
        CatalogTables::global().setSource(&tables);
    }
    void TearDown() override { CatalogTables::global().setSource(nullptr); }
    TableSet tables;
};

} // namespace

TEST(ItemRuns, EncodesEveryRunFormAndReadsItBack) {
    // Single items, short runs, a run needing the two-byte count, repeats
    // and disorder; the largest item index the 14 bits allow.
    std::vector<ItemIndex> items = {16383, 5, 3, 4, 4, 9};
    auto longRun = range(1000, 300);
    items.insert(items.end(), longRun.begin(), longRun.end());
    const auto bytes = kv::build::encodeItemRuns(items);
    // 3..5 (3 bytes), 9 (2), 1000..1299 (4), 16383 (2).
    EXPECT_EQ(bytes.size(), 11u);
    std::vector<ItemIndex> expected = {3, 4, 5, 9};
    expected.insert(expected.end(), longRun.begin(), longRun.end());
    expected.push_back(16383);
    bool ok = false;
    EXPECT_EQ(runItems(bytes, &ok), expected);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(kv::build::encodeItemRuns({}).empty());
}

TEST(ItemRuns, ReadsOnlyWhatIsWhole) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<ItemIndex> items;
        bool ok;
    };
    const Case cases[] = {
        {{0x80, 0x07}, {7}, true},                       // one last item
        {{0xC0, 0x02, 0x03}, {2, 3, 4}, true},           // short count
        {{0xC0, 0x00, 0x81, 0x01}, range(0, 129), true}, // long count 1 + 128
        {{0x80, 0x01, 0x55}, {1}, true},                 // bytes after the last run are not read
        {{0x00, 0x01}, {1}, false},                      // no run marked last
        {{0x00, 0x01, 0x80}, {1}, false},                // half a run
        {{0xC0, 0x01}, {}, false},                       // count missing
        {{0xC0, 0x01, 0x90}, {}, false},                 // second count byte missing
        {{}, {}, true},                                  // an entry without items
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(runItems(c.bytes, &ok), c.items) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(ok, c.ok) << ::testing::PrintToString(c.bytes);
    }
}

TEST_F(SearchTables, IndexEntriesHeadingsAndItemLists) {
    std::vector<kv::build::IndexEntrySpec> entries = {
        {true, {'A', 'c', 'i', 'd', 's'}, {}},
        {false, {'a', 'c', 'e', 't', 'i', 'c'}, {12, 10, 11}},
        {false, {'b', 'o', 'r', 'i', 'c'}, {2}},
        {true, {'B', 'e', 'a', 'k', 'e', 'r', 's'}, {4, 40}},
    };
    uint16_t headingCount = 0;
    ASSERT_EQ(kv::build::writeIndexTables(entries, tables, headingCount), std::nullopt);
    EXPECT_EQ(headingCount, 2);
    TableHeader header;
    header.indexEntryCount = 4;
    header.indexHeadingCount = headingCount;
    install(header);

    for (uint32_t k = 0; k < 4; ++k) {
        auto entry = indexEntry(k);
        ASSERT_TRUE(entry) << k;
        EXPECT_EQ(entry->heading, entries[k].heading);
        EXPECT_EQ(std::vector<uint8_t>(entry->text.begin(), entry->text.end()), entries[k].text);
        EXPECT_EQ(indexEntryHasItems(k), !entries[k].items.empty());
    }
    EXPECT_FALSE(indexEntry(4));
    EXPECT_TRUE(indexItemList(0).empty());
    EXPECT_EQ(runItems(indexItemList(1)), (std::vector<ItemIndex>{10, 11, 12}));
    EXPECT_EQ(runItems(indexItemList(2)), (std::vector<ItemIndex>{2}));
    EXPECT_EQ(runItems(indexItemList(3)), (std::vector<ItemIndex>{4, 40}));
    EXPECT_EQ(indexHeadingAt(0), 0);
    EXPECT_EQ(indexHeadingAt(1), 3);
    EXPECT_FALSE(indexHeadingAt(2));
}

TEST_F(SearchTables, DamagedIndexOffsetsGiveNothing) {
    // Entry 0 ends before it starts; entry 1 passes the end of 1008; entry
    // 2's run list starts past the end of 1019.
    tables[1007] = {0x00, 0x04, 0x00, 0x02, 0x00, 0x09, 0x00, 0x0A};
    tables[1008] = {0x01, 'a', 'b', 'c'};
    tables[1018] = {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x05};
    tables[1019] = {0x80, 0x01};
    TableHeader header;
    header.indexEntryCount = 3;
    install(header);
    EXPECT_FALSE(indexEntry(0));
    EXPECT_FALSE(indexEntry(1));
    EXPECT_EQ(runItems(indexItemList(0)), (std::vector<ItemIndex>{1}));
    EXPECT_TRUE(indexItemList(2).empty());
    EXPECT_TRUE(indexEntryHasItems(2)); // the offset says so, even if it is damaged
}

TEST_F(SearchTables, PagesSplitLongRunsAndKeepEmptyPages) {
    // Page 0 empty, page 1 a run of 300 (two records), page 2 empty, page 3 scattered.
    std::vector<std::vector<ItemIndex>> pages = {{}, range(100, 300), {}, {9, 7, 8, 20}};
    ASSERT_EQ(kv::build::writePageTables(pages, tables), std::nullopt);
    EXPECT_EQ(tables[1010].size(), 4u * 3);
    TableHeader header;
    header.pageCount = 4;
    install(header);
    for (uint32_t p = 0; p < 4; ++p) {
        std::vector<ItemIndex> items;
        forEachPageItem(p, [&](ItemIndex i) { items.push_back(i); });
        auto expected = pages[p];
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(items, expected) << p;
    }
    EXPECT_EQ(pageRecords(4).end, 0u);
    EXPECT_FALSE(pageRecordAt(4));
}

TEST_F(SearchTables, PageStartsPastTheRecordsAreClipped) {
    tables[1009] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x09};
    tables[1010] = {0x00, 0x05, 0x02};
    TableHeader header;
    header.pageCount = 3; // one more than table 1009 carries
    install(header);
    EXPECT_EQ(pageRecords(0).end, 1u);
    EXPECT_EQ(pageRecords(1).begin, 1u);
    EXPECT_EQ(pageRecords(1).end, 1u);
    EXPECT_EQ(pageRecords(2).end, 0u);
}

TEST_F(SearchTables, SubCategoriesEndWithTheEndRecord) {
    std::vector<kv::build::SubCategorySpec> subs = {{'N', "Earth Science", {5, 3, 0x00FF}},
                                                    {'C', "Elementary Labware", {}}};
    uint16_t count = 0;
    ASSERT_EQ(kv::build::writeSubCategoryTables(subs, tables, count), std::nullopt);
    EXPECT_EQ(count, 3);
    TableHeader header;
    header.subCategoryCount = count;
    install(header);
    auto first = subCategoryAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, 'N');
    EXPECT_EQ(first->name, "Earth Science");
    EXPECT_EQ(first->nameOffset, 1u);
    ASSERT_EQ(first->itemCount(), 3u);
    EXPECT_EQ(first->itemAt(0), 5);
    EXPECT_EQ(first->itemAt(2), 0x00FF);
    EXPECT_EQ(subCategoryAt(1)->itemCount(), 0u);
    auto end = subCategoryAt(2);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 0);
    EXPECT_EQ(end->name, "");
    EXPECT_FALSE(subCategoryAt(3));
}

TEST(SubCategoryRecord, DamagedRecordsGiveNothing) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                              // nothing
        {'N', 'A', 'b'},                 // name without its zero
        {'N', 'A', 0, 0x00, 0x01},       // items without the end marker
        {'N', 'A', 0, 0x00, 0x01, 0xFF}, // half an end marker
    };
    for (const auto& bytes : damaged)
        EXPECT_FALSE(parseSubCategory(bytes, 0)) << ::testing::PrintToString(bytes);
    const std::vector<uint8_t> whole = {'N', 'A', 0, 0xFF, 0xFF};
    EXPECT_FALSE(parseSubCategory(whole, 5));
    EXPECT_TRUE(parseSubCategory(whole, 0));
}

TEST_F(SearchTables, SimilarWordsRoundTrip) {
    // 0x00FF and 0x01FF have a 0xFF low byte that must not end the record.
    std::vector<kv::build::SimilarWordSpec> records = {{"lamp", {0x00FF, 0x01FF, 7}},
                                                       {"balance", {3}}};
    ASSERT_EQ(kv::build::writeSimilarWords(records, tables), std::nullopt);
    install({});
    SimilarWordsReader reader;
    for (const auto& expected : records) {
        auto record = reader.next();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->key, expected.key);
        std::vector<uint16_t> words;
        for (uint32_t j = 0; j < record->wordCount(); ++j)
            words.push_back(record->wordAt(j));
        EXPECT_EQ(words, expected.words);
    }
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(kv::build::writeSimilarWords({{"x", {0xFF00}}}, tables).has_value());
}

TEST(SimilarWordsTable, DamagedTablesStopWithFailure) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                   // not even the end key
        {'a', 'b'},           // key without its zero
        {'a', 0, 0x00, 0x01}, // words without the end mark
        {'a', 0, 0x00},       // half a word
        {'a', 0, 0xFF},       // record whole, end key missing
    };
    for (const auto& bytes : damaged) {
        SimilarWordsReader reader(bytes);
        while (reader.next()) {
        }
        EXPECT_TRUE(reader.failed()) << ::testing::PrintToString(bytes);
    }
}
