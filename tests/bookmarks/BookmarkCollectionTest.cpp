/*
 * Checks a BookmarkCollection on its own, with no panel: sets and bookmarks go in through newSet,
 * addBookmark and moveBookmark, and results come back as row numbers, counts, messages and flags.
 * The default set is there from the start as row 0 and outlasts the deletions tried here, while
 * other sets go with their last bookmark. Rows are counted over expanded sets, so collapsing one
 * shifts the rows below it. One entry can be watched: bookmarksOnEntry with true starts the watch
 * and clears the changed flag, and later edits set the flag when they touch that entry.
 */
#include "bookmarks/BookmarkCollection.h"

#include <gtest/gtest.h>

using namespace kv::bookmarks;

namespace {

// Sets A (expanded, entries 10 and 11) and B (collapsed, entries 20..22)
// after the default set.
struct TwoSets {
    // c must stay declared before a and b, because their initialisers call c.newSet and members
    // are built in declaration order.
    BookmarkCollection c;
    BookmarkSet* a = c.newSet(1);
    BookmarkSet* b = c.newSet(2);
    TwoSets() {
        c.renameSet(a, "A");
        c.renameSet(b, "B");
        c.addBookmark(a, 10);
        c.addBookmark(a, 11);
        for (int32_t e : {20, 21, 22})
            c.addBookmark(b, e);
        b->setExpanded(false);
    }
};

} // namespace

TEST(BookmarkCollection, FreshCollectionIsTheDefaultSetAlone) {
    BookmarkCollection c;
    ASSERT_EQ(c.rowCount(), 1);
    BookmarkRow row = c.rowToItem(0);
    ASSERT_NE(row.set, nullptr);
    EXPECT_EQ(row.bookmark, nullptr);
    EXPECT_EQ(row.set->nameText(), "== default set ==");
    EXPECT_EQ(row.set->colour(), 0);
    EXPECT_TRUE(row.set->expanded());
    EXPECT_EQ(c.currentSet(), c.defaultSet());
}

TEST(BookmarkCollection, RowsFollowExpandedSetsOnly) {
    TwoSets f;
    f.c.defaultSet()->setExpanded(false);
    ASSERT_EQ(f.c.rowCount(), 5); // default, A, A1, A2, B
    EXPECT_EQ(f.c.rowToItem(1).set, f.a);
    EXPECT_EQ(f.c.rowToItem(2).bookmark, f.a->at(0));
    EXPECT_EQ(f.c.rowToItem(3).bookmark, f.a->at(1));
    EXPECT_EQ(f.c.rowToItem(4).set, f.b);
    EXPECT_EQ(f.c.rowToItem(4).bookmark, nullptr);
    // Rows run from 0 to 4, so 5 and -1 give a row with a null set; a bookmark inside the
    // collapsed B has no row and gives -1.
    EXPECT_EQ(f.c.rowToItem(5).set, nullptr);
    EXPECT_EQ(f.c.rowToItem(-1).set, nullptr);
    EXPECT_EQ(f.c.rowOfBookmark(f.b->at(0)), -1);
    EXPECT_EQ(f.c.rowOfBookmark(f.a->at(1)), 3);
    EXPECT_EQ(f.c.rowOfSet(f.b), 4);
}

TEST(BookmarkCollection, SetsGoWithTheirLastBookmarkButTheDefaultStays) {
    BookmarkCollection c;
    BookmarkSet* lone = c.newSet(3);
    Bookmark* only = c.addBookmark(lone, 5);
    // Making lone current first shows that the current set falls back to the default when its set
    // disappears. lone must not be dereferenced after the delete.
    c.setCurrentSet(lone);
    c.deleteBookmark(only);
    EXPECT_EQ(c.setCount(), 1u);
    EXPECT_EQ(c.currentSet(), c.defaultSet());

    Bookmark* inDefault = c.addBookmark(c.defaultSet(), 7);
    c.deleteBookmark(inDefault);
    ASSERT_EQ(c.setCount(), 1u);
    EXPECT_TRUE(c.defaultSet()->empty());

    // Moving the only bookmark of C into D removes C.
    BookmarkSet* setC = c.newSet(1);
    BookmarkSet* setD = c.newSet(2);
    Bookmark* moving = c.addBookmark(setC, 9);
    c.addBookmark(setD, 8);
    c.moveBookmark(moving, setD);
    EXPECT_EQ(c.indexOfSet(setC), -1);
    ASSERT_EQ(setD->count(), 2u);
    // The pointer is the same after the move, so the bookmark object is handed over, not rebuilt,
    // and goes to the end of D's list.
    EXPECT_EQ(setD->at(1), moving);
    EXPECT_EQ(moving->owner(), setD);
}

TEST(BookmarkCollection, DeleteSetEmptiesTheDefaultAndRemovesOthers) {
    TwoSets f;
    for (int32_t e : {1, 2, 3})
        f.c.addBookmark(f.c.defaultSet(), e);
    f.c.deleteSet(f.c.defaultSet());
    EXPECT_EQ(f.c.setCount(), 3u);
    EXPECT_TRUE(f.c.defaultSet()->empty());
    EXPECT_EQ(f.c.defaultSet()->nameText(), "== default set ==");

    f.c.setCurrentSet(f.b);
    f.c.deleteSet(f.b);
    EXPECT_EQ(f.c.setCount(), 2u);
    EXPECT_EQ(f.c.currentSet(), f.c.defaultSet());
    EXPECT_EQ(f.c.totalBookmarks(), 2u);
}

TEST(BookmarkCollection, LeastUsedColour) {
    struct Case {
        std::vector<int> extraColours; // after the Yellow default set
        int expected;
    };
    // The default set counts with its colour 0, and ties go to the lowest number. With {1, 1} the
    // uses of 0, 1 and 2 are 1, 2 and 0, giving 2; with 1 to 5 each of the six colours is used
    // once, giving 0.
    for (const Case& t : std::vector<Case>{
             {{}, 1}, {{1}, 2}, {{1, 2, 3, 4, 5}, 0}, {{1, 1}, 2}, {{0, 1, 2, 3, 4}, 5}}) {
        BookmarkCollection c;
        for (int colour : t.extraColours)
            c.newSet(colour);
        EXPECT_EQ(c.leastUsedColour(), t.expected) << t.extraColours.size();
    }
}

TEST(BookmarkCollection, SetNameChecks) {
    TwoSets f;
    const char* blank = "Sorry, you must enter a non-blank name for the bookmark set.";
    const char* dash = "Sorry, bookmark set names can not start with a dash.";
    const char* inUse = "Sorry, that name is already in use for another bookmark set.";
    struct Case {
        std::string name;
        const BookmarkSet* editing;
        const char* message; // nullptr: accepted
    };
    // Leading control characters are passed over by the blank and dash tests, so a tab before "-x"
    // does not help. The in-use test is case-sensitive and leaves out the set being edited.
    std::vector<Case> cases{
        {"", nullptr, blank},
        {"\x01\t\x1f", nullptr, blank},
        {"-x", nullptr, dash},
        {"\t-x", nullptr, dash},
        {"A", nullptr, inUse},
        {"a", nullptr, nullptr},
        {"A", f.a, nullptr}, // its own name
        {"B", f.a, inUse},
        {"\tA", nullptr, nullptr}, // compared as typed
        {"\xe9t\xe9", nullptr, nullptr},
        {"== default set ==", f.b, inUse},
    };
    for (const Case& t : cases) {
        auto got = f.c.validateSetName(t.name, t.editing);
        if (t.message)
            EXPECT_EQ(got, std::optional<std::string>(t.message)) << t.name;
        else
            EXPECT_EQ(got, std::nullopt) << t.name;
    }
}

TEST(BookmarkCollection, Neighbour) {
    TwoSets f;
    EXPECT_EQ(f.c.neighbour(f.a->at(0), +1).bookmark, f.a->at(1));
    EXPECT_EQ(f.c.neighbour(f.a->at(1), +1).message,
              "You are already on the last bookmark in the set");
    EXPECT_EQ(f.c.neighbour(f.a->at(0), -1).message,
              "You are already on the first bookmark in the set");
    // stray names A as its owner but was not added to A's list, which is how the search can fail.
    Bookmark stray(f.a, 3);
    EXPECT_EQ(f.c.neighbour(&stray, +1).message, "Internal error: cannot find bookmark in set");
}

TEST(BookmarkCollection, ChangesFlagOnlyTheWatchedEntry) {
    TwoSets f;
    auto on11 = f.c.bookmarksOnEntry(11, true);
    ASSERT_EQ(on11.size(), 1u);
    EXPECT_FALSE(f.c.watchedChanged());

    f.c.addBookmark(f.b, 99);
    f.c.setNote(f.b->at(0), "x");
    f.c.recolourSet(f.b, 4);
    EXPECT_FALSE(f.c.watchedChanged());

    f.c.setNote(on11[0], std::nullopt); // no note to no note: unchanged
    EXPECT_FALSE(f.c.watchedChanged());
    f.c.setNote(on11[0], "");
    EXPECT_TRUE(f.c.watchedChanged()) << "no note and an empty note differ";

    // Asking for the entry again with true clears the flag, so the rename checks start from false.
    f.c.bookmarksOnEntry(11, true);
    f.c.renameSet(f.a, "A");
    EXPECT_FALSE(f.c.watchedChanged());
    f.c.renameSet(f.a, "A2");
    EXPECT_TRUE(f.c.watchedChanged());

    // A printing layout does not take over the watch.
    f.c.bookmarksOnEntry(20, false);
    EXPECT_EQ(f.c.watchedEntry(), 11);
}

TEST(BookmarkCollection, BookmarksOnEntryInSetThenBookmarkOrder) {
    TwoSets f;
    Bookmark* late = f.c.addBookmark(f.c.defaultSet(), 21);
    Bookmark* again = f.c.addBookmark(f.b, 21);
    auto found = f.c.bookmarksOnEntry(21, false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], late);
    EXPECT_EQ(found[1], f.b->at(1));
    EXPECT_EQ(found[2], again);
}

TEST(BookmarkCollection, SetFromEntries) {
    BookmarkCollection c;
    c.bookmarksOnEntry(42, true);
    BookmarkSet* set = c.makeSetFromEntries("Frog search", {40, 41, 42});
    EXPECT_EQ(set->colour(), 1);
    EXPECT_EQ(set->nameText(), "Frog search");
    ASSERT_EQ(set->count(), 3u);
    EXPECT_EQ(set->at(2)->entry(), 42);
    EXPECT_FALSE(set->at(0)->note().has_value());
    // Entry 42 was watched before the set was made, so its new bookmark raises the flag.
    EXPECT_TRUE(c.watchedChanged());
}
