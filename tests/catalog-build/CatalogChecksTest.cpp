// The catalog checks of kvr-build --check, each on a copy of the test
// catalog (tests/catalog-source, which passes them all) with one change.
#include "checks/CatalogCheck.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using kv::build::CheckSource;

namespace {

// A scratch copy of the test catalog.
class CatalogCopy {
public:
    // The folder name joins the process id and a counter, so test processes running side by side
    // and several copies within one process don't share a folder.
    CatalogCopy() {
        static int n = 0;
        m_dir = fs::temp_directory_path() /
                ("kv-checks-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::copy(KV_TEST_CATALOG_SOURCE_DIR, m_dir, fs::copy_options::recursive);
    }
    // Each object owns its folder and removes it, also when an ASSERT leaves the test early. That
    // is why copying is ruled out: of two objects with one path, the first to go would take the
    // files from under the other.
    ~CatalogCopy() { fs::remove_all(m_dir); }
    CatalogCopy(const CatalogCopy&) = delete;
    CatalogCopy& operator=(const CatalogCopy&) = delete;

    // Append mode creates the file when it is not there yet, which is how families/09-case.txt,
    // tree/90-case.tree and known.txt come about. Their findings count lines from the start of the
    // appended text. The subfolder itself has to exist.
    void append(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary | std::ios::app) << text;
    }
    // Changes the first match only, so the text to find has to be specific. A missing text is a
    // failure, but ASSERT_NE returns from this method alone: the calling test goes on with the
    // file unchanged, and its later expectations may fail as well.
    void replace(const std::string& name, const std::string& from, const std::string& to) {
        std::stringstream text;
        // The input stream is a temporary that closes at the end of this statement, so the file is
        // no longer open for reading when it is truncated below.
        text << std::ifstream(m_dir / name, std::ios::binary).rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(m_dir / name, std::ios::binary | std::ios::trunc) << s;
    }
    // A finding as "file:line: message" with the file named inside the copy.
    std::string shown(const kv::build::BuildError& e) const {
        // Findings name files by their path in the scratch folder, which differs from run to run;
        // cutting the prefix lets the cases compare with fixed text. rfind from 0 can match only
        // at the beginning, so a text without the prefix comes back whole.
        std::string text = e.text();
        const std::string prefix = m_dir.string() + "/";
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    }
    const fs::path& path() const { return m_dir; }

private:
    fs::path m_dir;
};

// Entries of a tree file that share one body sentence.
std::string entriesSaying(int count, const std::string& sentence) {
    std::string tree;
    for (int i = 1; i <= count; ++i)
        tree += "= Case " + std::to_string(i) + "\n> {5}Case{0}\n> " + sentence + "\n";
    return tree;
}

// Two families of two sizes each, with words the test catalog's bank holds.
std::string twoFamilies(const std::string& secondPath, const std::string& secondPrice) {
    return "[family case-a]\npath: Laboratory Equipment > Glassware > Flasks\nnumber: 30000\n"
           "axis size: 50 mL | 100 mL\nline1: Beaker, {size}\nprice: 2.00\ngrowth: 10%\n"
           "\n[family case-b]\npath: " +
           secondPath +
           "\nnumber: 30100\naxis size: 50 mL | 100 mL\nline1: Beaker, {size}\nprice: " +
           secondPrice + "\ngrowth: 10%\n";
}

// One family whose price grows over the values of its last axis.
std::string growingOver(const std::string& values) {
    return "[family case-growth]\npath: Laboratory Equipment > Glassware > Flasks\nnumber: 30000\n"
           "axis size: " +
           values + "\nline1: Beaker\nprice: 2.00\ngrowth: 10%\n";
}

// The same, priced by a base price times a factor of the size.
std::string twoFactorFamilies(const std::string& secondPath, const std::string& secondFactor) {
    return "[family case-a]\npath: Laboratory Equipment > Glassware > Flasks\nnumber: 30000\n"
           "axis size, factor: 50 mL; 1.00 | 100 mL; 1.80\nline1: Beaker, {size}\n"
           "price: 2.00 x {factor}\n"
           "\n[family case-b]\npath: " +
           secondPath +
           "\nnumber: 30100\naxis size, factor: 50 mL; 1.00 | 100 mL; " + secondFactor +
           "\nline1: Beaker, {size}\nprice: 2.00 x {factor}\n";
}

// A title in two forms, in words the test catalog's bank holds.
std::string guide(const std::string& axis, const std::string& price) {
    return "[family case-guide]\npath: Laboratory Equipment > Glassware > Flasks\nnumber: 30000\n" +
           axis + "line1: Beaker\nspread: 0%\nprice: " + price + "\n";
}

// A chemical table of one chemical, in words the test catalog's bank holds.
std::string chemicalTable(const std::string& hazards) {
    return "path: Chemicals > Salts\nfirst page: 10\n[table sizes]\n100 g: 02 1.00\n"
           "500 g: 04 3.00\n[table grades]\nLaboratory: 0 1.00\n[table containers]\n"
           "Borosilicate Glass: 0\n[chemical Copper Sulfate]\nnumber: 21000\nsection: Salts\n" +
           hazards + "price: 3.55\ncontainer: Borosilicate Glass\n"
                     "offer Laboratory: 100 g, 500 g\n";
}

struct Edit {
    enum Kind { Append, Replace } kind;
    std::string file, a, b = {}; // Append: text a; Replace: a by b
};

// A row with 0 findings marks the permitted side of a rule, such as 20 entries sharing a sentence
// where 21 are too many.
struct Case {
    const char* what;
    const char* check;
    std::vector<Edit> edits;
    // Compared exactly, so a check that reports the same trouble twice fails the case. The text of
    // findings after the first is not compared.
    size_t findings;
    std::string first; // the first finding, "" when none
};

} // namespace

TEST(CatalogChecks, TestCatalogPassesEveryCheck) {
    CatalogCopy copy;
    auto source = std::make_unique<CheckSource>();
    auto error = kv::build::compileForChecks(copy.path(), *source);
    ASSERT_FALSE(error) << error->text();
    // Without this, an empty list of checks would skip the loop and the test would pass having
    // tested nothing.
    ASSERT_GE(kv::build::catalogChecks().size(), 3u);
    for (const auto& check : kv::build::catalogChecks()) {
        const auto findings = kv::build::runCheck(*source, check.name);
        // The streamed part is evaluated only when the expectation fails, that is when findings is
        // not empty, so front() is not called on an empty list.
        EXPECT_TRUE(findings.empty()) << check.name << ": " << copy.shown(findings.front());
    }
}

TEST(CatalogChecks, EachCheckFindsWhatBreaksItsRule) {
    // catalog.txt states the number of items, and a case that adds some replaces this line with
    // the new total. For the chemical cases the total is worked out: substr(7) skips "items: ",
    // stoi gives 237, and adding 2 makes "items: 239".
    const std::string items = "items: 237";
    // The chemical cases add two items.
    const std::string twoMore = "items: " + std::to_string(std::stoi(items.substr(7)) + 2);
    // Several cases sit just on either side of a limit. "Electroencephalographs" has 22 letters
    // where the bank takes 21; a base price of 2.05 instead of 2.00, or a last factor of 1.90
    // instead of 1.80, makes a scale of its own. "A case. But this one is shared! Yes." splits
    // into three sentences, of which the middle one alone is reported. The item totals follow from
    // the added families: 238 for one item, 239 for two, 241 for four and 242 for five.
    const Case cases[] = {
        {"the bank one word short: the last maker's code is left out",
         "word-bank",
         {{Edit::Replace, "catalog.txt", "words: 62", "words: 61"}},
         1,
         "families/03-records.txt:10: description word \"TLOVAZ\" is not in the word bank "
         "(1 item, 12000-02)"},
        {"a word too long for the bank",
         "word-bank",
         {{Edit::Append, "families/09-case.txt",
           "[family case]\npath: Laboratory Equipment\nnumber: 30000\n"
           "line1: Beaker, Electroencephalographs\nprice: 2.00\n"},
          {Edit::Replace, "catalog.txt", items, "items: 238"}},
         1,
         "families/09-case.txt:4: description word \"Electroencephalographs\" is longer than "
         "the word bank's 21 characters (1 item, 30000-00)"},
        {"a sentence in 21 entries",
         "shared-sentence",
         {{Edit::Append, "tree/90-case.tree",
           entriesSaying(21, "This sentence is in every entry.")}},
         1,
         "tree/90-case.tree:1: the sentence \"This sentence is in every entry.\" is in 21 entries "
         "(at most 20), first \"Case 1\""},
        {"a sentence in 20 entries, the limit",
         "shared-sentence",
         {{Edit::Append, "tree/90-case.tree",
           entriesSaying(20, "This sentence is in every entry.")}},
         0,
         ""},
        {"a paragraph of three sentences, one long enough to count",
         "shared-sentence",
         {{Edit::Append, "tree/90-case.tree",
           entriesSaying(21, "A case. But this one is shared! Yes.")}},
         1,
         "tree/90-case.tree:1: the sentence \"But this one is shared!\" is in 21 entries "
         "(at most 20), first \"Case 1\""},
        {"a short sentence repeats freely",
         "shared-sentence",
         {{Edit::Append, "tree/90-case.tree", entriesSaying(30, "Call us today.")}},
         0,
         ""},
        {"one price scale in two paths",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", twoFamilies("Chemicals > Salts", "2.00")},
          {Edit::Replace, "catalog.txt", items, "items: 241"}},
         1,
         "families/09-case.txt:14: the price scale 2.00 growing 10% a size is also that of "
         "family \"case-a\" (Laboratory Equipment > Glassware > Flasks)"},
        {"one price scale in one path",
         "price-scale",
         {{Edit::Append, "families/09-case.txt",
           twoFamilies("Laboratory Equipment > Glassware > Flasks", "2.00")},
          {Edit::Replace, "catalog.txt", items, "items: 241"}},
         0,
         ""},
        {"another base price",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", twoFamilies("Chemicals > Salts", "2.05")},
          {Edit::Replace, "catalog.txt", items, "items: 241"}},
         0,
         ""},
        {"growth over a list of products",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", growingOver("Griffin | Berzelius")},
          {Edit::Replace, "catalog.txt", items, "items: 239"}},
         1,
         "families/09-case.txt:7: growth 10% over \"Griffin\" is no size or pack: price "
         "different products by a base price or a factor of their own"},
        {"growth over sizes that shrink",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", growingOver("1 L | 500 mL")},
          {Edit::Replace, "catalog.txt", items, "items: 239"}},
         1,
         "families/09-case.txt:7: growth 10% over \"500 mL\" is smaller than \"1 L\" before it: "
         "price different products by a base price or a factor of their own"},
        // 1 gal after 32 oz is larger; 6 cases and 100 tubes count different things.
        {"growth over sizes in two units and packs",
         "price-scale",
         {{Edit::Append, "families/09-case.txt",
           growingOver("32 oz | 1 gal | Pk 100 | Case of 6 Bags | No. 4")},
          {Edit::Replace, "catalog.txt", items, "items: 242"}},
         0,
         ""},
        {"one base price and factors in two paths",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", twoFactorFamilies("Chemicals > Salts", "1.80")},
          {Edit::Replace, "catalog.txt", items, "items: 241"}},
         1,
         "families/09-case.txt:13: the price scale 2.00 x (1.00 1.80) growing 0% a size is also "
         "that of family \"case-a\" (Laboratory Equipment > Glassware > Flasks)"},
        {"one base price, other factors",
         "price-scale",
         {{Edit::Append, "families/09-case.txt", twoFactorFamilies("Chemicals > Salts", "1.90")},
          {Edit::Replace, "catalog.txt", items, "items: 241"}},
         0,
         ""},
        {"a pocket card dearer than the paperback",
         "form-prices",
         {{Edit::Append, "families/09-case.txt",
           guide("axis edition, factor: Paperback; 1.00 | Pocket Card; 1.30\n", "2.00 x {factor}")},
          {Edit::Replace, "catalog.txt", items, "items: 239"}},
         1,
         "families/09-case.txt:7: \"Pocket Card\" at $2.60 (30000-01) costs no less than "
         "\"Paperback\" at $2.00 (30000-00)"},
        {"a pocket card at half the paperback's price",
         "form-prices",
         {{Edit::Append, "families/09-case.txt",
           guide("axis edition, factor: Paperback; 1.00 | Pocket Card; 0.55\n", "2.00 x {factor}")},
          {Edit::Replace, "catalog.txt", items, "items: 239"}},
         0,
         ""},
        {"a chemical without hazard data",
         "chemical-hazards",
         {{Edit::Append, "chemicals.txt", chemicalTable("")},
          {Edit::Replace, "catalog.txt", items, twoMore}},
         1,
         "chemicals.txt:10: chemical \"Copper Sulfate\" has no hazard data (hazards: ...)"},
        {"non-hazardous beside a hazard class",
         "chemical-hazards",
         {{Edit::Append, "chemicals.txt", chemicalTable("hazards: non-hazardous, toxic\n")},
          {Edit::Replace, "catalog.txt", items, twoMore}},
         1,
         "chemicals.txt:13: chemical \"Copper Sulfate\": non-hazardous stands with no other "
         "class"},
        {"a non-hazardous icon over a chemical that is not",
         "hazard-icons",
         {{Edit::Append, "chemicals.txt", chemicalTable("hazards: environmental, irritant\n")},
          {Edit::Replace, "catalog.txt", items, twoMore},
          {Edit::Append, "tree/90-case.tree", "= Case\nicons: 1 4\nitem: 21000-02\n"}},
         1,
         "tree/90-case.tree:1: entry \"Case\": icon 4 (non-hazardous) contradicts 21000-02 "
         "Copper Sulfate (environmental, irritant)"},
        {"a family printed over the pages of another's entries",
         "entry-pages",
         {{Edit::Replace, "families/01-chemicals.txt", "page: 4\n", "page: 21\npage per: 1\n"}},
         2,
         "families/02-packages.txt:15: entry \"Classroom Package: Pipe Cleaners to Paper Cups\" "
         "(test-tool-packs): its printed pages 21 to 22 take in page 21 of entry \"Beakers\" "
         "(test-beaker)"},
        {"a family on the page where one entry ends and the next begins",
         "entry-pages",
         {{Edit::Replace, "families/01-chemicals.txt", "page: 4\n", "page: 22\n"}},
         0,
         ""},
        // Each size is an entry of its own, while the sizes alternate in
        // number order: the pages go size by size.
        {"a family split by a second line that changes with its last axis",
         "entry-pages",
         {{Edit::Replace, "families/02-packages.txt", "line2: Classroom Package\n",
           "line2: Classroom Package {size}\n"}},
         0,
         ""},
        // Fewer slots than items, so the pages can be filled: the families'
        // pages as given leave blank runs, spread they fill every slot.
        {"blank page slots between the families' pages and at the end",
         "page-fill",
         {{Edit::Replace, "catalog.txt", "pages: 260", "pages: 60"},
          {Edit::Replace, "families/03-records.txt", "page: 250", "page: 50"}},
         4,
         "catalog.txt:8: page slots 5 to 9 (5) hold no items"},
        {"the same pages spread over the slots",
         "page-fill",
         {{Edit::Replace, "catalog.txt", "pages: 260", "pages: 60\npage layout: spread"},
          {Edit::Replace, "families/03-records.txt", "page: 250", "page: 50"}},
         0,
         ""},
        {"a non-hazardous icon over a kit of a family with hazard classes",
         "hazard-icons",
         {{Edit::Append, "families/09-case.txt",
           "[family case-kit]\npath: Chemicals > Salts\nnumber: 30000\n"
           "axis kind, hazard: Glass; irritant | Plastic; non-hazardous\nline1: Beaker\n"
           "hazards: {hazard}\nprice: 2.00\n"},
          {Edit::Replace, "catalog.txt", items, "items: 239"},
          {Edit::Append, "tree/90-case.tree",
           "= Case\nicons: 1 4\nitem: 30000-00\nitem: 30001-00\n"}},
         1,
         "tree/90-case.tree:1: entry \"Case\": icon 4 (non-hazardous) contradicts 30000-00 "
         "Beaker (irritant)"},
        {"the chemical's own entry, and one with the icons it has",
         "hazard-icons",
         {{Edit::Append, "chemicals.txt", chemicalTable("hazards: corrosive, toxic\n")},
          {Edit::Replace, "catalog.txt", items, twoMore},
          {Edit::Append, "tree/90-case.tree", "= Case\nicons: 1 3 6\nitem: 21000-04\n"}},
         0,
         ""},
    };
    // A fresh copy and a fresh source for each case keep the edits of one from reaching the next,
    // so the order of the table doesn't matter.
    for (const auto& c : cases) {
        CatalogCopy copy;
        for (const auto& e : c.edits) {
            if (e.kind == Edit::Append)
                copy.append(e.file, e.a);
            else
                copy.replace(e.file, e.a, e.b);
        }
        auto source = std::make_unique<CheckSource>();
        auto error = kv::build::compileForChecks(copy.path(), *source);
        // The edits have to leave a catalog that still compiles, as the checks run on the compiled
        // source. ASSERT ends the whole test here, so the cases after a failing one don't run.
        ASSERT_FALSE(error) << c.what << ": " << error->text();
        const auto findings = kv::build::runCheck(*source, c.check);
        EXPECT_EQ(findings.size(), c.findings) << c.what;
        // When a case expects findings and gets none, the size comparison above has already failed
        // it; the guard keeps front() off an empty list.
        if (!findings.empty()) {
            EXPECT_EQ(copy.shown(findings.front()), c.first) << c.what;
        }
        // The other checks still hold: each case breaks one rule.
        for (const auto& check : kv::build::catalogChecks()) {
            // A case whose edits upset a second rule, for example by a word missing from the bank,
            // fails here, which is why the helpers keep to words the test catalog holds.
            if (check.name != c.check) {
                EXPECT_TRUE(kv::build::runCheck(*source, check.name).empty())
                    << c.what << ": " << check.name;
            }
        }
    }
}

TEST(CatalogChecks, KnownFailuresAreReportedAndPass) {
    CatalogCopy copy;
    // The same edit as in the first row of the table above, so word-bank is the one check that
    // reports something.
    copy.replace("catalog.txt", "words: 62", "words: 61");
    auto source = std::make_unique<CheckSource>();
    ASSERT_FALSE(kv::build::compileForChecks(copy.path(), *source));
    // The report goes to a temporary file that the C library deletes on closing; the test looks at
    // the return values only.
    std::FILE* sink = std::tmpfile();
    ASSERT_TRUE(sink);
    // One failing check makes the run fail when the set of known names is empty; with word-bank in
    // the set the same source passes.
    EXPECT_FALSE(kv::build::runCatalogChecks(*source, {}, sink, 5));
    EXPECT_TRUE(kv::build::runCatalogChecks(*source, {"word-bank"}, sink, 5));
    std::fclose(sink);

    copy.append("known.txt", "# known\nword-bank  # the bank\nno-such-check\n");
    std::set<std::string> known;
    auto error = kv::build::readKnownChecks(copy.path() / "known.txt", known);
    ASSERT_TRUE(error);
    EXPECT_EQ(copy.shown(*error), "known.txt:3: no check named \"no-such-check\"");
}
