/*
 * Runs BookmarkCommands on a real BookmarkCollection, with a scripted panel and scripted message
 * boxes in place of the user. The tests compare what is left in the collection, the panel calls in
 * View::log with their order, the texts shown and the usage counters. Rows are counted from the
 * default set at 0, and an open set is followed by its bookmarks, so expected row numbers depend
 * on the order in which a test adds sets and bookmarks.
 */
#include "bookmarks/BookmarkCommands.h"

#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkSetDialog.h"
#include "bookmarks/EntryTitles.h"
#include "platform/testing/ScriptedUi.h"
#include "usage/UsageCounters.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace kv::bookmarks;
using kv::platform::testing::ScopedScriptedUi;
namespace word = kv::usage::word;

namespace {

struct Titles : EntryTitles {
    std::map<int32_t, std::string> titles{{100, "Frogs"}, {200, "Toads"}};
    // Counts the lookups, so that a test can tell a remembered title from one fetched again.
    int asked = 0;
    std::string titleAt(int32_t entry) override {
        ++asked;
        // An entry not in the map gets an empty title and is added to it, so tests may use entries
        // such as 5 without naming them.
        return titles[entry];
    }
};

// Records what the commands ask of the panel; dialogs are filled by the
// test's callbacks and then accepted, or cancelled when none is set.
struct View : BookmarkView {
    int32_t entry = 100;
    std::function<void(BookmarkDialog&)> onBookmarkDialog;
    std::function<void(BookmarkSetDialog&)> onSetDialog;
    std::vector<std::string> log;
    std::string titleSeen;

    int32_t displayedEntry() override { return entry; }
    bool runBookmarkDialog(BookmarkDialog& d) override {
        // Read before the callback is looked at, so the title is recorded even when the dialog is
        // cancelled.
        titleSeen = d.title();
        if (!onBookmarkDialog)
            return false;
        onBookmarkDialog(d);
        // The result is not looked at here, unlike in runSetDialog, where a refused name makes
        // accept() return false and the dialog counts as not accepted.
        d.accept();
        return true;
    }
    bool runSetDialog(BookmarkSetDialog& d) override {
        titleSeen = d.title();
        if (!onSetDialog)
            return false;
        onSetDialog(d);
        return d.accept();
    }
    void relayoutEntry() override { log.push_back("relayout"); }
    void rebuildRows() override { log.push_back("rebuild"); }
    void redrawRow(int row) override { log.push_back("redraw " + std::to_string(row)); }
    void removeRows(int first, int count) override {
        log.push_back("remove " + std::to_string(first) + "+" + std::to_string(count));
    }
    void selectRow(int row) override { log.push_back("select " + std::to_string(row)); }
    void goToBookmark(Bookmark& b) override { log.push_back("go " + std::to_string(b.entry())); }
    void printSet(BookmarkSet& s) override { log.push_back("print " + s.nameText()); }
    void showHelp(int topic) override { log.push_back("help " + std::to_string(topic)); }
};

struct Fixture : ::testing::Test {
    ScopedScriptedUi ui;
    kv::usage::UsageCounters counters;
    BookmarkCollection c;
    Titles titles;
    View view;
    // Declared after the collection, view and titles it works on, as members are built in this
    // order and destroyed in reverse.
    BookmarkCommands commands{c, view, titles};
    void SetUp() override { kv::usage::setCurrentCounters(&counters); }
    // The counters die with the fixture, so the global pointer must not keep their address after
    // the test.
    void TearDown() override { kv::usage::setCurrentCounters(nullptr); }
    uint32_t used(int w) const { return counters.words[static_cast<size_t>(w)]; }
};

using BookmarkCommandsTest = Fixture;

} // namespace

TEST_F(BookmarkCommandsTest, BookmarkTheEntryInTheChosenSet) {
    BookmarkSet* other = c.newSet(2);
    c.renameSet(other, "Other");
    // The set starts collapsed, so the check for expanded() below proves that bookmarking opened
    // it.
    other->setExpanded(false);
    c.addBookmark(other, 5);
    c.bookmarksOnEntry(100, true);
    view.onBookmarkDialog = [](BookmarkDialog& d) {
        EXPECT_EQ(d.setNames(), (std::vector<std::string>{"== default set ==", "Other"}));
        EXPECT_EQ(d.chosenSet(), 0);
        d.chooseSet(1);
        // Choosing the set brings its colour along: 2 is what newSet was given above.
        EXPECT_EQ(d.chosenColour(), 2);
        d.setNote("look at the eyes");
    };
    Bookmark* b = commands.bookmarkEntry();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(view.titleSeen, "Create Bookmark on Frogs");
    EXPECT_EQ(b->owner(), other);
    EXPECT_EQ(b->noteText(), "look at the eyes");
    EXPECT_EQ(c.currentSet(), other);
    EXPECT_TRUE(other->expanded());
    // The default set is row 0, "Other" row 1 and its bookmark on entry 5 row 2, so the new
    // bookmark is selected at row 3, after the rebuild that makes this row exist.
    EXPECT_EQ(view.log, (std::vector<std::string>{"relayout", "rebuild", "select 3"}));
    EXPECT_EQ(used(word::BookmarkEntry), 1u);
    EXPECT_EQ(used(word::BookmarkDialogOpened), 1u);
}

TEST_F(BookmarkCommandsTest, BookmarkWithoutAnEntryOrCancelledChangesNothing) {
    view.entry = -1;
    EXPECT_EQ(commands.bookmarkEntry(), nullptr);
    // With no entry shown the command ends before a dialog opens, so not even the opening is
    // counted.
    EXPECT_EQ(used(word::BookmarkDialogOpened), 0u);
    view.entry = 100;
    EXPECT_EQ(commands.bookmarkEntry(), nullptr); // cancelled
    EXPECT_EQ(c.totalBookmarks(), 0u);
    EXPECT_TRUE(view.log.empty());
}

TEST_F(BookmarkCommandsTest, NewSetRefusesATakenNameUntilChanged) {
    std::vector<std::string> tries{"== default set ==", "Frogs"};
    view.onSetDialog = [&](BookmarkSetDialog& d) {
        EXPECT_EQ(d.colour(), 1);
        d.setName(tries.front());
        d.setColour(4);
        // The first name is refused here, with the message. The second is accepted by the accept()
        // in View::runSetDialog after this callback returns, so exactly one message is expected.
        if (!d.accept()) { // the view keeps the dialog open and the user types again
            tries.erase(tries.begin());
            d.setName(tries.front());
        }
    };
    BookmarkSet* set = commands.newSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(view.titleSeen, "New Bookmark Set");
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Sorry, that name is already in use for another bookmark set."});
    // Two sets are the default set and the new one; the refused attempt left none behind.
    EXPECT_EQ(c.setCount(), 2u);
    EXPECT_EQ(set->nameText(), "Frogs");
    EXPECT_EQ(set->colour(), 4);
    EXPECT_EQ(c.currentSet(), set);
    EXPECT_EQ(used(word::NewBookmarkSet), 1u);
}

TEST_F(BookmarkCommandsTest, EditSetKeepsTheDefaultSetName) {
    view.onSetDialog = [](BookmarkSetDialog& d) {
        EXPECT_FALSE(d.nameEnabled());
        d.setColour(3);
    };
    commands.edit(0);
    EXPECT_EQ(view.titleSeen, "Edit Bookmark Set");
    EXPECT_EQ(c.defaultSet()->colour(), 3);
    EXPECT_EQ(c.defaultSet()->nameText(), "== default set ==");
    EXPECT_EQ(view.log, (std::vector<std::string>{"rebuild", "select 0"}));

    // Another set, below a bookmark, stays the chosen row after its edit.
    c.addBookmark(c.defaultSet(), 200);
    BookmarkSet* other = c.newSet(1);
    c.renameSet(other, "Other");
    c.addBookmark(other, 5);
    view.log.clear();
    view.onSetDialog = [](BookmarkSetDialog& d) { d.setColour(4); };
    // Row 2 is "Other": the default set and its bookmark take rows 0 and 1. Selecting 2 again
    // shows that the edit did not fall back to the first row.
    commands.edit(2);
    EXPECT_EQ(other->colour(), 4);
    EXPECT_EQ(view.log, (std::vector<std::string>{"rebuild", "select 2"}));
}

TEST_F(BookmarkCommandsTest, EditBookmarkMovesItAndRebuilds) {
    Bookmark* b = c.addBookmark(c.defaultSet(), 200);
    BookmarkSet* other = c.newSet(1);
    c.addBookmark(other, 5);
    view.onBookmarkDialog = [](BookmarkDialog& d) {
        EXPECT_EQ(d.chosenSet(), 0);
        d.chooseSet(1);
    };
    commands.edit(1);
    EXPECT_EQ(view.titleSeen, "Edit Bookmark on Toads");
    EXPECT_EQ(b->owner(), other);
    // The move empties the default set, so "Other" goes up from row 2 to 1, its bookmark on entry
    // 5 to row 2, and the moved bookmark lands on row 3.
    EXPECT_EQ(view.log, (std::vector<std::string>{"rebuild", "select 3"}));

    view.log.clear();
    view.onBookmarkDialog = [](BookmarkDialog& d) { d.setNote("n"); };
    commands.edit(3);
    // A changed note leaves the rows where they are, so redrawing one row is enough.
    EXPECT_EQ(view.log, (std::vector<std::string>{"redraw 3", "select 3"}));
    EXPECT_EQ(titles.asked, 1) << "the title is fetched once";

    // Edited from its mark while the set is collapsed: the set opens and the rows are rebuilt.
    view.log.clear();
    other->setExpanded(false);
    // x 40 lies right of the delete zone, which makes this a click on the edit zone.
    commands.clickMark(*b, 40, 10);
    EXPECT_TRUE(other->expanded());
    EXPECT_EQ(view.log, (std::vector<std::string>{"rebuild", "select 3"}));
}

TEST_F(BookmarkCommandsTest, NothingSelectedMessages) {
    commands.edit(-1);
    // Only the default set's row 0 exists, so a row past the end is treated like no selection.
    commands.remove(7);
    commands.printSet(-1);
    c.addBookmark(c.defaultSet(), 1);
    // Row 1 exists but is a bookmark; printing needs a set's row and gives the same message as no
    // selection.
    commands.printSet(1);
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{
                              "You must first select a bookmark or bookmark set to be edited.",
                              "You must first select a bookmark or bookmark set to be deleted.",
                              "You must first select a bookmark set to be printed.",
                              "You must first select a bookmark set to be printed.",
                          }));
}

TEST_F(BookmarkCommandsTest, DeleteBookmarkRowsAndItsSet) {
    BookmarkSet* lone = c.newSet(1);
    c.addBookmark(lone, 1);
    c.addBookmark(c.defaultSet(), 2);
    commands.remove(3); // lone's only bookmark: rows 2 and 3 go
    EXPECT_EQ(c.setCount(), 1u);
    // This is also the only bookmark of its set, but the default set can't go, so one row is
    // removed and not two.
    commands.remove(1);
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"remove 2+2", "select -1", "remove 1+1", "select -1"}));
    EXPECT_TRUE(ui.shown.empty()) << "bookmarks go without a question";
    // Deletions are counted by command: two here, although three rows went.
    EXPECT_EQ(used(word::BookmarkDeleted), 2u);
}

TEST_F(BookmarkCommandsTest, DeleteSetQuestions) {
    struct Case {
        bool isDefault;
        int bookmarks;
        std::vector<bool> answers;
        std::vector<std::string> questions;
        bool deleted;
    };
    const std::string many =
        "This bookmark set contains 3 bookmarks. Are you sure you want to delete it?";
    const std::string dflt =
        "This operation will delete all the bookmarks in the default set, but you can not "
        "delete the default set itself. Do you want to continue?";
    // The question about the number comes with 3 bookmarks but not with 0 or 1. The default set
    // has a second question of its own, asked even for 1 bookmark, and a No to the first question
    // ends the command before the second.
    std::vector<Case> cases{
        {false, 1, {}, {}, true},
        {false, 0, {}, {}, true},
        {false, 3, {true}, {many}, true},
        {false, 3, {false}, {many}, false},
        {true, 3, {true, true}, {many, dflt}, true},
        {true, 3, {true, false}, {many, dflt}, false},
        {true, 3, {false}, {many}, false},
        {true, 1, {true}, {dflt}, true},
    };
    for (const Case& t : cases) {
        // Each case gets its own script, collection and view, so texts and answers of one case
        // can't leak into the next.
        ScopedScriptedUi asked;
        BookmarkCollection coll;
        View v;
        BookmarkCommands cmds(coll, v, titles);
        BookmarkSet* set = t.isDefault ? coll.defaultSet() : coll.newSet(2);
        for (int i = 0; i < t.bookmarks; ++i)
            coll.addBookmark(set, i);
        // Answers are queued before the command runs, as it asks its questions during the call.
        for (bool a : t.answers)
            asked.answerNext(a);
        cmds.remove(coll.rowOfSet(set));
        EXPECT_EQ(asked.texts(), t.questions);
        if (t.isDefault) {
            EXPECT_EQ(coll.setCount(), 1u);
            // Deleting the default set empties it but keeps the set, so its count is compared here
            // and the number of sets stays 1.
            EXPECT_EQ(set->count(), t.deleted ? 0u : static_cast<size_t>(t.bookmarks));
        } else {
            EXPECT_EQ(coll.setCount(), t.deleted ? 1u : 2u);
        }
    }
}

TEST_F(BookmarkCommandsTest, PrintSetAsksAboveFive) {
    BookmarkSet* set = c.newSet(1);
    c.renameSet(set, "Six");
    commands.printSet(1);
    EXPECT_EQ(ui.lastText(), "There are no bookmarks in the selected set.");
    set->setExpanded(false);
    for (int i = 0; i < 5; ++i)
        c.addBookmark(set, i);
    commands.printSet(1);
    // The one text is still the message about the empty set from above.
    EXPECT_EQ(ui.shown.size(), 1u) << "five print without a question";
    c.addBookmark(set, 6);
    ui.answerNext(true);
    commands.printSet(1);
    EXPECT_EQ(ui.lastText(), "Printing this bookmark set will print 6 catalog entries. Are you "
                             "sure you want to print it?");
    // The Yes above was used up and no answer is queued, which counts as No. The log therefore
    // holds two prints: one with five bookmarks and one with six.
    commands.printSet(1); // answered No
    EXPECT_EQ(view.log, (std::vector<std::string>{"print Six", "print Six"}));
}

TEST_F(BookmarkCommandsTest, MarkZonesAndClicks) {
    struct Zone {
        int x, y;
        MarkZone zone;
    };
    // The points sit at the borders: x 14 and 15 part Previous from Next, 36 and 37 part Delete
    // from Edit, and y 3 and 18 lie just outside the buttons' 4 to 17. A point outside the buttons
    // means Edit.
    for (Zone z : std::vector<Zone>{{4, 4, MarkZone::Previous},
                                    {14, 17, MarkZone::Previous},
                                    {15, 10, MarkZone::Next},
                                    {26, 10, MarkZone::Delete},
                                    {36, 10, MarkZone::Delete},
                                    {37, 10, MarkZone::Edit},
                                    {3, 10, MarkZone::Edit},
                                    {20, 18, MarkZone::Edit},
                                    {20, 3, MarkZone::Edit}})
        EXPECT_EQ(markZone(z.x, z.y), z.zone) << z.x << "," << z.y;
    EXPECT_STREQ(markHoverText(MarkZone::Next), "Go to next bookmark in this set, if any");

    Bookmark* first = c.addBookmark(c.defaultSet(), 100);
    Bookmark* second = c.addBookmark(c.defaultSet(), 200);
    // x 20 is the Next zone. From the first bookmark it goes to entry 200; from the last it shows
    // a message and does not wrap round to the first.
    commands.clickMark(*first, 20, 10);
    commands.clickMark(*second, 20, 10);
    EXPECT_EQ(ui.texts(),
              std::vector<std::string>{"You are already on the last bookmark in the set"});
    // x 30 is the Delete zone. The second bookmark is row 2, after the default set and the first
    // bookmark, hence "remove 2+1".
    commands.clickMark(*second, 30, 10);
    EXPECT_EQ(c.totalBookmarks(), 1u);
    EXPECT_EQ(view.log, (std::vector<std::string>{"go 200", "remove 2+1", "select -1"}));
}
