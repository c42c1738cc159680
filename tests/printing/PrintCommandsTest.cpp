/*
 * Checks the calls that decide whether a print command goes ahead. The refusals tested here return
 * false and put up one message, while accepted commands show nothing. Tests and commands meet in
 * two shared places, the current usage counters and the scripted message boxes, so the counters
 * have to be installed before a command runs.
 */
#include "printing/PrintCommands.h"

#include "bookmarks/BookmarkCollection.h"
#include "platform/testing/ScriptedUi.h"
#include "search/SearchHistory.h"
#include "usage/UsageCounters.h"

#include <gtest/gtest.h>

using namespace kv::printing;
namespace word = kv::usage::word;

namespace {

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { kv::usage::setCurrentCounters(&counters); }
    // The counters die with the fixture, so the global pointer to them has to be cleared first.
    void TearDown() override { kv::usage::setCurrentCounters(nullptr); }

    kv::usage::UsageCounters counters;
    kv::platform::testing::ScopedScriptedUi ui;
};

} // namespace

TEST_F(PrintCommandsTest, SearchResultsAreCountedEvenWithoutAResult) {
    EXPECT_FALSE(acceptSearchResultsPrint(nullptr));
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{
                  "Sorry, you must perform a search before you can print search results"});
    // A refused request counts too, so the accepted one below brings the count to 2.
    EXPECT_EQ(counters.words[word::PrintSearchResults], 1u);

    kv::search::SearchHistory history;
    kv::common::ItemSet items(4);
    items.setRange(0, 0);
    auto* shown = history.add(nullptr, kv::search::CSearchResult::Kind::NewSearch, "frog", items);
    EXPECT_TRUE(acceptSearchResultsPrint(shown));
    EXPECT_EQ(counters.words[word::PrintSearchResults], 2u);
    EXPECT_EQ(ui.texts().size(), 1u);
}

TEST_F(PrintCommandsTest, CatalogEntryIsCountedOnlyWhenOneIsShown) {
    EXPECT_FALSE(acceptEntryPrint(kv::catalog::kNoEntry));
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{"Sorry, there is no current catalog entry to print."});
    // Unlike search results, a refused entry leaves its count alone.
    EXPECT_EQ(counters.words[word::PrintCatalogEntry], 0u);
    EXPECT_TRUE(acceptEntryPrint(1234));
    EXPECT_EQ(counters.words[word::PrintCatalogEntry], 1u);
}

TEST_F(PrintCommandsTest, OrderAndBookmarkSetAreCounted) {
    EXPECT_TRUE(acceptOrderPrint());
    EXPECT_EQ(counters.words[word::PrintOrder], 1u);

    kv::bookmarks::BookmarkCollection collection;
    auto* set = collection.makeSetFromEntries("Frogs", {300, 100, 300});
    // Entries come back in the set's own order with duplicates kept: 300 appears twice.
    EXPECT_EQ(acceptBookmarkSetPrint(*set), (std::vector<int32_t>{300, 100, 300}));
    EXPECT_EQ(counters.words[word::BookmarkSetPrinted], 1u);
    EXPECT_TRUE(ui.texts().empty());
}
