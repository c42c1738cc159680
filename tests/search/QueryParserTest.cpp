/*
 * Runs query texts through parseQuery against a small catalog built in memory and compares the
 * trees or errors with expected text. The fixture fills and builds the catalog, then creates a
 * WordFinder; tree() parses a query both without and with that finder, and show() flattens the
 * result to a string, so a whole tree is checked in one comparison. Other tests call the error
 * formatter, the glob matcher and the plural rules directly, and one checks that the word-bank
 * tables are released after failed and successful parses.
 */
#include "search/QueryParser.h"

#include "itemdb/CatalogTables.h"
#include "itemdb/TableIds.h"
#include "search/WordFinder.h"
#include "search/WordLookup.h"
#include "SearchCatalog.h"

#include <gtest/gtest.h>
#include <string>

using namespace kv::search;
namespace table = kv::itemdb::table;

namespace {

// A tree as text: words by their bank spelling, word sets as {a,b}.
std::string show(const QueryNode& n, const std::vector<std::string>& bank) {
    switch (n.kind()) {
    case QueryNode::Kind::Or: {
        auto& o = static_cast<const OrNode&>(n);
        return "Or(" + show(o.left(), bank) + "," + show(o.right(), bank) + ")";
    }
    case QueryNode::Kind::And: {
        auto& a = static_cast<const AndNode&>(n);
        return "And(" + show(a.left(), bank) + "," + show(a.right(), bank) + ")";
    }
    case QueryNode::Kind::Not:
        return "Not(" + show(static_cast<const NotNode&>(n).child(), bank) + ")";
    case QueryNode::Kind::Word:
        return bank.at(static_cast<const WordNode&>(n).index());
    case QueryNode::Kind::WordSet: {
        // Words come out in bank index order, not in the order they were matched. The opening
        // brace makes out one character long, so commas start with the second word. A set of one
        // prints as {Video}, which keeps it apart from a plain word node.
        auto& s = static_cast<const WordSetNode&>(n).words();
        std::string out = "{";
        for (uint32_t i = 0; i < s.size(); ++i)
            if (s.contains(i))
                out += (out.size() > 1 ? "," : "") + bank.at(i);
        return out + "}";
    }
    case QueryNode::Kind::Phrase: {
        auto& p = static_cast<const PhraseNode&>(n);
        std::string out = "\"";
        for (int j = 0; j < p.wordCount(); ++j)
            out += (j ? " " : "") + show(p.word(j), bank);
        return out + "\"";
    }
    }
    return "?";
}

} // namespace

class QueryLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"a",      "b",      "c",      "AC",    "ac",      "Battery", "Batteries",
                          "Holder", "Leaf",   "Leaves", "Knife", "Knives",  "Key",     "Keys",
                          "Keyes",  "Box",    "Boxes",  "Lamp",  "Light",   "Bulb",    "Acid",
                          "Beak",   "Beaker", "Lights", "Video", "Batters", "Batterer"};
        // Words of this group are found when index entries are included but not in
        // descriptions-only mode; the zircon check depends on that.
        catalog.group2 = {"Videocassette", "Zircon"};
        catalog.group3 = {"the"};
        catalog.similar = {{"lamp", {"Light", "Bulb"}}, {"video", {"Videocassette"}}};
        catalog.buildAll();
        finder = std::make_unique<WordFinder>();
    }
    std::string tree(const std::string& q, SearchMode mode = SearchMode::WithIndexEntries,
                     bool similar = false) {
        auto plain = parseQuery(q, mode, similar);
        auto fast = parseQuery(q, mode, similar, finder.get());
        if (!plain.tree)
            return "error: " + plain.error->message + " @" + std::to_string(plain.error->position);
        // This has to be an EXPECT, because ASSERT macros work only in functions that return void.
        // The test therefore goes on, and the check below guards the dereference.
        EXPECT_TRUE(fast.tree) << q;
        std::string s = show(*plain.tree, catalog.bank);
        // The prefix-narrowed lookup resolves every word to the same set.
        if (fast.tree) {
            EXPECT_EQ(show(*fast.tree, catalog.bank), s) << q;
        }
        return s;
    }
    kv::testing::SearchCatalog catalog;
    std::unique_ptr<WordFinder> finder;
};

// Not binds tighter than And, And tighter than Or, and words side by side are joined by And.
// Chains lean left: a b c gives And(And(a,b),c). A word or pattern with one match becomes a plain
// word, with several a set, so batter* yields four words in braces.
TEST_F(QueryLanguage, PrecedenceAndEquivalentSpellings) {
    struct Case {
        const char* query;
        const char* tree;
    } cases[] = {
        {"a or b c", "Or(a,And(b,c))"},
        {"not a b", "And(Not(a),b)"},
        {"not a or b", "Or(Not(a),b)"},
        {"a&b", "And(a,b)"},
        {"a and b", "And(a,b)"},
        {"a b", "And(a,b)"},
        {"~a", "Not(a)"},
        {"not not a", "Not(Not(a))"},
        {"a|b", "Or(a,b)"},
        {"a or b or c", "Or(Or(a,b),c)"},
        {"a b c", "And(And(a,b),c)"},
        {"(a or b) c", "And(Or(a,b),c)"},
        {"  battery\tholder\n", "And(Battery,Holder)"},
        {"\"battery holder\" a", "And(\"Battery Holder\",a)"},
        {"ORE", "error: This word is not in the word bank. @0"}, // a keyword prefix is a word
        {"Or*", "error: No words in the word bank match this pattern. @0"},
        {"ac", "{AC,ac}"},
        {"**ac*", "{AC,ac,Acid}"}, // stars collapse: *AC*
        {"????", "{Acid,Beak,Bulb,Keys,Lamp,Leaf}"},
        {"batter*", "{Batterer,Batteries,Batters,Battery}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tree(c.query), c.tree) << c.query;
}

// Positions are zero-based offsets into the query. An unknown word is reported where it starts, a
// missing closing bracket where the text ends: (a has length 2 and gives 2. Length is tested
// before the bank, so 40 letters are too long while 39 get as far as the lookup.
TEST_F(QueryLanguage, ErrorsAndTheirPositions) {
    const std::string long39(39, 'q'), long40(40, 'q');
    std::string thirty = "\"", thirtyOne = "\"";
    for (int i = 0; i < 30; ++i)
        thirty += "a ";
    // The unclosed text must be copied before thirty gets its own closing quote. The opening quote
    // takes offset 0 and the thirty "a " pairs 1 to 60, so b is at 61 and c at 63, which is size -
    // 2 for 65 characters.
    thirtyOne = thirty + "b c\"";
    thirty += "\"";
    struct Case {
        std::string query;
        std::string message;
        int position;
    } cases[] = {
        {"", "Unexpected end of query.", 0},
        {"   ", "Unexpected end of query.", 3},
        {"*", "A '*' cannot be used by itself. It must be part of a word.", 0},
        {"a **", "A '*' cannot be used by itself. It must be part of a word.", 2},
        {"b " + long40, "Word is too long.", 2},
        {long39, "This word is not in the word bank.", 0}, // 39 letters are read as a word
        {"a)", "Unexpected extra text at end of query.", 1},
        {")", "Extra ')'.", 0},
        {"(a", "Missing ')'.", 2},
        {"a or", "Unexpected end of query.", 4},
        {"and a", "This is not allowed here.", 0},
        {"a or or b", "This is not allowed here.", 5},
        {"a1", "Illegal character.", 1},
        {"a-b", "Illegal character.", 1},
        {"\"", "You must have at least one word following a quote character.", 1},
        {"\" and\"", "You must have at least one word following a quote character.", 2},
        {"\"a b", "Missing closing quote character", 4},
        {"\"a and b\"", "Missing closing quote character", 3},
        {thirtyOne, "Too many words inside quotes.", static_cast<int>(thirtyOne.size() - 2)},
        {"a zzz", "This word is not in the word bank.", 2},
        {"a zz?", "No words in the word bank match this pattern.", 2},
    };
    for (const auto& c : cases) {
        auto r = parseQuery(c.query, SearchMode::WithIndexEntries, false);
        ASSERT_FALSE(r.tree) << c.query;
        ASSERT_TRUE(r.error) << c.query;
        EXPECT_EQ(r.error->message, c.message) << c.query;
        EXPECT_EQ(r.error->position, c.position) << c.query;
    }
    // This parse succeeds, so the reference counts checked next cover a success as well as the
    // failures above.
    EXPECT_TRUE(parseQuery(thirty, SearchMode::WithIndexEntries, false).tree);
    // Every path releases the word-bank tables.
    for (int id : {table::WordOffsets, table::WordLengths, table::WordText})
        EXPECT_EQ(kv::itemdb::CatalogTables::global().referenceCount(id), 0);
}

// A tree can grow deep through nested brackets or through a long chain of words, whose And nodes
// lean left and would stand 4999 deep for 5000 words. Code that recurses over the tree, as show()
// does, uses a stack frame per level, so both must be refused.
TEST_F(QueryLanguage, RefusesNestingThatWouldExhaustTheStack) {
    std::string deep(100000, '(');
    auto r = parseQuery(deep + "a", SearchMode::WithIndexEntries, false);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "Query is too complex.");
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "a ";
    EXPECT_FALSE(parseQuery(many, SearchMode::WithIndexEntries, false).tree);
}

TEST_F(QueryLanguage, ErrorBoxMarksThePosition) {
    auto r = parseQuery("battery )", SearchMode::WithIndexEntries, false);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(formatQueryError("battery )", r.error->message, r.error->position),
              "The error:\n\n\t\"Unexpected extra text at end of query.\"\n\nwas found at <*> in "
              "your query:\n\n\tbattery <*>)");
}

TEST_F(QueryLanguage, PluralsAndSimilarWords) {
    struct Case {
        const char* query;
        const char* withSimilar;
        const char* without;
    } cases[] = {
        {"leaf", "{Leaf,Leaves}", "Leaf"},
        {"knife", "{Knife,Knives}", "Knife"},
        {"battery", "{Batteries,Battery}", "Battery"},
        {"key", "{Key,Keyes,Keys}", "Key"},
        {"box", "{Box,Boxes}", "Box"},
        {"lights", "Lights", "Lights"}, // plurals go only to longer forms
        {"lamp", "{Bulb,Lamp,Light}", "Lamp"},
        {"bo?", "{Box,Boxes}", "Box"}, // BO?S and BO?ES are tried too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tree(c.query, SearchMode::WithIndexEntries, true), c.withSimilar) << c.query;
        EXPECT_EQ(tree(c.query, SearchMode::WithIndexEntries, false), c.without) << c.query;
    }
    // A similar word outside the descriptions-only range is found but left out.
    EXPECT_EQ(tree("video", SearchMode::DescriptionsOnly, true), "{Video}");
    // Videocassette is in the second group, so the mode alone decides whether it joins the set. In
    // the check above, the braces stay around the single word that is left.
    EXPECT_EQ(tree("video", SearchMode::WithIndexEntries, true), "{Video,Videocassette}");
    EXPECT_EQ(tree("zircon", SearchMode::DescriptionsOnly, false),
              "error: This word is not in the word bank. @0");
}

// The pattern must cover the whole text: a star takes zero or more characters, a question mark
// exactly one, and case is ignored. BEAKER has two Es, so a pattern with three cannot match.
// AXBYCB goes on after its C, so A*B*C fails. In the last check no B ever turns up, and a matcher
// that tried every split of the As among the stars would take very long.
TEST(GlobMatch, WildcardsAndCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"BEAKER", "beaker", true},
        {"BEAK", "beaker", false},
        {"BEAK*", "Beaker", true},
        {"*", "", true},
        {"?", "", false},
        {"B?AK?R", "BEAKER", true},
        {"*ER", "BEAKER", true},
        {"*E*E*", "BEAKER", true},
        {"*E*E*E*", "BEAKER", false},
        {"A*B*C", "AXBYC", true},
        {"A*B*C", "AXBYCB", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(globMatch(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
    // Many stars against a long text finish at once.
    EXPECT_FALSE(globMatch("*A*A*A*A*A*A*A*A*A*A*A*A*B", std::string(255, 'A')));
}

TEST(PluralForms, Rules) {
    EXPECT_EQ(pluralForms("LEAF"), (std::vector<std::string>{"LEAVES"}));
    EXPECT_EQ(pluralForms("KNIFE"), (std::vector<std::string>{"KNIVES"}));
    EXPECT_EQ(pluralForms("BATTERY"), (std::vector<std::string>{"BATTERIES"}));
    // A Y after a vowel is kept and both endings are offered, whereas after a consonant it becomes
    // IES. A question mark could stand for either, and the next line expects it to be treated like
    // the vowel.
    EXPECT_EQ(pluralForms("KEY"), (std::vector<std::string>{"KEYS", "KEYES"}));
    EXPECT_EQ(pluralForms("?Y"), (std::vector<std::string>{"?YS", "?YES"}));
    // S and ES go at the very end, here after the star, so BATTER*S matches words that start with
    // BATTER and end in S.
    EXPECT_EQ(pluralForms("BATTER*"), (std::vector<std::string>{"BATTER*S", "BATTER*ES"}));
}
