/*
 * Builds a small catalog, bookmarks its entries in two sets, and checks what printing gets back:
 * one tag per bookmark on the asked entry, carrying its set's name and colour and its own note.
 * Entry titles are then looked up by position in the same catalog file.
 */
#include "printing/CollectionBookmarks.h"

#include "../catalog/CatalogFileFixture.h"
#include "bookmarks/BookmarkCollection.h"
#include "bookmarks/BookmarkSet.h"
#include "catalog/CatalogTextFile.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::catalog::Rgb;

namespace {

// The values index both the fixture's nodes and its positions, so NodeCount has to stay last.
enum Node { Root, Models, Flasks, NodeCount };

TEST(CollectionBookmarks, BookmarksOfTheOrderBecomeTagsWithTheirSetsColour) {
    catalog::testing::FixtureCatalog c;
    c.nodes.resize(NodeCount);
    c.nodes[Root] = {"Catalog", {Models, Flasks}, {}, {}, {}};
    c.nodes[Models] = {"Models", {}, {}, {}, {}};
    c.nodes[Flasks] = {"Flasks", {}, {}, {}, {}};
    // Comes after the nodes are filled in and before the text stream and positions are used.
    c.build();
    catalog::CatalogTextFile file(c.textStream(), std::nullopt, true);
    const catalog::EntryPosition models = c.positions[Models];

    bookmarks::BookmarkCollection collection;
    bookmarks::BookmarkSet* trip = collection.newSet(3);
    collection.renameSet(trip, std::string("Field trip"));
    collection.addBookmark(collection.defaultSet(), models);
    bookmarks::Bookmark* noted = collection.addBookmark(trip, models);
    collection.setNote(noted, std::string("bring these"));
    // This bookmark sits on another entry, so it must not appear among the two tags expected for
    // models.
    collection.addBookmark(trip, c.positions[Flasks]);

    printing::CollectionBookmarks marks(&collection);
    auto shown = marks.bookmarksOnEntry(models, true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].setName, bookmarks::BookmarkCollection::kDefaultSetName);
    EXPECT_EQ(shown[0].colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(shown[1].setName, "Field trip");
    EXPECT_EQ(shown[1].note, "bring these");
    EXPECT_EQ(shown[1].colour, (Rgb{255, 0, 255}));
    EXPECT_EQ(shown[1].bookmark, noted);
    EXPECT_EQ(collection.watchedEntry(), models);
    EXPECT_TRUE(printing::CollectionBookmarks().bookmarksOnEntry(models, false).empty());

    printing::CatalogEntryTitles titles(file);
    EXPECT_EQ(titles.titleAt(c.positions[Flasks]), "Flasks");
    EXPECT_EQ(titles.titleAt(-1), "");
}

} // namespace
