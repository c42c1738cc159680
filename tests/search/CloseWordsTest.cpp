// "Did you mean": close words of the bank for a word it lacks.
#include "search/CloseWords.h"

#include "SearchCatalog.h"
#include "platform/testing/ScriptedUi.h"
#include "search/KeywordPage.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "search/WordBankView.h"

#include <gtest/gtest.h>

using namespace kv::search;

TEST(EditDistance, CountsEachEditOnceAndStopsPastTheCap) {
    struct Case {
        const char* a;
        const char* b;
        int cap;
        int distance;
    } cases[] = {
        {"beaker", "BEAKER", 2, 0},  // case is no edit
        {"beakr", "beaker", 2, 1},   // insertion
        {"beakerr", "beaker", 2, 1}, // deletion
        {"beeker", "beaker", 2, 1},  // replacement
        {"baeker", "beaker", 2, 1},  // neighbours swapped: one edit, not two
        {"flsak", "flask", 2, 1},
        {"bekr", "beaker", 2, 2},
        {"magnet", "beaker", 2, 3}, // past the cap: cap + 1
        {"a", "abcdefgh", 2, 3},    // lengths too far apart
        {"", "ab", 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editDistance(c.a, c.b, c.cap), c.distance) << c.a << " / " << c.b;
}

class CloseWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.group1 = {"Beaker", "BEAKER", "Breaker", "Bearer", "Beakers", "Baker",
                          "Flask",  "Flasks", "Lamp",    "Clamp",  "Ramp"};
        catalog.group2 = {"Beamer"}; // an index word
        catalog.addItem(1000000, "Beaker Flask");
        catalog.buildAll();
    }
    kv::testing::SearchCatalog catalog;
};

TEST_F(CloseWordsTest, NearestFirstAtMostThreeOnePerSpelling) {
    WordBankView bank;
    const uint32_t g1 = 11, all = 12;
    struct Case {
        const char* word;
        uint32_t searchable;
        std::vector<std::string> expected;
    } cases[] = {
        // One edit away: beaker (both spellings count once); then two edits,
        // the nearer length first: baker (same length), bearer, not beakers.
        {"beakr", g1, {"beaker", "baker", "bearer"}},
        // A swap is one edit, like baker's deleted letter.
        {"baeker", g1, {"beaker", "baker", "bearer"}},
        {"falsk", g1, {"flask", "flasks"}},
        // Short words allow one edit only: lamp, not ramp's or clamp's two.
        {"lmp", g1, {"lamp"}},
        {"zzzzzz", g1, {}},
        // Index words only when index entries are searched.
        {"beamr", g1, {"beaker", "bearer"}},
        {"beamr", all, {"beamer", "beaker", "bearer"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closeWords(bank, c.word, c.searchable), c.expected) << c.word;
}

TEST_F(CloseWordsTest, TheErrorBoxOffersThemAfterItsOwnText) {
    kv::platform::testing::ScopedScriptedUi ui;
    SearchShell shell;
    SearchSession session(shell);
    KeywordPage page(session);
    page.query().text = "flask beakr or lamp";
    page.descriptionsOnly = true;
    page.search();
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& box = ui.shown[0].text;
    EXPECT_NE(box.find("\"This word is not in the word bank.\""), std::string::npos);
    // The box itself stays as it was; the offer follows it.
    EXPECT_NE(box.find("flask <*>beakr or lamp"), std::string::npos);
    EXPECT_TRUE(box.ends_with("lamp\n\nDid you mean: beaker, baker, bearer?")) << box;

    // A presenter takes the problem instead, with the word's place.
    KeywordPage::QueryProblem seen;
    page.showError = [&](const KeywordPage::QueryProblem& p) { seen = p; };
    page.query().text = "lamp falsk";
    page.search();
    EXPECT_EQ(seen.closeWords, (std::vector<std::string>{"flask", "flasks"}));
    EXPECT_EQ(seen.error.position, 5);
    EXPECT_EQ(seen.wordLength, 5u);
    EXPECT_EQ(ui.shown.size(), 1u);

    // Other errors offer nothing.
    page.query().text = "beaker )";
    page.search();
    EXPECT_TRUE(seen.closeWords.empty());
    EXPECT_EQ(seen.wordLength, 0u);
}
