/*
 * Checks how past searches are stored, listed and pruned, first on SearchHistory alone and then
 * through SearchSession, which records, refines and shows results. In the session tests
 * recordSearchResult either adds an entry to the history and updates the lists and the shown rows,
 * or leaves a message in the scripted UI and records nothing. A recording shell keeps the tab
 * switches and dialogs asked for, and usage counters tell which commands were counted. The entry
 * shown and the current entry can differ, and several checks turn on that.
 */
#include "search/SearchHistory.h"

#include "orders/CurrentOrder.h"
#include "orders/Order.h"
#include "platform/testing/ScriptedUi.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"
#include "SearchCatalog.h"
#include "usage/UsageCounters.h"

#include <gtest/gtest.h>

using namespace kv::search;
using kv::common::ItemSet;

namespace {

// size is the number of items the set ranges over, so members must be below it. The session tests
// pass 5 to match their five-item catalog.
ItemSet itemsOf(std::initializer_list<uint32_t> members, uint32_t size = 10) {
    ItemSet s(size);
    for (uint32_t m : members)
        s.insert(m);
    return s;
}

std::vector<std::string> texts(const SearchHistory& h) {
    std::vector<std::string> out;
    for (const auto& e : h.entries())
        out.push_back(e.text);
    return out;
}

} // namespace

TEST(SearchHistory, EntryTextsOrderAndChains) {
    SearchHistory h;
    auto* a = h.add(nullptr, CSearchResult::Kind::NewSearch, "( a )", itemsOf({1}));
    auto* b = h.add(nullptr, CSearchResult::Kind::NewSearch, "( b )", itemsOf({1, 2}));
    auto* a1 = h.add(a, CSearchResult::Kind::Refinement, "( a1 )", itemsOf({1}));
    // Refining the older search brings it to the top, its refinement first.
    EXPECT_EQ(texts(h), (std::vector<std::string>{"( a ) [1 item]", "== AND ( a1 ) [1 item]",
                                                  "( b ) [2 items]"}));
    EXPECT_EQ(h.current(), a1);
    EXPECT_EQ(h.currentPosition(), 1);
    EXPECT_EQ(depth(*a1), 2);
    EXPECT_EQ(depth(*b), 1);
    // Level 0 is the result's own text and level 1 that of the search it refined. With a depth of
    // 2 there is no level 2, so that call gives a fixed error text.
    EXPECT_EQ(a1->GetDesc(0), "( a1 )");
    EXPECT_EQ(a1->GetDesc(1), "( a )");
    EXPECT_EQ(a1->GetDesc(2), "[internal error in CSearchResult::GetDesc]");

    auto* longOne =
        h.add(nullptr, CSearchResult::Kind::NewSearch, std::string(120, 'x'), itemsOf({3}));
    EXPECT_EQ(longOne->description(), std::string(100, 'x') + "...");
    EXPECT_EQ(longOne->count(), 1u);
}

TEST(SearchHistory, DeepChainTextsStayInTheBufferWithTheirCount) {
    SearchHistory h;
    // Null makes the first result a top-level search; from then on each result is the parent of
    // the next. Descriptions of 90 characters stay under the cut at 100, so only the entry text
    // has to be shortened.
    CSearchResult* r = nullptr;
    for (int i = 0; i < 80; ++i)
        r = h.add(r, i ? CSearchResult::Kind::Refinement : CSearchResult::Kind::NewSearch,
                  std::string(90, 'd'), itemsOf({1, 2}));
    // A single chain has no level with a choice, so none of it is pruned.
    EXPECT_EQ(h.size(), 80u);
    std::string text = historyEntryText(*r);
    // The text fills the buffer but for one place, and the ten characters of the count are still
    // at its end, so it is the earlier part that gives way.
    EXPECT_EQ(text.size(), kEntryTextBuffer - 1);
    EXPECT_EQ(text.substr(text.size() - 10), " [2 items]");
}

TEST(SearchHistory, PrunesTheOldestAtTheFirstLevelWithAChoice) {
    SearchHistory h;
    std::vector<CSearchResult*> top;
    for (int i = 0; i < 50; ++i)
        top.push_back(
            h.add(nullptr, CSearchResult::Kind::NewSearch, "t" + std::to_string(i), itemsOf({1})));
    // Adding to t10 first moves it to the front, so pruning at this level drops t0 from the back
    // and not the branch that was just added to.
    h.add(top[10], CSearchResult::Kind::Refinement, "r", itemsOf({1})); // the 51st
    EXPECT_EQ(h.size(), 50u);
    auto e = h.entries();
    // t10 moved to the front with its refinement; t0, the oldest, is gone.
    EXPECT_EQ(e[0].text, "t10 [1 item]");
    EXPECT_EQ(e[1].text, "== AND r [1 item]");
    EXPECT_EQ(e.back().text, "t1 [1 item]");

    // With one top-level search, pruning goes inside it.
    SearchHistory one;
    auto* root = one.add(nullptr, CSearchResult::Kind::NewSearch, "top", itemsOf({1}));
    // The root and 50 refinements make 51 entries. The root is alone on its level, so the oldest
    // of its refinements, r0, is dropped instead.
    for (int i = 0; i < 50; ++i)
        one.add(root, CSearchResult::Kind::Refinement, "r" + std::to_string(i), itemsOf({1}));
    EXPECT_EQ(one.size(), 50u);
    auto oe = one.entries();
    EXPECT_EQ(oe[0].text, "top [1 item]");
    EXPECT_EQ(oe[1].text, "== AND r49 [1 item]");
    EXPECT_EQ(oe.back().text, "== AND r1 [1 item]");
}

// A shell that records what the session asked of it.
struct RecordingShell : SearchShell {
    std::vector<std::string> calls;
    EntryList entries;
    std::vector<int32_t> bookmarked;
    std::string bookmarkName;
    kv::common::ItemSet withEntry{10};

    void showNewSearchTab(SearchPage p) override {
        calls.push_back("new-search:" + std::to_string(int(p)));
    }
    void showSearchResultsTab() override { calls.push_back("results"); }
    void showBrowseTab() override { calls.push_back("browse"); }
    void openItemDialog(kv::itemdb::ItemIndex i) override {
        calls.push_back("dialog:" + std::to_string(i));
    }
    // Questions are not logged in calls, so a test can list just the actions it expects.
    bool itemHasEntry(kv::itemdb::ItemIndex i) override { return withEntry.contains(i); }
    bool goToItemEntry(kv::itemdb::ItemNumber n) override {
        calls.push_back("entry:" + std::to_string(n));
        return true;
    }
    EntryList entriesForItems(const ItemSet&, size_t limit) override {
        // Works on a copy so that the prepared answer serves later calls too. With 151 positions
        // and a limit of 150 it gives back 150 and sets overflow, which tells the session that
        // there were more.
        EntryList out = entries;
        if (out.positions.size() > limit) {
            out.positions.resize(limit);
            out.overflow = true;
        }
        return out;
    }
    void makeBookmarkSet(const std::string& name, const std::vector<int32_t>& e) override {
        bookmarkName = name;
        bookmarked = e;
    }
};

// Members are built in the order they are declared, so shell exists before the session that uses
// it and outlives it. The session is constructed before SetUp builds the catalog.
class SearchSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Items 0..4 with descriptions and pages chosen for the sort keys.
        catalog.group1 = {"Alpha", "Beta", "Gamma"};
        catalog.addItem(100000, "Beta").catalogPage = 12;
        // Page 0 stands for no catalog page; such a row shows an empty page text.
        catalog.addItem(100100, "Alpha\nGamma").catalogPage = 0;
        catalog.addItem(100200, "Alpha\nBeta").catalogPage = 12;
        catalog.addItem(100300, "Gamma").catalogPage = 7;
        catalog.addItem(100400, "Alpha\n\nBeta").catalogPage = 0;
        catalog.buildAll();
        kv::usage::setCurrentCounters(&counters);
    }
    // The counters belong to the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { kv::usage::setCurrentCounters(nullptr); }

    std::vector<uint16_t> rowItems() {
        std::vector<uint16_t> out;
        for (size_t i = 0; i < session.results().rowCount(); ++i)
            out.push_back(session.results().itemAt(i));
        return out;
    }

    kv::testing::SearchCatalog catalog;
    kv::platform::testing::ScopedScriptedUi ui;
    kv::usage::UsageCounters counters;
    RecordingShell shell;
    SearchSession session{shell};
};

TEST_F(SearchSessionTest, ListsStartEmptyAndFillOnTheFirstResult) {
    EXPECT_FALSE(session.refineList().enabled);
    EXPECT_EQ(session.refineList().placeholder, " - no searches done yet - ");
    EXPECT_EQ(session.relatedList().placeholder, " - no searches done yet - ");
    EXPECT_EQ(session.recentList().placeholder, "<- no searches done ->");
    session.setRefineTicked(true); // disabled: no effect
    EXPECT_FALSE(session.refineTicked());

    // An empty result returns false and adds no entry, so the lists fill only with the next call.
    EXPECT_FALSE(session.recordSearchResult("( none )", ItemSet(5)));
    EXPECT_EQ(ui.lastText(), "No items match your search.");
    EXPECT_EQ(session.history().size(), 0u);

    EXPECT_TRUE(session.recordSearchResult("( a )", itemsOf({0, 1, 2}, 5)));
    for (const HistoryList* l :
         {&session.refineList(), &session.relatedList(), &session.recentList()}) {
        EXPECT_TRUE(l->enabled);
        EXPECT_EQ(l->selection, 0);
    }
    EXPECT_EQ(session.results().shown(), session.history().current());
    EXPECT_EQ(shell.calls.back(), "results");
}

TEST_F(SearchSessionTest, RefiningIntersectsOrExplainsWhyNothingWasRecorded) {
    session.recordSearchResult("( a )", itemsOf({0, 1}, 5));
    session.chooseRefineEntry(0);
    EXPECT_TRUE(session.refineTicked());
    // {2,3,4} and {0,1} share nothing. The message gives the count before the intersection. The
    // tick survives both refusals: without being set again it makes ( d ) a refinement below,
    // where {1,3} leaves just item 1.
    EXPECT_FALSE(session.recordSearchResult("( b )", itemsOf({2, 3, 4}, 5)));
    EXPECT_EQ(ui.lastText(), "3 items match your search, but none of them are in the prior "
                             "search you are refining.");
    EXPECT_FALSE(session.recordSearchResult("( c )", itemsOf({3}, 5)));
    EXPECT_EQ(ui.lastText(),
              "1 item matches your search, but it is not in the prior search you are refining.");
    EXPECT_EQ(session.history().size(), 1u);

    EXPECT_TRUE(session.recordSearchResult("( d )", itemsOf({1, 3}, 5)));
    const CSearchResult* made = session.history().current();
    EXPECT_EQ(made->kind(), CSearchResult::Kind::Refinement);
    EXPECT_EQ(made->count(), 1u);
    EXPECT_TRUE(made->items().contains(1));
    EXPECT_FALSE(session.refineTicked()); // cleared after recording
    EXPECT_EQ(session.recentList().entries[1].text, "== AND ( d ) [1 item]");

    // Choosing an older entry shows it without making it current.
    session.chooseRecentEntry(0);
    EXPECT_EQ(session.results().rowCount(), 2u);
    EXPECT_EQ(session.history().current(), made);
}

TEST_F(SearchSessionTest, ResultsSortByEachKeyWithItemOrderOnTies) {
    kv::orders::Order order(5);
    // The order is a local, so the global pointer is reset at the end of the test. Items 3 and 0
    // get quantities 5 and 2; the other rows have none.
    kv::orders::setCurrentOrder(&order);
    ASSERT_TRUE(order.addLine(100300, 5, 100, 0, "", 0));
    ASSERT_TRUE(order.addLine(100000, 2, 100, 0, "", 0));
    session.recordSearchResult("( all )", itemsOf({0, 1, 2, 3, 4}, 5));
    // Key 1 sorts by quantity, 2 by item, 3 by page and 4 by description, and a negative key
    // reverses the whole order, ties included. Key 3 puts items 1 and 4, which have no page,
    // first, then item 3 on page 7, then 0 and 2 on page 12; -3 gives 2, 0, 3, 4, 1.
    struct Case {
        int key;
        std::vector<uint16_t> rows;
    } cases[] = {
        {4, {4, 2, 1, 0, 3}}, // "Alpha" "" "Beta" < "Alpha" "Beta" < "Alpha" "Gamma" < ...
        {-4, {3, 0, 1, 2, 4}}, {3, {1, 4, 3, 0, 2}},
        {-3, {2, 0, 3, 4, 1}}, // no page last; same page by descending item
        {2, {0, 1, 2, 3, 4}},  {1, {1, 2, 4, 0, 3}},
        {-1, {3, 0, 4, 2, 1}},
    };
    for (const auto& c : cases) {
        session.results().setSortKey(c.key);
        EXPECT_EQ(rowItems(), c.rows) << c.key;
    }
    auto row = session.results().row(0); // item 3 under key -1
    EXPECT_EQ(row.quantity, "5");
    EXPECT_EQ(row.number, "01003-00");
    EXPECT_EQ(row.page, "7");
    session.results().setSortKey(2);
    EXPECT_EQ(session.results().row(4).description, "Alpha"); // empty second line hides the third
    EXPECT_EQ(session.results().row(2).description, "Alpha Beta");
    EXPECT_EQ(session.results().row(1).page, "");
    EXPECT_EQ(session.results().row(1).quantity, "");
    // A view still asking for a row of a longer list gets an empty one.
    EXPECT_EQ(session.results().row(5).number, "");
    kv::orders::setCurrentOrder(nullptr);
}

TEST_F(SearchSessionTest, ClickZonesCountAndAct) {
    session.recordSearchResult("( a )", itemsOf({0, 3}, 5));
    session.results().setSortKey(2);
    shell.withEntry.insert(3);
    // Recording the search has already logged a tab switch, which would spoil the exact comparison
    // below.
    shell.calls.clear();
    session.results().click(0, 30);  // order icon
    session.results().click(0, 150); // item 0 has no entry: nothing
    session.results().click(1, 150); // catalog icon
    session.results().click(1, 90);  // between the zones
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"dialog:0", "entry:100300", "browse"}));
    EXPECT_EQ(counters.words[kv::usage::word::ResultsOrderIcon], 1u);
    // The click at 150 on item 0 did nothing and was not counted, so this stands at 1 after two
    // such clicks.
    EXPECT_EQ(counters.words[kv::usage::word::ResultsCatalogIcon], 1u);
}

TEST_F(SearchSessionTest, RefineAndBookmarkCommands) {
    session.refineShownResult();
    EXPECT_EQ(ui.lastText(),
              "Sorry, you must perform a search before you can search within search results.");
    session.bookmarkShownResult();
    EXPECT_EQ(ui.lastText(), "Sorry, you must perform a search before you can create a bookmark "
                             "set from search results.");
    // The refused refine command is counted, the refused bookmark command is not.
    EXPECT_EQ(counters.words[kv::usage::word::RefineSearch], 1u);
    EXPECT_EQ(counters.words[kv::usage::word::ResultsBookmarkSet], 0u);

    session.recordSearchResult("( a )", itemsOf({0, 1}, 5));
    session.recordSearchResult("( b )", itemsOf({2}, 5));
    // The newest search is at 0, so entry 1 is ( a ). It is shown while ( b ) stays current, and
    // the commands below act on the shown one.
    session.chooseRecentEntry(1);
    session.refineShownResult();
    EXPECT_TRUE(session.refineTicked());
    EXPECT_EQ(session.refineList().selected()->description(), "( a )");
    EXPECT_EQ(shell.calls.back(), "new-search:0");

    ui.clear();
    session.bookmarkShownResult(); // no entries
    EXPECT_EQ(ui.lastText(), "Sorry, there are no items in this search result that have catalog "
                             "entries. No bookmarks will be created.");

    for (int32_t p = 0; p < 150; ++p)
        shell.entries.positions.push_back(1000 + p);
    ui.clear();
    session.bookmarkShownResult(); // exactly 150: no question
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(shell.bookmarked.size(), 150u);
    EXPECT_EQ(shell.bookmarkName, "( a )");

    shell.entries.positions.push_back(5000);
    shell.bookmarked.clear();
    session.bookmarkShownResult(); // 151: asked, answered No
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, kv::platform::testing::ScriptedUi::Shown::Kind::Question);
    EXPECT_TRUE(shell.bookmarked.empty());
    ui.answerNext(true);
    session.bookmarkShownResult();
    EXPECT_EQ(shell.bookmarked.size(), 150u);
    EXPECT_EQ(shell.calls.back(), "browse");
}
