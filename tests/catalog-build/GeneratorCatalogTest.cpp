// The bundled catalog as the generator makes it from data/catalog: its
// sizes, the cases its data must cover, and that the tables read back
// through the item database's own readers.
#include "formats/TableSet.h"
#include "formats/WordBankWriter.h"
#include "generator/CatalogGenerator.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/CategoryTables.h"
#include "itemdb/IndexTables.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/PageTables.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "itemdb/SimilarWords.h"
#include "itemdb/TableHeader.h"
#include "itemdb/WordBank.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kv::itemdb;
using kv::build::GeneratedCatalog;

namespace {

// The full catalog is generated once for the suite.
class BundledCatalog : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests share the one catalog and only read
    // it, so none of them may change it.
    static void SetUpTestSuite() {
        s_catalog = new GeneratedCatalog;
        auto error = kv::build::generateCatalog(KV_CATALOG_SOURCE_DIR, *s_catalog);
        ASSERT_FALSE(error) << error->text();
    }
    static void TearDownTestSuite() {
        delete s_catalog;
        s_catalog = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_catalog, nullptr);
        // The readers take their tables from this process-wide source, which is given a pointer
        // into s_catalog. Each test sets it and TearDown clears it, so the pointer is gone before
        // TearDownTestSuite deletes the catalog.
        CatalogTables::global().setSource(&s_catalog->tables);
    }
    void TearDown() override { CatalogTables::global().setSource(nullptr); }

    static const GeneratedCatalog& catalog() { return *s_catalog; }
    static inline GeneratedCatalog* s_catalog = nullptr;
};

// Joins the words of one record in their stored order with commas, the form the expectations below
// are written in, such as "Light,Lightbulb,Bulb,Bulbs". A record without words gives an empty
// string.
std::string wordsOf(const SimilarWordRecord& r) {
    std::string out;
    for (uint32_t j = 0; j < r.wordCount(); ++j)
        out += (j ? "," : "") + std::string(wordText(r.wordAt(j)));
    return out;
}

} // namespace

TEST_F(BundledCatalog, HasTheShippedSizes) {
    const TableHeader& h = tableHeader();
    EXPECT_EQ(h.itemCount, 16255);
    EXPECT_EQ(h.wordGroup1, 4265);
    EXPECT_EQ(h.wordGroup2, 511);
    EXPECT_EQ(h.wordGroup3, 560);
    // The length in the header must agree with the size of the word text table itself, so this
    // line needs no fixed number.
    EXPECT_EQ(h.wordTextLength, TableHold(1003).size());
    EXPECT_EQ(h.pageCount, 1088);
    EXPECT_EQ(h.indexEntryCount, 8189);
    EXPECT_EQ(h.indexHeadingCount, 2547);
    EXPECT_EQ(h.itemTableCount, 16);
    EXPECT_EQ(h.shortDescriptionCount, 2123);
    EXPECT_EQ(h.subCategoryCount, 91);
    EXPECT_EQ(catalog().items.size(), 16255u);
    // The sum of the three word groups above: 4265 + 511 + 560 = 5336.
    EXPECT_EQ(catalog().words.size(), 5336u);
}

TEST_F(BundledCatalog, WordGroupsAreInBankOrderWithCaseVariantsTogether) {
    const auto& words = catalog().words;
    const TableHeader& h = tableHeader();
    // Exclusive ends of the three groups in the one word list. With the sizes above they are 4265,
    // 4776 and 5336.
    const size_t ends[] = {h.wordGroup1, size_t(h.wordGroup1) + h.wordGroup2, words.size()};
    size_t begin = 0;
    for (size_t end : ends) {
        // Starts one past the group's first word, so the last word of one group is not compared
        // with the first of the next. The order holds inside a group only.
        for (size_t i = begin + 1; i < end; ++i)
            ASSERT_TRUE(kv::build::wordBankLess(words[i - 1], words[i]))
                << words[i - 1] << " " << words[i];
        begin = end;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        // The word numbers run on through all three groups, so a word's place in the generator's
        // list is also the number that wordText takes.
        ASSERT_EQ(wordText(static_cast<uint32_t>(i)), words[i]);
        ASSERT_GE(words[i].size(), 2u);
        ASSERT_LE(words[i].size(), 21u);
    }
    const auto ac = std::find(words.begin(), words.end(), "AC");
    ASSERT_NE(ac, words.end());
    // Words that differ only in case stand side by side, with the capitals first.
    EXPECT_EQ(*(ac + 1), "ac");
}

// Compares each record, read through the item database, with the spec it was written from. On the
// way it notes which encodings and cases the data uses, and the checks after the loop fail if a
// change to the source data drops one of them.
TEST_F(BundledCatalog, EveryRecordReadsBackAsWritten) {
    const auto& specs = catalog().specs;
    std::set<int> widths;
    std::set<char> letters;
    bool negativeByte = false, negativeWord = false, longQuantity = false, quote = false,
         highPage = false, discontinued = false, otherStatus = false, live = false;
    size_t longestOrderedWith = 0;
    for (size_t i = 0; i < specs.size(); ++i) {
        const auto& s = specs[i];
        const ItemIndex index = static_cast<ItemIndex>(i);
        // Number and index must lead to each other in both directions. As findItem has to return
        // this very index for each spec, no two specs can have the same number.
        ASSERT_EQ(itemNumberAt(index), s.number);
        ASSERT_EQ(findItem(s.number), index);
        const ItemRecord r = readItemRecord(index);
        ASSERT_EQ(uint32_t(r.price), s.price) << formatItemNumber(s.number);
        ASSERT_EQ(r.discountQuantity, s.discountQuantity);
        ASSERT_EQ(r.packageSize, s.packageSize);
        ASSERT_EQ(r.catalogPage, s.catalogPage);
        ASSERT_EQ(r.liveMaterial, s.liveMaterial);
        // A spec may leave the status unset; such a record reads back as 0.
        ASSERT_EQ(r.status, s.status.value_or(0));
        // The description lines are those the generator wrote, at most 34 wide.
        std::string text = std::string(r.description[0]);
        // Rebuilds the generator's newline-joined text from the three separate lines. An empty
        // second or third line adds no newline.
        for (int l = 1; l < 3; ++l)
            if (r.description[l][0])
                text += "\n" + std::string(r.description[l]);
        ASSERT_EQ(text, catalog().items[i].description);

        // The low bits of the record's first byte hold the price width less one, so a masked value
        // of 0 to 3 stands for 1 to 4 bytes.
        widths.insert((itemRecordBytes(index)[0] & record::WidthMask) + 1);
        const ItemPricing p = priceItem(index, true);
        // A packaged item's number text ends in its package letter. The others have no letter to
        // collect.
        if (p.packaged)
            letters.insert(p.numberText.back());
        // Negative sizes are split by magnitude: -255 still fits in one byte and counts here,
        // while -256 needs more and counts in the next line.
        negativeByte |= s.packageSize < 0 && s.packageSize >= -255;
        negativeWord |= s.packageSize < -255;
        // The quote marker shares the field with real quantities, so it is left out here and noted
        // on its own in the next line.
        longQuantity |= s.discountQuantity > 254 && s.discountQuantity != kQuoteMarker;
        quote |= s.discountQuantity == kQuoteMarker;
        highPage |= s.catalogPage >= 240;
        discontinued |= r.discontinued();
        otherStatus |= r.status > 1;
        live |= r.liveMaterial;
        longestOrderedWith = std::max(longestOrderedWith, s.orderedWith.size());
        // Room for 16 entries. The longest list in the data has 10, as checked below, so the
        // buffer does not limit the count that is compared.
        ItemIndex with[16];
        ASSERT_EQ(readOrderedWith(index, with, 16), int(s.orderedWith.size()));
    }
    EXPECT_EQ(widths, (std::set<int>{1, 2, 3, 4}));
    EXPECT_FALSE(letters.empty()); // every letter: the test catalog, below
    EXPECT_TRUE(negativeByte && negativeWord);
    EXPECT_TRUE(longQuantity && quote);
    EXPECT_TRUE(highPage && discontinued && otherStatus && live);
    EXPECT_EQ(longestOrderedWith, 10u);
}

TEST_F(BundledCatalog, IndexPagesAndCategoriesCoverTheItems) {
    const uint32_t items = tableHeader().itemCount;
    // How many index entries list each item, by item index.
    std::vector<int> entriesOf(items, 0);
    uint32_t headings = 0;
    std::string previousHeading;
    for (uint32_t k = 0; k < tableHeader().indexEntryCount; ++k) {
        auto entry = indexEntry(k);
        ASSERT_TRUE(entry) << k;
        headings += entry->heading;
        // A heading lists items, or sub-entries follow it.
        if (entry->heading && !indexEntryHasItems(k)) {
            // An empty result for the entry after this one fails the check and is not
            // dereferenced.
            auto next = indexEntry(k + 1);
            EXPECT_TRUE(next && !next->heading) << "heading " << k << " has nothing under it";
        }
        // The fatal check inside the lambda leaves only the lambda, not the test. That is enough
        // to keep the increment after it within entriesOf.
        ASSERT_TRUE(forEachRunItem(indexItemList(k), [&](ItemIndex i) {
            ASSERT_LT(i, items);
            ++entriesOf[i];
        }));
    }
    EXPECT_EQ(headings, tableHeader().indexHeadingCount);
    const auto several =
        std::count_if(entriesOf.begin(), entriesOf.end(), [](int n) { return n > 1; });
    const auto none = std::count(entriesOf.begin(), entriesOf.end(), 0);
    // The data must hold both extremes: many items listed under more than one entry, and some that
    // no entry lists.
    EXPECT_GT(several, 1000);
    EXPECT_GT(none, 10);

    // Every item with a page is on that page.
    for (uint32_t i = 0; i < items; i += 97) {
        // The step of 97 samples 168 of the 16255 items. Page 0 means that the item has no page,
        // so it is passed over.
        const ItemRecord r = readItemRecord(static_cast<ItemIndex>(i));
        if (!r.catalogPage)
            continue;
        bool found = false;
        forEachPageItem(r.catalogPage, [&](ItemIndex item) { found |= item == i; });
        EXPECT_TRUE(found) << i;
    }
    // The printed catalog runs to its last page: the Pages tab's last pages
    // list items.
    for (uint16_t page : {uint16_t(1000), uint16_t(1087)}) {
        // With 1088 page slots counted from 0, page 1087 is the last one.
        size_t held = 0;
        forEachPageItem(page, [&](ItemIndex) { ++held; });
        EXPECT_GT(held, 0u) << "page " << page;
    }

    // The find boxes search by halves: headings ascend in the index
    // collation, each category's sub-categories in word-bank order.
    auto collation = [](std::string_view text) {
        // Drops quotes, apostrophes, commas and anything outside printable ASCII, turns slash and
        // hyphen into a space and ignores case. "Life-Size, Model's" becomes "LIFE SIZE MODELS".
        std::string key;
        for (unsigned char c : text)
            if (c >= 0x20 && c <= 0x7E && c != '\'' && c != '"' && c != ',')
                key.push_back(c == '/' || c == '-' ? ' ' : char(std::toupper(c)));
        return key;
    };
    std::string previous;
    for (uint32_t i = 0; i < tableHeader().indexHeadingCount; ++i) {
        auto entry = indexEntry(*indexHeadingAt(i));
        ASSERT_TRUE(entry && entry->heading);
        char line[100];
        decodeText(entry->text.data(), entry->text.data() + entry->text.size(), line, 100, 1);
        const std::string key = collation(line);
        // Equal keys are allowed, since two headings may differ only in case or in the characters
        // the key drops.
        EXPECT_LE(previous, key) << line;
        previous = key;
    }
    std::optional<SubCategoryView> before;
    std::map<char, int> perCategory;
    for (uint32_t i = 0; i < tableHeader().subCategoryCount; ++i) {
        auto sub = subCategoryAt(i);
        ASSERT_TRUE(sub) << i;
        ++perCategory[char(sub->code)];
        // The order is checked between neighbours of the same category only, because names start
        // afresh with each category code.
        if (before && before->code == sub->code) {
            EXPECT_TRUE(kv::build::wordBankLess(std::string(before->name), std::string(sub->name)))
                << before->name << " / " << sub->name;
        }
        before = sub;
        if (sub->code) {
            EXPECT_GT(sub->itemCount(), 0u) << sub->name;
        }
    }
    // The counts add up to the 91 sub-categories of the header: 90 under the seven letters and one
    // with code 0, which stands last and may be without items.
    EXPECT_EQ(
        perCategory,
        (std::map<char, int>{
            {'\0', 1}, {'C', 7}, {'G', 16}, {'H', 6}, {'N', 17}, {'P', 21}, {'S', 15}, {'T', 8}}));
    EXPECT_EQ(subCategoryAt(90)->code, 0);
}

TEST_F(BundledCatalog, SimilarWordsAndShortDescriptions) {
    std::map<std::string, std::string> records;
    std::map<std::string, uint16_t> firstWord;
    SimilarWordsReader reader;
    while (auto r = reader.next()) {
        records[std::string(r->key)] = wordsOf(*r);
        firstWord[std::string(r->key)] = r->wordAt(0);
    }
    // The loop above ends both at the end of the table and on a bad record; failed() tells the two
    // apart.
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(records.size(), 22u);
    EXPECT_EQ(records["slides"], "Slide");
    EXPECT_EQ(records["lamp"], "Light,Lightbulb,Bulb,Bulbs");
    EXPECT_EQ(records["balance"], "Scale");
    EXPECT_EQ(records["video"], "Videocassette");
    // Word numbers of the second group run from wordGroup1 up to, but not including, wordGroup1 +
    // wordGroup2, here 4265 to 4775. The word for "video" must come from that group.
    const uint32_t g1 = tableHeader().wordGroup1;
    EXPECT_GE(firstWord["video"], g1);
    EXPECT_LT(firstWord["video"], g1 + tableHeader().wordGroup2);

    // Mostly items that left the catalog.
    TableHold table(1014);
    int gone = 0;
    for (uint32_t i = 0; i < tableHeader().shortDescriptionCount; ++i) {
        // Records are five bytes long and start with the item number in three bytes, high byte
        // first: 0F 69 50 is 1010000. The other two bytes are not needed here.
        const ItemNumber n = (uint32_t(table.data()[5 * i]) << 16) |
                             (table.data()[5 * i + 1] << 8) | table.data()[5 * i + 2];
        gone += !findItem(n).has_value();
        EXPECT_NE(shortDescription(n), kNoDataText);
    }
    EXPECT_GT(gone, 2123 / 2);
}

// Two separate runs must agree byte for byte, so no step of the generator may let its output
// depend on anything but the source.
TEST(BundledCatalogBuild, SameSourceGivesTheSameBytes) {
    GeneratedCatalog first, second;
    ASSERT_FALSE(kv::build::generateCatalog(KV_CATALOG_SOURCE_DIR, first));
    ASSERT_FALSE(kv::build::generateCatalog(KV_CATALOG_SOURCE_DIR, second));
    EXPECT_EQ(first.tables.tables, second.tables.tables);
}

// The test catalog's look-alike package families sell in every size of the
// package-letter table, and its items read back priced with their letter.
TEST(TestCatalog, PackagesCoverEveryPackageLetter) {
    GeneratedCatalog catalog;
    auto error = kv::build::generateCatalog(KV_TEST_CATALOG_SOURCE_DIR, catalog);
    ASSERT_FALSE(error) << error->text();
    // The fatal check above returns before the source is set, and none follows before the reset
    // below. The global source therefore never keeps a pointer to this local catalog.
    CatalogTables::global().setSource(&catalog.tables);
    // This test has no fixture, so it loads the header itself. That must come after setSource and
    // before the items are priced.
    loadTableHeader();
    std::set<char> letters;
    bool negative = false;
    for (size_t i = 0; i < catalog.specs.size(); ++i) {
        const ItemPricing p = priceItem(static_cast<ItemIndex>(i), true);
        if (p.packaged)
            letters.insert(p.numberText.back());
        negative |= catalog.specs[i].packageSize < 0;
    }
    CatalogTables::global().setSource(nullptr);
    EXPECT_EQ(letters, (std::set<char>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'J', 'K', 'L', 'M',
                                       'N', 'P', 'Q'}));
    EXPECT_TRUE(negative);
}
