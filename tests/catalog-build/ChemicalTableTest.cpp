// The chemical table over a tiny source: the items it makes, its prices,
// and the two hazard checks, each fault reported with its file and line.
#include "generator/ChemicalTable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace kv::build;

namespace {

// The trailing numbers are line numbers within the text the reader gets, and the expected errors
// below quote them. A line added here shifts the later ones, so the counts in the tests must move
// too. A size row gives the item number's suffix and a price factor; a grade row gives its step in
// the number and its factor; a container row gives just the amount added to the number.
const char* kHead = "path: Chemicals > Reagents\n" // 1
                    "first page: 172\n"            // 2
                    "[table sizes]\n"              // 3
                    "25 g: 01 0.45\n"              // 4
                    "100 g: 02 1.00\n"             // 5
                    "2.5 kg: 06 10.50\n"           // 6
                    "10 kg: 07 33.00\n"            // 7
                    "500 mL: 11 3.00\n"            // 8
                    "[table grades]\n"             // 9
                    "Laboratory: 0 1.00\n"         // 10
                    "ACS Reagent: 1 1.55\n"        // 11
                    "[table containers]\n"         // 12
                    "Plastic Bottle: 0\n"          // 13
                    "Glass Bottle: 1\n";           // 14

const char* kSalt = "[chemical Sodium Chloride]\n"             // 15
                    "number: 20780\n"                          // 16
                    "section: Sodium Compounds\n"              // 17
                    "hazards: non-hazardous\n"                 // 18
                    "price: 1.45\n"                            // 19
                    "container: Plastic Bottle\n"              // 20
                    "offer Laboratory: 100 g, 2.5 kg, 10 kg\n" // 21
                    "offer ACS Reagent: 100 g\n";              // 22

// The numbers hold only when this text follows kHead and kSalt. Glass adds 1 to the number, so
// 20924 is sold as 20925.
const char* kAcid = "[chemical Sulfuric Acid]\n"  // 23
                    "number: 20924\n"             // 24
                    "section: Acids\n"            // 25
                    "hazards: corrosive\n"        // 26
                    "price: 3.80\n"               // 27
                    "container: Glass Bottle\n"   // 28
                    "offer Laboratory: 500 mL\n"; // 29

class ChemicalTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture that run at the
        // same time in separate processes don't overwrite each other's source.
        m_path =
            fs::temp_directory_path() /
            ("kv-chemicals-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    }
    // fs::remove returns false for a file that isn't there, so a test that never called read()
    // still tears down without an error.
    void TearDown() override { fs::remove(m_path); }

    std::optional<BuildError> read(const std::string& text, ChemicalTable& table) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the reader opens it. A named stream would still hold the text
        // in its buffer. Opening also truncates, so a test can call read() repeatedly, and binary
        // mode keeps the line ends as written.
        std::ofstream(m_path, std::ios::binary) << text;
        // Errors carry the label "chemicals.txt" rather than the temporary path, which lets the
        // tests compare whole messages. An empty result means the text was read without a fault.
        return readChemicalTable(m_path, "chemicals.txt", table);
    }
    fs::path m_path;
};

} // namespace

TEST_F(ChemicalTableTest, MakesEveryOfferedVariantWithItsOwnNumberPriceAndNote) {
    ChemicalTable table;
    // The dichromate comes last in the source but has the lowest number, so this input also shows
    // that the items come out in number order. Its hazards are likewise listed out of the order
    // expected below.
    auto e = read(std::string(kHead) + kSalt + kAcid +
                      "[chemical Potassium Dichromate]\nnumber: 20700\nsection: Chromium\n"
                      "hazards: oxidizer, toxic, corrosive, health hazard, environmental\n"
                      "restricted: yes\nprice: 11.70\ncontainer: Glass Bottle\n"
                      "offer Laboratory: 25 g\n",
                  table);
    // The streamed text is evaluated only when the assertion fails, so an empty e is never
    // dereferenced.
    ASSERT_FALSE(e) << e->text();
    std::vector<ChemicalItem> items;
    ASSERT_FALSE(makeChemicalItems(table, items));
    struct Want {
        // The five-digit number and the two-digit suffix as one integer. ACS salt at 100 g: 20780
        // + 2 x 1 + 0 = 20782, suffix 02, so 2078202.
        uint32_t number;
        const char* line2;
        const char* line3;
        // Rounded to the nearest 5 cents, with a half going up. The 25 g dichromate is 11.70 x
        // 1.00 x 0.45 = 5.265, so 525; the 2.5 kg salt is 1.45 x 10.50 = 15.225, midway between
        // 15.20 and 15.25, so 1525.
        long cents;
    };
    // Number: the chemical's number, + 2 per grade, + 1 for glass; the
    // suffix from the size. Price: base x grade x size, to 5 cents.
    const Want want[] = {
        {2070101, "Laboratory Grade, 25 g", "Glass Bottle, Restricted Sale", 525},
        {2078002, "Laboratory Grade, 100 g", "Plastic Bottle", 145},
        {2078006, "Laboratory Grade, 2.5 kg", "Plastic Bottle", 1525},
        {2078007, "Laboratory Grade, 10 kg", "Plastic Bottle", 4785},
        {2078202, "ACS Reagent Grade, 100 g", "Plastic Bottle", 225},
        {2092511, "Laboratory Grade, 500 mL", "Glass Bottle", 1140},
    };
    // Must be fatal: the loop indexes both arrays by the same i and would run past the end of want
    // if there were extra items.
    ASSERT_EQ(items.size(), std::size(want));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(want[i].number);
        EXPECT_EQ(items[i].number, want[i].number);
        EXPECT_EQ(items[i].lines[1], want[i].line2);
        EXPECT_EQ(items[i].lines[2], want[i].line3);
        EXPECT_EQ(items[i].cents, want[i].cents);
    }
    // An item refers to its chemical by index into table.chemicals, which keeps source order. Here
    // items[0] leads to the third chemical read.
    const Chemical& dichromate = table.chemicals[items[0].chemical];
    // Five classes give only three icons after the leading 1, as health hazard and environmental
    // add none. Corrosive comes first although the source names oxidizer first.
    EXPECT_EQ(hazardIcons(dichromate.hazards), (std::vector<int16_t>{1, 3, 2, 6}));
    EXPECT_EQ(hazardStatement(dichromate),
              "Hazards of Potassium Dichromate: corrosive, oxidizer, toxic; health hazard (may "
              "cause cancer or harm genes, fertility or organs); environmental hazard (toxic to "
              "aquatic life). Restricted sale: we sell Potassium Dichromate to schools only, in "
              "small containers, and confirm the ship-to address before we ship.");
    EXPECT_EQ(hazardIcons(table.chemicals[0].hazards), (std::vector<int16_t>{1, 4}));
    EXPECT_EQ(chemicalFamilyId(dichromate), "chemical-potassium-dichromate");
    // The hazard classes are index headings too.
    auto has = [&](const ChemicalItem& item, const std::string& heading) {
        // Each index entry is a pair of heading and subheading, and only the heading is compared.
        for (const auto& [h, sub] : item.index)
            if (h == heading)
                return true;
        return false;
    };
    EXPECT_TRUE(has(items[0], "Oxidizers"));
    EXPECT_TRUE(has(items[0], "Restricted Chemicals"));
    EXPECT_FALSE(has(items[1], "Oxidizers"));
}

TEST_F(ChemicalTableTest, FormatFaultsNameTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const std::string head = kHead;
    const Case cases[] = {
        {"unknown class", head + "[chemical X]\nhazards: explosive\n",
         "chemicals.txt:16: hazards: unknown hazard class \"explosive\""},
        {"size not in the table", head + "[chemical X]\noffer Laboratory: 5 g\n",
         "chemicals.txt:16: no size \"5 g\" in the sizes table"},
        {"grade not in the table", head + "[chemical X]\noffer Technical: 25 g\n",
         "chemicals.txt:16: no grade \"Technical\" in the grades table"},
        {"restricted in a drum",
         head + "[chemical X]\nnumber: 1\nsection: S\nhazards: toxic\nrestricted: yes\n"
                "price: 2\ncontainer: Glass Bottle\noffer Laboratory: 25 g, 2.5 kg\n",
         "chemicals.txt:22: a restricted chemical is sold in 500 g or 500 mL at most, not "
         "\"2.5 kg\""},
        {"larger size not cheaper per gram",
         "path: C\n[table sizes]\n100 g: 02 1.00\n"
         "500 g: 04 6.00\n",
         "chemicals.txt:4: size \"500 g\" must cost more than \"100 g\", and less per unit"},
        {"missing price",
         head + "[chemical X]\nnumber: 1\nsection: S\nhazards: toxic\n"
                "container: Glass Bottle\noffer Laboratory: 25 g\n",
         "chemicals.txt:15: chemical \"X\" has no \"price\""},
        {"two variants on one number",
         head + kSalt +
             "[chemical Y]\nnumber: 20780\nsection: S\nhazards: toxic\nprice: 2\n"
             "container: Plastic Bottle\noffer Laboratory: 100 g\n",
         "chemicals.txt:29: item number 20780-02 is also made by \"Sodium Chloride\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChemicalTable table;
        auto e = read(c.text, table);
        // A fault may surface while reading or only when items are made, and a case passes either
        // way. Items are made only from a table that was read without a fault.
        if (!e) {
            std::vector<ChemicalItem> items;
            e = makeChemicalItems(table, items);
        }
        ASSERT_TRUE(e);
        // Compares just the start of the message, so an error may continue after the expected
        // text. A message shorter than expected still fails.
        EXPECT_EQ(e->text().substr(0, std::string(c.error).size()), c.error);
    }
}

TEST_F(ChemicalTableTest, HazardCheckFindsChemicalsWithoutHazardData) {
    ChemicalTable table;
    std::string noData = "[chemical Mystery Salt]\nnumber: 21500\nsection: S\nprice: 2.10\n"
                         "container: Plastic Bottle\noffer Laboratory: 100 g\n";
    std::string mixed = "[chemical Odd]\nnumber: 21510\nsection: S\n"
                        "hazards: non-hazardous, toxic\nprice: 2.20\n"
                        "container: Plastic Bottle\noffer Laboratory: 100 g\n";
    // Both faulty chemicals must get through the reader: missing or contradictory hazards are left
    // to checkChemicalHazards, which reports them all instead of stopping at the first.
    ASSERT_FALSE(read(std::string(kHead) + kSalt + noData + mixed, table));
    std::vector<std::string> found;
    for (const auto& e : checkChemicalHazards(table))
        found.push_back(e.text());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "chemicals.txt:23: chemical \"Mystery Salt\" has no hazard data "
                         "(hazards: ...)",
                         "chemicals.txt:32: chemical \"Odd\": non-hazardous stands with no "
                         "other class"}));
}

TEST_F(ChemicalTableTest, IconCheckFindsIconsThatContradictTheChemicals) {
    ChemicalTable table;
    ASSERT_FALSE(read(std::string(kHead) + kSalt + kAcid, table));
    // Keyed by full item number, so the acid appears under 2092511, with the 1 for glass already
    // added, and not under its source number 20924. The indices 0 and 1 follow the order of the
    // source text.
    const std::map<kv::itemdb::ItemNumber, ChemicalOfItem> chemicals = {
        {2078002, {"Sodium Chloride", table.chemicals[0].hazards}},
        {2092511, {"Sulfuric Acid", table.chemicals[1].hazards}}};
    struct Case {
        const char* name;
        std::vector<int16_t> icons;
        std::vector<kv::itemdb::ItemNumber> items;
        std::vector<std::string> errors;
    };
    // Icon 4 claims non-hazardous and icon 3 corrosive. Where an entry covers both chemicals, only
    // the one that contradicts the icon is reported. Leaving hazard icons out is no fault, and an
    // item number that isn't in the map is passed over.
    const Case cases[] = {
        {"icons that fit", {1, 3}, {2092511}, {}},
        {"no hazard icon at all", {1, 15}, {2078002, 2092511}, {}},
        {"non-hazardous over an acid",
         {1, 4},
         {2078002, 2092511},
         {"new.tree:7: entry \"E\": icon 4 (non-hazardous) contradicts 20925-11 Sulfuric Acid "
          "(corrosive)"}},
        {"corrosive over table salt",
         {3},
         {2078002, 2092511},
         {"new.tree:7: entry \"E\": icon 3 (corrosive) contradicts 20780-02 Sodium Chloride "
          "(non-hazardous)"}},
        {"items that are no chemicals", {4}, {1010000}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (const auto& e : checkHazardIcons({{"new.tree", 7, "E", c.icons, c.items}}, chemicals))
            found.push_back(e.text());
        EXPECT_EQ(found, c.errors);
    }
}

// Reads the real source in place, so it needs no temporary file and doesn't use the fixture.
TEST(ChemicalTableSource, ShippedTableReadsAndPassesTheHazardCheck) {
    ChemicalTable table;
    auto e = readChemicalTable(fs::path(KV_CATALOG_SOURCE_DIR) / "chemicals.txt", "chemicals.txt",
                               table);
    ASSERT_FALSE(e) << e->text();
    // ADD_FAILURE doesn't end the test, so one run lists every chemical that fails the check.
    for (const auto& error : checkChemicalHazards(table))
        ADD_FAILURE() << error.text();
    std::vector<ChemicalItem> items;
    auto made = makeChemicalItems(table, items);
    ASSERT_FALSE(made) << made->text();
    // Facts a teacher checks first.
    auto hazards = [&](const std::string& name) {
        for (const auto& c : table.chemicals)
            if (c.name == name)
                return hazardWords(c.hazards);
        // A chemical missing from the table then shows up as a readable mismatch in the
        // comparisons below.
        return std::string("not in the table");
    };
    EXPECT_EQ(hazards("Sulfuric Acid"), "corrosive");
    EXPECT_EQ(hazards("Sodium Hydroxide"), "corrosive");
    EXPECT_EQ(hazards("Ammonium Nitrate"), "oxidizer, irritant");
    EXPECT_EQ(hazards("Acetone"), "flammable, irritant");
    EXPECT_EQ(hazards("Sodium Chloride"), "non-hazardous");
    EXPECT_EQ(hazards("Potassium Dichromate"),
              "corrosive, oxidizer, toxic, health hazard, environmental");
}
