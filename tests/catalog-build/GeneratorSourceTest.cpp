// The generator over a tiny source: exact counts, and faults in the source
// reported with the file and line that hold them.
#include "generator/CatalogGenerator.h"
#include "generator/ChemicalTable.h"
#include "generator/GeneratorStages.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;
using kv::build::GeneratedCatalog;

namespace {

// Four items (two sizes of two beakers), four description words, one
// index-only word, two number words; one heading with two sub-entries.
const std::map<std::string, std::string> kTinySource = {
    {"catalog.txt", "items: 4\n"
                    "words: 4 1 2\n"
                    "index entries: 3\n"
                    "index headings: 1\n"
                    "pages: 20\n"
                    "short descriptions: 2\n"
                    "sub-categories: 2\n"},
    {"families/a.txt", "[family beaker]\n"
                       "path: Labware > Beakers\n"
                       "number: 10100\n"
                       "axis size: 50 mL | 100 mL\n"
                       "axis kind: Glass | Plastic\n"
                       "line1: Beaker, {size}\n"
                       "line2: {kind}\n"
                       "price: 1.80\n"
                       "page: 12\n"
                       "index: Beakers / {kind}\n"},
    {"index.txt", "# no topics\n"},
    {"categories.txt", "[category N]\nBiology: beaker | 2\n"},
    {"similar.txt", "cup: Beakers\n"},
    {"stopwords.txt", "[list stopwords]\n  and the\n"},
};

// Gives each test a fresh copy of kTinySource on disk. A test overwrites the file it is about with
// write() and then runs the generator over the whole directory.
class TinySource : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so different tests do not write into each other's
        // source.
        m_dir = fs::temp_directory_path() /
                ("kv-generator-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run may have left. It also makes SetUp fit to be called again
        // inside a test to get back the unchanged source.
        fs::remove_all(m_dir);
        // The subdirectory must exist before families/a.txt is written, as opening a stream does
        // not create directories.
        fs::create_directories(m_dir / "families");
        for (const auto& [name, text] : kTinySource)
            write(name, text);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void write(const std::string& name, const std::string& text) {
        // Replaces the whole file. Binary mode keeps the line ends as given, and the temporary
        // stream closes at the end of the statement, so the text is on disk before the generator
        // reads it.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // Runs the generator for its error alone and throws the catalog away. An empty string means
    // that it succeeded.
    std::string error() {
        GeneratedCatalog catalog;
        auto e = kv::build::generateCatalog(m_dir, catalog);
        return e ? e->text() : "";
    }
    fs::path m_dir;
};

} // namespace

TEST_F(TinySource, MakesExactlyTheAskedCounts) {
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    EXPECT_EQ(catalog.header.itemCount, 4);
    // The three groups follow one another: four description words, then "Beakers", which only the
    // index uses, then the numbers. Case does not count in the order, so "mL" stands before
    // "Plastic", and numbers sort as text, so "100" stands before "50".
    EXPECT_EQ(catalog.words, (std::vector<std::string>{"Beaker", "Glass", "mL", "Plastic",
                                                       "Beakers", "100", "50"}));
    EXPECT_EQ(catalog.header.indexEntryCount, 3);
    EXPECT_EQ(catalog.header.shortDescriptionCount, 2);
    // Numbers: five-digit number per leading combination, last axis the suffix.
    std::vector<uint32_t> numbers;
    for (const auto& item : catalog.items)
        numbers.push_back(item.number);
    // The 50 mL size takes 10100 and the 100 mL size 10101. Glass and Plastic add the suffixes 00
    // and 01, so 100 mL Plastic is 10101-01, held as 1010101.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1010000, 1010001, 1010100, 1010101}));
    EXPECT_EQ(catalog.items[1].description, "Beaker, 50 mL\nPlastic");
    EXPECT_EQ(catalog.items[0].path, (std::vector<std::string>{"Labware", "Beakers"}));
}

// Puts one fault at a time into an otherwise sound source and checks that the message starts with
// the right file and line.
TEST_F(TinySource, FaultsNameTheirFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const std::string family = kTinySource.at("families/a.txt");
    // Returns a copy of the family text with the first occurrence of "from" replaced. That text
    // must occur in it: if find fails, replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = family;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The template is filled before its length is judged. With Glass the line is exactly 34
    // characters and fits; with Plastic it is 36, so the message quotes the Plastic line.
    const std::string longLine =
        replaced("line2: {kind}", "line2: {kind} Beaker With A Very Long Name");
    const std::string unknown = replaced("page: 12", "pages: 12");
    // An amount needs both decimals: 1.80 is accepted, 1.8 is not.
    const std::string badPrice = replaced("price: 1.80", "price: 1.8");
    // "pages: 20" gives the slots 0 to 19, so page 20 is the first that does not exist.
    const std::string pastLast = replaced("page: 12", "page: 20");
    const std::string noFamily = family + "with: flask\n";
    const std::string twice =
        family + "\n[family other]\npath: A\nnumber: 10101\nline1: Other\nprice: 1.00\n";
    // Messages are compared as prefixes, so a case may give only the start of a longer text.
    const Case cases[] = {
        {"catalog.txt",
         "items: 5\nwords: 4 1 2\npages: 20\nsub-categories: 2\nshort descriptions: 2\n",
         "catalog.txt:1: the families make 4 items, fewer than the 5 asked for"},
        {"families/a.txt", longLine.c_str(),
         "families/a.txt:7: line \"Plastic Beaker With A Very Long Name\""},
        {"families/a.txt", unknown.c_str(), "families/a.txt:9: unknown field \"pages\""},
        {"families/a.txt", badPrice.c_str(),
         "families/a.txt:8: price \"1.8\" is not an amount in dollars"},
        {"families/a.txt", pastLast.c_str(),
         "families/a.txt:9: page 20 is past the last page slot"},
        {"families/a.txt", noFamily.c_str(), "families/a.txt:1: with: no family \"flask\""},
        {"families/a.txt", twice.c_str(),
         "families/a.txt:12: item number 10101-00 is also made by"},
        {"families/a.txt", "[family x]\nthis line has no colon\n",
         "families/a.txt:2: expected \"key: value\""},
        {"similar.txt", "cup: Goblet\n",
         "similar.txt:1: \"Goblet\" is not a searchable word of the bank"},
        {"categories.txt", "[category N]\nBiology: flask\n",
         "categories.txt:2: \"flask\" selects no items"},
        {"categories.txt", "[category X]\n",
         "categories.txt:1: expected \"[category X]\" with X one of"},
        {"index.txt", "[heading Glassware]\nitems: beaker | none\n",
         "index.txt:2: expected a count after '|'"},
    };
    for (const auto& c : cases) {
        // Restores all files first. Without it the fault of the case before would still be in the
        // source and could be reported in place of this one.
        SetUp();
        write(c.file, c.text);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with the message.
        EXPECT_EQ(error().rfind(c.message, 0), 0u) << "got: " << error();
    }
}

// A base price times the factor of a grade: the cheaper grade of the same
// product costs less, whatever the order of the axes.
TEST_F(TinySource, PriceTimesAFactorOfAnAxis) {
    // Each axis carries a second part beside its label, and the price line multiplies the two. The
    // size gives the base price and the kind gives the factor.
    write("families/a.txt", "[family beaker]\n"
                            "path: Labware > Beakers\n"
                            "number: 10100\n"
                            "axis size, price: 50 mL; 2.00 | 100 mL; 3.00\n"
                            "axis kind, factor: Glass; 1.00 | Plastic; 0.50\n"
                            "line1: Beaker, {size}\n"
                            "line2: {kind}\n"
                            "price: {price} x {factor}\n"
                            "page: 12\n"
                            "index: Beakers / {kind}\n");
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    ASSERT_EQ(catalog.specs.size(), 4u);
    // Prices are in cents and the last axis runs fastest: 2.00 x 1.00, 2.00 x 0.50, 3.00 x 1.00
    // and 3.00 x 0.50.
    EXPECT_EQ(catalog.specs[0].price, 200u);
    EXPECT_EQ(catalog.specs[1].price, 100u);
    EXPECT_EQ(catalog.specs[2].price, 300u);
    EXPECT_EQ(catalog.specs[3].price, 150u);
    // A factor that is not a number makes the whole price text invalid, and the message quotes all
    // of it.
    write("families/a.txt", "[family beaker]\npath: Labware > Beakers\nnumber: 10100\n"
                            "line1: Beaker\nprice: 2.00 x half\n");
    EXPECT_EQ(error().rfind("families/a.txt:5: price \"2.00 x half\" is not an amount in dollars", 0),
              0u)
        << error();
}

// A combination left out keeps its number unused: the other items keep theirs.
TEST_F(TinySource, SkipLeavesACombinationOut) {
    // Asks for three items, because the skip below takes one away from the four combinations.
    write("catalog.txt", "items: 3\nwords: 4 1 2\nindex entries: 3\nindex headings: 1\n"
                         "pages: 20\nshort descriptions: 2\nsub-categories: 2\n");
    const std::string family = kTinySource.at("families/a.txt");
    write("families/a.txt", family + "skip: size = 50 mL, kind = Plastic\n");
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    std::vector<uint32_t> numbers;
    for (const auto& item : catalog.items)
        numbers.push_back(item.number);
    // 1010001, the 50 mL Plastic beaker, is missing, and 1010100 has not moved up to fill the gap.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1010000, 1010100, 1010101}));
    const std::pair<const char*, const char*> faults[] = {
        {"skip: colour = Red\n", "families/a.txt:11: skip: no axis part \"colour\""},
        {"skip: kind = Steel\n", "families/a.txt:11: skip: part \"kind\" has no value \"Steel\""},
        {"skip: Plastic\n", "families/a.txt:11: skip: expected \"PART = VALUE, PART = VALUE\""},
        {"skip: size = 50 mL, size = 100 mL\n",
         "families/a.txt:11: skip: no combination has these values"},
    };
    for (const auto& [line, message] : faults) {
        // Each write replaces the same file, so no fault carries over to the next round and the
        // other files need no reset.
        write("families/a.txt", family + line);
        EXPECT_EQ(error(), message);
    }
}

// Selectors of categories and index headings: a family's items with one
// value of an axis part, and a first list taken whole before the rest.
TEST_F(TinySource, SelectorsByAxisPartAndFirstList) {
    GeneratedCatalog catalog;
    // The stages keep the generator's drafts after the run, so that select can be called on them
    // directly.
    kv::build::GeneratorStages stages;
    auto e = kv::build::generateCatalog(m_dir, catalog, stages);
    ASSERT_FALSE(e) << e->text();
    // Only the name matters here. Together with the line number 7 passed to select it makes up the
    // place that the errors name.
    const kv::build::SourceFile file{"categories.txt", {}};
    struct Case {
        const char* text;
        std::vector<uint32_t> numbers; // empty: the error
        const char* error;
    };
    // A count below the number of matches picks items spread over them: 2 of the 4 beakers gives
    // the first and the third. With a first list, "beaker[kind=Plastic]; beaker | 3" takes both
    // Plastic items and fills up with one more, and the result is in item order. If both lists
    // hold the same two items, asking for 3 gives those two once each and no error.
    const Case cases[] = {
        {"beaker | 2", {1010000, 1010100}, ""},
        {"beaker[kind=Plastic]", {1010001, 1010101}, ""},
        {"beaker[ kind = Plastic ] | 1", {1010001}, ""},
        {"beaker[kind=Plastic]; beaker | 3", {1010000, 1010001, 1010101}, ""},
        {"beaker[kind=Plastic]; beaker[kind=Plastic] | 3", {1010001, 1010101}, ""},
        {"beaker[kind=Steel]", {}, "categories.txt:7: \"beaker[kind=Steel]\" selects no items"},
        {"beaker[kind]", {}, "categories.txt:7: \"beaker[kind]\": expected \"FAMILY[PART=VALUE]\""},
        {"beaker; beaker; beaker", {}, "categories.txt:7: more than one ';'"},
    };
    for (const auto& c : cases) {
        std::vector<kv::itemdb::ItemIndex> found;
        auto error = stages.items.select(file, 7, c.text, 40, true, found);
        std::vector<uint32_t> numbers;
        // select returns item indexes; the drafts turn them into numbers that can be compared.
        for (auto i : found)
            numbers.push_back(stages.items.drafts[i].number);
        // Checked for the faulty selectors too: they must leave the result empty as well as report
        // an error.
        EXPECT_EQ(numbers, c.numbers) << c.text;
        EXPECT_EQ(error ? error->text() : "", c.error) << c.text;
    }
}

// Hazard classes of a family, for all its items or each by an axis part:
// the entry shows the icons all of them share and each one's classes in words.
TEST_F(TinySource, HazardClassesOfAFamily) {
    const std::string family = kTinySource.at("families/a.txt");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = family;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // One line becomes two: the kind axis gains a hazard part, and the hazards field takes its
    // value from that part, so each item gets the classes of its own kind.
    const std::string perKind = replaced("axis kind: Glass | Plastic\n",
                                         "axis kind, hazard: Glass; non-hazardous | Plastic; "
                                         "flammable, irritant\nhazards: {hazard}\n");
    write("families/a.txt", perKind);
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    ASSERT_EQ(catalog.items.size(), 4u);
    EXPECT_EQ(catalog.items[0].hazards, kv::build::NonHazardous);
    // Classes are flags, so an item with several holds them combined.
    EXPECT_EQ(catalog.items[1].hazards, kv::build::Flammable | kv::build::Irritant);
    // Glass and Plastic have no hazard class in common, so neither flammable nor irritant adds an
    // icon to the shared entry.
    EXPECT_EQ(catalog.items[0].entryIcons, (std::vector<int16_t>{1}));
    EXPECT_EQ(catalog.items[0].entryNote,
              "Glass: not classified as hazardous. Plastic: flammable; irritant (harmful if "
              "swallowed, irritates skin or eyes).");

    write("families/a.txt", family + "hazards: corrosive\n");
    // Starts from an empty catalog, so nothing checked below can come from the run before.
    catalog = {};
    e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    EXPECT_EQ(catalog.items[3].hazards, kv::build::Corrosive);
    EXPECT_EQ(catalog.items[3].entryIcons, (std::vector<int16_t>{1, 3}));
    // With the same class on all items the note states it once, without a part for each kind.
    EXPECT_EQ(catalog.items[3].entryNote, "Hazards: corrosive.");

    write("families/a.txt", family + "hazards: caustic\n");
    EXPECT_EQ(error().rfind("families/a.txt:11: hazards: unknown hazard class \"caustic\"", 0), 0u)
        << error();
    // Non-hazardous denies any hazard, so it is refused beside a real class, even one that is
    // known.
    write("families/a.txt", family + "hazards: non-hazardous, toxic\n");
    EXPECT_EQ(error(), "families/a.txt:11: hazards: non-hazardous stands with no other class");
}

// A maker's number carried by an axis part stands on the products that have one.
TEST_F(TinySource, MakersNumberFromAnAxisPart) {
    // The maker part of Glass holds a placeholder of its own, {model}, so a part's value has to be
    // filled in as well as the line that uses it.
    write("families/a.txt", "[family beaker]\n"
                            "path: Labware > Beakers\n"
                            "number: 10100\n"
                            "axis size: 50 mL | 100 mL\n"
                            "axis kind, maker: Glass; Mfr. No. GB-{model} | Plastic; Reusable\n"
                            "line1: Beaker, {size}\n"
                            "line2: {kind}\n"
                            "line3: {maker}\n"
                            "price: 1.80\n"
                            "page: 12\n"
                            "index: Beakers / {kind}\n");
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    ASSERT_EQ(catalog.items.size(), 4u);
    const std::string& glass = catalog.items[0].description;
    const size_t at = glass.find("Mfr. No. GB-");
    ASSERT_NE(at, std::string::npos) << glass;
    // The searched prefix has no digit in it and line3 is the last line, so a digit found from
    // there on comes from the filled-in model. Which digits they are is left open.
    EXPECT_NE(glass.find_first_of("0123456789", at), std::string::npos) << glass;
    EXPECT_EQ(glass.find('{'), std::string::npos) << glass;
    EXPECT_NE(catalog.items[1].description.find("Reusable"), std::string::npos);
}

TEST_F(TinySource, FamilyFieldsShapeTheItems) {
    // Six items; the filler family gives up two, spread over it, to meet "items: 4".
    write("catalog.txt", "items: 4\nwords: 4 1 2\nindex entries: 3\nindex headings: 1\npages: 300\n"
                         "short descriptions: 2\nsub-categories: 2\n");
    // Two sizes times three kinds make the six items. Plastic is named twice so that the third
    // kind adds no word to the bank.
    write("families/a.txt", "[family beaker]\n"
                            "path: Labware > Beakers\n"
                            "number: 10100\n"
                            "axis size: 50 mL | 100 mL\n"
                            "axis kind: Glass | Plastic | Plastic\n"
                            "line1: Beaker, {size}\n"
                            "line2: {kind}\n"
                            "price: 1.80\n"
                            "growth: 100%\n"
                            "spread: 0%\n"
                            "width: 3\n"
                            "package: -12\n"
                            "discount: 300 at 1.50 every 2\n"
                            "page: 250\n"
                            "page per: 2\n"
                            "live: yes\n"
                            "discontinued: 2\n"
                            "status: 4\n"
                            "hidden: 3\n"
                            "index: Beakers / {kind}\n"
                            "filler: yes\n");
    GeneratedCatalog catalog;
    auto e = kv::build::generateCatalog(m_dir, catalog);
    ASSERT_FALSE(e) << e->text();
    ASSERT_EQ(catalog.specs.size(), 4u);
    struct Expect {
        uint32_t number, price, discountQuantity, discountPrice;
        uint16_t page;
        uint8_t status;
        bool inTree;
    };
    // Items 2 and 5 of the six are dropped. Price doubles along the last
    // axis; every second item has the discount, every second is
    // discontinued, every third is not in the tree.
    const Expect expect[] = {{1010000, 180, 300, 150, 250, 4, true},
                             {1010002, 720, 300, 150, 251, 4, false},
                             {1010100, 180, 0, 0, 251, 5, true},
                             {1010102, 720, 0, 0, 252, 5, false}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& s = catalog.specs[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.number, expect[i].number);
        EXPECT_EQ(s.price, expect[i].price);
        EXPECT_EQ(s.discountQuantity, expect[i].discountQuantity);
        // Without a discount quantity there is no discount price to compare.
        if (s.discountQuantity) {
            EXPECT_EQ(s.discountPrice, expect[i].discountPrice);
        }
        EXPECT_EQ(s.catalogPage, expect[i].page);
        EXPECT_EQ(s.status, expect[i].status);
        // The price would fit in fewer bytes; the family's width field sets the 3.
        EXPECT_EQ(s.priceWidth, 3);
        EXPECT_EQ(s.packageSize, -12);
        EXPECT_TRUE(s.liveMaterial);
        EXPECT_EQ(catalog.items[i].inCatalogTree, expect[i].inTree);
        // The item's flag and the lowest bit of its status must agree.
        EXPECT_EQ(catalog.items[i].discontinued, (expect[i].status & 1) != 0);
    }
}

// "page layout: spread": the families' pages give the order and density,
// and the crowded page is split over the slots left.
TEST_F(TinySource, SpreadLayoutSplitsTheCrowdedPageOverTheSlotsLeft) {
    const std::string counts = "items: 16\nwords: 4 1 2\nindex entries: 3\nindex headings: 1\n"
                               "pages: 12\nshort descriptions: 2\nsub-categories: 2\n";
    // Four items a page each on pages 2 to 5; twelve on page 8.
    std::string a = kTinySource.at("families/a.txt");
    a.replace(a.find("page: 12"), 8, "page: 2");
    write("families/a.txt", a + "page per: 1\n");
    // Two sizes times six kinds make twelve items, and "page per: 12" puts them all on page 8.
    // Glass and Plastic repeat, so the word counts stay as they are.
    write("families/b.txt", "[family beaker-b]\npath: Labware > Beakers\nnumber: 10200\n"
                            "axis size: 50 mL | 100 mL\n"
                            "axis kind: Glass | Plastic | Glass | Plastic | Glass | Plastic\n"
                            "line1: Beaker, {size}\nline2: {kind}\nprice: 1.80\npage: 8\n"
                            "page per: 12\n");
    // Leaving the setting out gives the same pages as "as given". For the spread, "pages: 12"
    // makes 11 the last slot, so the twelve items share six slots, two on each.
    const std::pair<const char*, std::vector<uint16_t>> layouts[] = {
        {"", {2, 3, 4, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
        {"page layout: as given\n", {2, 3, 4, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
        // Pages 2 to 5 close up; page 8 takes the six slots 6 to 11.
        {"page layout: spread\n", {2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11}},
    };
    for (const auto& [layout, pages] : layouts) {
        write("catalog.txt", counts + layout);
        GeneratedCatalog catalog;
        auto e = kv::build::generateCatalog(m_dir, catalog);
        ASSERT_FALSE(e) << e->text();
        std::vector<uint16_t> got;
        // The specs are in item number order, so the four pages of the first family come before
        // those of the second.
        for (const auto& s : catalog.specs)
            got.push_back(s.catalogPage);
        EXPECT_EQ(got, pages) << layout;
    }
    write("catalog.txt", counts + "page layout: sideways\n");
    EXPECT_EQ(error(), "catalog.txt:8: page layout: expected \"spread\" or \"as given\"");
}
