/*
 * Checks how a bookmark collection writes, loads and merges its block of an order file, including
 * stamp mismatches and damaged bytes. One helper builds a block by hand and ends it with a marker
 * word; another reads the header and the sets and returns the word that follows. Getting the
 * marker back proves that reading stopped exactly at the end of the block. The scripted UI records
 * messages so that the tests can compare their text or require silence.
 */
#include "bookmarks/BookmarkCollection.h"
#include "platform/testing/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace kv::bookmarks;
using kv::common::ByteReader;
using kv::common::ByteWriter;
using kv::platform::Icon;
using kv::platform::testing::ScopedScriptedUi;

namespace {

// The fields are the catalog's stamp and whether a catalog is present. They are separate because a
// present catalog may also have stamp 0, which one of the load cases uses.
constexpr CatalogState kCatalog{0x01020304, true};
constexpr CatalogState kNoCatalog{0, false};

const char* kLoadIncompatible =
    "The order you are loading contains bookmarks. Unfortunately, since it was created by a prior "
    "version of this program those bookmarks are no longer compatible. As a result, the bookmarks "
    "have been deleted from your order.";
const char* kLoadNoCatalog = "The order you are loading contains bookmarks. However, bookmarks "
                             "require the catalog data file, "
                             "which was not found when the program started. As a result, the "
                             "bookmarks have been deleted from "
                             "your order.";
const char* kMergeIncompatible =
    "The order you are merging contains bookmarks. Unfortunately, since it was created by a prior "
    "version of this program those bookmarks are no longer compatible. As a result, the bookmarks "
    "will "
    "not be merged into your order.";
const char* kMergeNoCatalog = "The order you are merging contains bookmarks. However, bookmarks "
                              "require the catalog data file, "
                              "which was not found when the program started. As a result, the "
                              "bookmarks will not be merged into "
                              "your order.";

// Strings are stored as a 32-bit length and the characters, with no terminating zero.
void string(ByteWriter& w, std::string_view s) {
    w.u32(static_cast<uint32_t>(s.size()));
    w.text(s);
}

// A block of the given sets: name, colour, (note, entry) pairs. A trailing
// marker word shows where reading stopped.
struct BlockSet {
    std::string name;
    uint32_t colour;
    std::vector<std::pair<std::string, int32_t>> bookmarks;
};
std::vector<uint8_t> block(uint32_t stamp, const std::vector<BlockSet>& sets) {
    ByteWriter w;
    uint32_t total = 0;
    // The total over all sets stands in the header, ahead of the sets, so it has to be added up
    // first.
    for (const auto& s : sets)
        total += static_cast<uint32_t>(s.bookmarks.size());
    w.u32(stamp);
    w.u32(static_cast<uint32_t>(sets.size()));
    w.u32(total);
    // The reserved bytes run from 0xA0 to 0xB3. Being distinct and non-zero, they reveal a writer
    // that clears or reorders them. They complete a header of 4 + 4 + 4 + 20 = 32 bytes.
    for (int i = 0; i < 20; ++i)
        w.u8(static_cast<uint8_t>(0xA0 + i));
    for (const auto& s : sets) {
        string(w, s.name);
        w.u32(s.colour);
        w.u32(static_cast<uint32_t>(s.bookmarks.size()));
        for (const auto& [note, entry] : s.bookmarks) {
            string(w, note);
            w.i32(entry);
        }
    }
    w.u32(0xC0FFEE44);
    return w.take();
}

// Reads header and sets as the order file reader does; returns the marker
// word that follows, or 0 when the read failed.
uint32_t load(BookmarkCollection& c, const std::vector<uint8_t>& bytes, const CatalogState& catalog,
              bool merge = false) {
    ByteReader in(bytes);
    auto header = BookmarkBlockHeader::read(in);
    if (!header)
        return 0;
    bool ok = merge ? c.mergeSets(in, *header, catalog) : c.loadSets(in, *header, catalog);
    // The marker is not zero, so a result of 0 cannot be mistaken for a successful read.
    return ok ? in.u32() : 0;
}

} // namespace

TEST(BookmarkBlock, EmptyDefaultSetWritesTheKnownBytes) {
    BookmarkCollection c;
    ByteWriter w;
    c.writeBlock(w, kCatalog);
    ByteWriter expected;
    expected.u32(0x01020304);
    expected.u32(1);
    expected.u32(0);
    // With no earlier header passed to writeBlock, the reserved bytes are written as zeros.
    expected.zeros(20);
    string(expected, "== default set ==");
    expected.u32(0);
    expected.u32(0);
    EXPECT_EQ(w.data(), expected.data());

    ByteWriter without;
    c.writeBlock(without, kNoCatalog);
    // No byte of kCatalog's stamp is zero, so a zero here shows that the stamp was not written as
    // in the first block.
    EXPECT_EQ(without.data()[3], 0) << "no catalog: stamp 0";
}

TEST(BookmarkBlock, SaveLoadSaveIsByteIdenticalAndKeepsReservedBytes) {
    // The sets cover the special forms: a bookmark without a note, a negative entry, a set without
    // a name and a set without bookmarks. Empty strings load as absent values, yet must be written
    // back as length 0.
    auto bytes =
        block(0x01020304,
              {{"Frogs", 3, {{"dissect", 100}, {"", -5}}}, {"", 5, {{"x", 7}}}, {"Empty", 1, {}}});
    ScopedScriptedUi ui;
    BookmarkCollection c;
    ASSERT_EQ(load(c, bytes, kCatalog), 0xC0FFEE44u);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(c.setCount(), 3u);
    EXPECT_EQ(c.defaultSet()->nameText(), "Frogs");
    EXPECT_EQ(c.currentSet(), c.defaultSet());
    EXPECT_FALSE(c.setAt(1)->name().has_value());
    EXPECT_EQ(c.defaultSet()->at(0)->note(), std::optional<std::string>("dissect"));
    EXPECT_FALSE(c.defaultSet()->at(1)->note().has_value());
    EXPECT_EQ(c.defaultSet()->at(1)->entry(), -5);
    EXPECT_EQ(c.totalBookmarks(), 3u);

    // load() keeps its header to itself, so it is read again here. Passing it to writeBlock is
    // what carries the reserved bytes into the second save.
    ByteReader in(bytes);
    auto kept = BookmarkBlockHeader::read(in);
    ASSERT_TRUE(kept);
    EXPECT_EQ(BookmarkBlockHeader::fromBytes(kept->toBytes()), *kept);
    ByteWriter again;
    c.writeBlock(again, kCatalog, *kept);
    bytes.resize(bytes.size() - 4); // the marker
    EXPECT_EQ(again.data(), bytes);
}

TEST(BookmarkBlock, LoadWarningsAndFreshDefaultSet) {
    struct Case {
        const char* what;
        uint32_t stamp;
        CatalogState present;
        bool withBookmarks;
        const char* warning; // nullptr: none, sets kept
    };
    // A warning needs three things at once: a catalog is present, its stamp differs from the
    // block's, and the block holds bookmarks. The case with a present catalog of stamp 0 gets the
    // text about a missing catalog file, not the one about a prior version.
    std::vector<Case> cases{
        {"same stamp", 0x01020304, kCatalog, true, nullptr},
        {"other stamp", 0x0BADF00D, kCatalog, true, kLoadIncompatible},
        {"no catalog now: kept", 0x01020304, kNoCatalog, true, nullptr},
        {"catalog with stamp 0", 0x01020304, CatalogState{0, true}, true, kLoadNoCatalog},
        {"saved without catalog, both 0", 0, kNoCatalog, true, nullptr},
        {"no bookmarks, other stamp", 0x0BADF00D, kCatalog, false, nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ScopedScriptedUi ui;
        BookmarkCollection c;
        std::vector<BlockSet> sets{{"Frogs", 2, {}}, {"Toads", 4, {}}};
        // The bookmarks go into the second set, so the decision cannot rest on the first set
        // alone.
        if (t.withBookmarks)
            sets[1].bookmarks = {{"n", 1}, {"", 2}};
        // The marker is expected in the warning cases too. Rejected sets must still be read to
        // their end, or the data after the block would be read from the wrong position.
        ASSERT_EQ(load(c, block(t.stamp, sets), t.present), 0xC0FFEE44u)
            << "records read either way";
        if (t.warning) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, t.warning);
            EXPECT_EQ(ui.shown[0].icon, Icon::Exclamation);
            // Rejected sets are replaced by a single new default set; the collection is not left
            // without one.
            ASSERT_EQ(c.setCount(), 1u);
            EXPECT_EQ(c.defaultSet()->nameText(), "== default set ==");
            EXPECT_EQ(c.defaultSet()->colour(), 0) << "yellow";
        } else {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(c.setCount(), 2u);
        }
    }
}

// A catalog that could not be read says nothing about the bookmarks: they
// are kept, and saved back as they came, stamp included.
TEST(BookmarkBlock, WithoutACatalogSetsAreKeptAndSavedBackUnchanged) {
    auto bytes = block(0x0BADF00D, {{"Frogs", 3, {{"dissect", 100}}}, {"Toads", 4, {{"", 7}}}});
    ScopedScriptedUi ui;
    BookmarkCollection c;
    ASSERT_EQ(load(c, bytes, kNoCatalog), 0xC0FFEE44u);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(c.setCount(), 2u);
    EXPECT_EQ(c.setAt(1)->at(0)->entry(), 7);

    ByteReader in(bytes);
    auto kept = BookmarkBlockHeader::read(in);
    ByteWriter again;
    // The stamp written comes from the kept header, 0x0BADF00D, although kNoCatalog has stamp 0. A
    // save without that header writes 0 in this state, as the first test shows.
    c.writeBlock(again, kNoCatalog, *kept);
    bytes.resize(bytes.size() - 4); // the marker
    EXPECT_EQ(again.data(), bytes);
}

TEST(BookmarkBlock, ZeroSetsGiveAFreshDefaultSet) {
    BookmarkCollection c;
    // The collection starts with a renamed default set and a second set holding a bookmark, so the
    // checks below prove that loading replaces old content even when the block has no sets.
    c.renameSet(c.defaultSet(), "old");
    c.addBookmark(c.newSet(2), 3);
    ASSERT_EQ(load(c, block(0, {}), kCatalog), 0xC0FFEE44u);
    ASSERT_EQ(c.setCount(), 1u);
    EXPECT_EQ(c.defaultSet()->nameText(), "== default set ==");
    EXPECT_TRUE(c.defaultSet()->empty());
}

TEST(BookmarkBlock, MergeAppendsByNameAndSkipsEmptySets) {
    ScopedScriptedUi ui;
    BookmarkCollection c;
    BookmarkSet* frogs = c.newSet(5);
    c.renameSet(frogs, "Frogs");
    c.addBookmark(frogs, 1);
    // The three sets take different paths. "Frogs" matches an existing name and adds its two
    // bookmarks there, "Empty" is dropped, and "frogs" becomes a new set because names are
    // compared with case.
    auto bytes =
        block(0x01020304,
              {{"Frogs", 2, {{"a", 10}, {"", 11}}}, {"Empty", 3, {}}, {"frogs", 4, {{"", 1}}}});
    ASSERT_EQ(load(c, bytes, kCatalog, true), 0xC0FFEE44u);
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(c.setCount(), 3u) << "default, Frogs, frogs";
    // One bookmark was there and two are appended after it, so the merged ones sit at positions 1
    // and 2. The existing set keeps its colour 5 rather than taking the incoming 2.
    ASSERT_EQ(frogs->count(), 3u);
    EXPECT_EQ(frogs->colour(), 5);
    EXPECT_EQ(frogs->at(1)->note(), std::optional<std::string>("a"));
    EXPECT_EQ(frogs->at(2)->entry(), 11);
    EXPECT_EQ(c.setAt(2)->nameText(), "frogs");
    EXPECT_EQ(c.setAt(2)->colour(), 4);
}

TEST(BookmarkBlock, IncompatibleMergeWarnsAndStillReadsPastTheSets) {
    // Unlike a load, which keeps the sets silently when no catalog is present, a merge with a
    // differing stamp warns in both states. Only the text differs.
    for (auto [present, warning] :
         {std::pair{kCatalog, kMergeIncompatible}, std::pair{kNoCatalog, kMergeNoCatalog}}) {
        ScopedScriptedUi ui;
        BookmarkCollection c;
        auto bytes = block(0x0BADF00D, {{"Frogs", 2, {{"a", 10}}}});
        ASSERT_EQ(load(c, bytes, present, true), 0xC0FFEE44u);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, warning);
        // The one set left is the collection's own default set.
        EXPECT_EQ(c.setCount(), 1u);
        EXPECT_EQ(c.totalBookmarks(), 0u);
    }
}

TEST(BookmarkBlock, DamagedBlocksFailWithoutTouchingTheCollection) {
    auto good = block(0x01020304, {{"Frogs", 2, {{"note", 10}, {"", 11}}}});
    // Without the marker the block is 69 bytes long, so each shorter length cuts into the block
    // itself. Had the marker stayed, some cuts would damage only the marker and the sets would
    // still load.
    good.resize(good.size() - 4);
    // Every truncation, and counts and lengths far past the end.
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t n = 0; n < good.size(); ++n)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    auto hugeSets = good;
    // The set count fills bytes 4 to 7. Changing its first and last byte makes it far too large
    // for the data that follows.
    hugeSets[7] = 0xFF; // S = 0x000001FF
    hugeSets[4] = 0x7F;
    damaged.push_back(hugeSets);
    auto hugeName = good;
    // Byte 32 is the first after the header and begins the length of the first name.
    hugeName[32] = 0xFF; // name length 0xFF000005
    damaged.push_back(hugeName);
    auto hugeCount = good;
    // The offset skips the header, the name length, the five letters of "Frogs" and the colour,
    // which gives byte 45.
    hugeCount[32 + 4 + 5 + 4] = 0xFF; // bookmark count
    damaged.push_back(hugeCount);

    for (const auto& bytes : damaged) {
        for (bool merge : {false, true}) {
            ScopedScriptedUi ui;
            BookmarkCollection c;
            // The new name tells the untouched set from a fresh default set, which would also
            // leave a count of 1.
            c.renameSet(c.defaultSet(), "mine");
            // Both ways of reading must fail without a message and before changing the collection,
            // whether the damage lies in the header or in the sets.
            EXPECT_EQ(load(c, bytes, kCatalog, merge), 0u) << bytes.size();
            EXPECT_TRUE(ui.shown.empty());
            ASSERT_EQ(c.setCount(), 1u);
            EXPECT_EQ(c.defaultSet()->nameText(), "mine");
        }
    }
}

TEST(BookmarkBlock, ColoursOutsideTheTableFallBackToYellow) {
    BookmarkCollection c;
    // 6 is the first value past the accepted colours, since 5 survives the save and load test
    // above. 0xFFFFFFFF would be -1 as a signed number, so it also catches a check that tests only
    // the upper end. The stamps differ here, but without bookmarks the sets are kept.
    ASSERT_EQ(load(c, block(0, {{"odd", 6, {}}, {"odder", 0xFFFFFFFF, {}}}), kCatalog),
              0xC0FFEE44u);
    EXPECT_EQ(c.setAt(0)->colour(), 0);
    EXPECT_EQ(c.setAt(1)->colour(), 0);
}
