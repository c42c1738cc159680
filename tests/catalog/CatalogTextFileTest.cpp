/*
 * Tests the reader of the catalog text database against small catalogs built in memory. Each test
 * fills a tree fixture, changes it where needed, calls build() to turn it into bytes and record
 * positions, and then opens a reader on the result; later changes count only after another
 * build(). The tests go through rows and expansion, entry content, targets, and the item index
 * with its cache. The last part covers opening from a folder with a fallback catalog, and reading
 * damaged bytes, where a test passes if nothing crashes or hangs.
 */
#include "catalog/CatalogTextFile.h"

#include "CatalogFileFixture.h"
#include "TestCatalog.h"
#include "itemdb/TableIds.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace kv::catalog {
namespace {

using testing::FixtureCatalog;
using testing::FixtureNode;

// The values index both c.nodes and c.positions. NodeCount must stay last: it sizes the vector,
// and nodes that a test appends later get indexes from 9 up.
enum Node { Root, Glassware, Hidden, Models, Beakers, Flasks, SmallBeakers, X, Y, NodeCount };

FixtureCatalog treeCatalog() {
    FixtureCatalog c;
    c.nodes.resize(NodeCount);
    c.nodes[Root] = {"Catalog", {Glassware, Hidden, Models}, {}, {}, {}};
    c.nodes[Glassware] = {"Glassware", {Beakers, Flasks}, {}, 77, {}};
    // Mask 0 keeps this node out of the rows, while its siblings, with mask 1 or none given, are
    // shown.
    c.nodes[Hidden] = {"Hidden", {}, 0, {}, {}};
    c.nodes[Models] = {"Models", {X, Y}, 1, {}, {}};
    c.nodes[Beakers] = {"Beakers", {SmallBeakers}, {}, {}, {}};
    c.nodes[Flasks] = {"Flasks", {}, {}, {}, {}};
    c.nodes[SmallBeakers] = {"Small beakers", {}, {}, {}, {}};
    c.nodes[X] = {"x", {}, 0, {}, {}};
    c.nodes[Y] = {"y", {}, 0, {}, {}};
    // The place in this list is the target number, so 1 means Small beakers and 2 is already past
    // the end.
    c.numbered = {Flasks, SmallBeakers};
    c.names = {{"beakers", Beakers}, {"flasks", Flasks}, {"models", Models}};
    return c;
}

// Walks the rows from 0 until nodeAtRow returns null, so the result mirrors what is expanded at
// the moment of the call. The root has no row of its own and never appears.
std::vector<std::string> rowTitles(CatalogTextFile& file) {
    std::vector<std::string> out;
    for (int32_t r = 0; CatalogNode* n = file.nodeAtRow(r); ++r)
        out.push_back(n->title);
    return out;
}

TEST(CatalogTextFileTest, TreeKeepsVisibleChildrenAndCountsRows) {
    FixtureCatalog c = treeCatalog();
    c.build();
    CatalogTextFile file(c.textStream(), std::nullopt, true);
    EXPECT_EQ(file.stamp(), 4242);
    CatalogNode& root = file.root();
    EXPECT_EQ(root.title, "Catalog");
    EXPECT_EQ(rowTitles(file), (std::vector<std::string>{"Glassware", "Models"}));
    EXPECT_EQ(root.visibleRows, 2);

    CatalogNode* glass = file.nodeAtRow(0);
    CatalogNode* models = file.nodeAtRow(1);
    EXPECT_EQ(glass->reserved, 77);
    EXPECT_EQ(glass->depth, 1);
    EXPECT_TRUE(models->lastChild);
    // Every child of Models has mask 0: a leaf.
    EXPECT_FALSE(models->hasChildren());
    // Expanding a node whose children are all filtered out must add no rows, so the root stays at
    // 2.
    file.expandNode(*models);
    EXPECT_EQ(root.visibleRows, 2);

    file.expandNode(*glass);
    // Kept to prove that the second expand leaves the same child object in place instead of
    // reading a fresh one. It is also expanded itself further down, so it has to stay alive.
    CatalogNode* firstChild = glass->children[0].get();
    file.expandNode(*glass); // a second expand reads nothing again
    EXPECT_EQ(glass->children[0].get(), firstChild);
    // Beakers and Flasks now count as well, 2 + 2, so the change has travelled from Glassware up
    // to the root.
    EXPECT_EQ(root.visibleRows, 4);
    file.expandNode(*firstChild);
    EXPECT_EQ(rowTitles(file), (std::vector<std::string>{"Glassware", "Beakers", "Small beakers",
                                                         "Flasks", "Models"}));
    // rowOf must undo nodeAtRow. Row 3 is Flasks, which follows the expanded Beakers subtree, so
    // the rows below an earlier sibling have to be counted too.
    EXPECT_EQ(file.rowOf(*file.nodeAtRow(3)), 3);
    // Row 2 is Small beakers: Glassware has depth 1, Beakers 2 and this one 3.
    EXPECT_EQ(file.nodeAtRow(2)->depth, 3);
    EXPECT_EQ(file.nodeAtRow(5), nullptr);
    EXPECT_EQ(file.nodeAtRow(-1), nullptr);

    // Collapsing takes the whole expanded subtree off every ancestor.
    file.collapseNode(*glass);
    // Beakers, Small beakers and Flasks go at once, so the root drops from 5 rows to 2 although
    // Beakers was not collapsed itself.
    EXPECT_EQ(glass->visibleRows, 0);
    EXPECT_EQ(root.visibleRows, 2);
    EXPECT_EQ(rowTitles(file), (std::vector<std::string>{"Glassware", "Models"}));
}

TEST(CatalogTextFileTest, EntryContentAndAssembledText) {
    FixtureCatalog c = treeCatalog();
    struct Case {
        Node node;
        testing::FixtureEntry entry;
        int16_t picture;
        std::string text;
    };
    // The picture value 0x00010007 of Flasks is read as 7, so only the low 16 bits count. Where
    // the flag in second place is set, the third value gives the picture, as 3 for Models, and the
    // last string is added to the text. A line feed joins the two texts only if both have content:
    // Small beakers gets one, Models does not.
    std::vector<Case> cases = {
        {Glassware, {-1, false, 0, {}, {}, "body", {}, {}, ""}, -1, "body"},
        {Beakers, {0, false, 0, {}, {}, "", {}, {}, ""}, 0, ""},
        {Flasks, {0x00010007, false, 0, {3, 4}, {}, "b", {}, {}, ""}, 7, "b"},
        {Models, {0, true, 3, {}, {}, "", {Flasks, -1}, {{1, 2, 3, 4, 1}}, "extra"}, 3, "extra"},
        {SmallBeakers, {0, true, 5, {}, {}, "body", {}, {}, "extra"}, 5, "body\nextra"},
    };
    for (auto& k : cases)
        c.nodes[k.node].entry = k.entry;
    // Set after the loop, which replaces whole entries and would wipe these lines. The value 1 <<
    // 30 shows that more than 16 bits survive the round trip.
    c.nodes[Flasks].entry.itemLines = {
        {0, 0, "12345 Beaker"}, {1, 1 << 30, "local Group"}, {2, 12, "12346-00 Flask"}};
    // Has to run before the lookups below, which take their record positions from c.positions.
    c.build();
    CatalogTextFile file(c.textStream(), std::nullopt, true);
    for (const auto& k : cases) {
        // The node is read straight from its recorded position, so no row has to be expanded
        // first.
        auto node = file.readNode(c.positions[k.node], nullptr);
        ASSERT_TRUE(node);
        auto entry = file.readEntry(node->entryPosition);
        ASSERT_TRUE(entry) << k.node;
        EXPECT_EQ(entry->pictureNumber, k.picture) << k.node;
        EXPECT_EQ(entry->text, k.text) << k.node;
    }
    auto models = file.readEntry(file.readNode(c.positions[Models], nullptr)->entryPosition);
    // The fixture names targets by node index and build() turns them into positions, while -1
    // passes through unchanged.
    EXPECT_EQ(models->targets, (std::vector<EntryPosition>{c.positions[Flasks], -1}));
    ASSERT_EQ(models->hotspots.size(), 1u);
    EXPECT_EQ(models->hotspots[0].right, 3);
    auto flasks = file.readEntry(file.readNode(c.positions[Flasks], nullptr)->entryPosition);
    EXPECT_EQ(flasks->icons, (std::vector<int16_t>{3, 4}));
    ASSERT_EQ(flasks->itemLines.size(), 3u);
    EXPECT_EQ(flasks->itemLines[1].value, 1 << 30);
    EXPECT_EQ(flasks->itemLines[2].value, 12);
    EXPECT_EQ(flasks->itemLines[2].text, "12346-00 Flask");

    EXPECT_EQ(file.titleAt(c.positions[SmallBeakers]), "Small beakers");
    EXPECT_EQ(file.parentOf(c.positions[SmallBeakers]), c.positions[Beakers]);
    EXPECT_EQ(file.parentOf(c.positions[Root]), -1);
}

TEST(CatalogTextFileTest, NamedAndNumberedTargets) {
    FixtureCatalog c = treeCatalog();
    c.buckets = 2; // forces chains
    c.build();
    CatalogTextFile file(c.textStream(), std::nullopt, true);
    // Three names in two buckets mean that at least one bucket holds two, so some lookup has to
    // follow a chain.
    EXPECT_EQ(file.findTarget("beakers"), c.positions[Beakers]);
    EXPECT_EQ(file.findTarget("models"), c.positions[Models]);
    // Names match by exact case: the same word in lower case was found above.
    EXPECT_EQ(file.findTarget("Beakers"), -1);
    EXPECT_EQ(file.findTarget(""), -1);
    EXPECT_EQ(file.targetByNumber(1), c.positions[SmallBeakers]);
    EXPECT_EQ(file.targetByNumber(2), -1);
    EXPECT_EQ(file.targetByNumber(-1), -1);
}

ItemKey key(uint32_t n) {
    return CatalogTextFile::keyOf(n);
}

TEST(CatalogTextFileTest, ItemLookupCacheRules) {
    FixtureCatalog c = treeCatalog();
    // Sixty keys, 100 to 6000, are more than the cache holds, so the test can fill it and push
    // keys out.
    for (uint32_t k = 1; k <= 60; ++k)
        c.items.push_back({key(k * 100), {Flasks, Beakers}});
    c.build();
    CatalogTextFile file(c.textStream(), std::nullopt, true);

    EXPECT_EQ(file.entriesForItem(key(100)),
              (std::vector<EntryPosition>{c.positions[Flasks], c.positions[Beakers]}));
    file.entriesForItem(key(100));
    // The second lookup of key 100 came from the cache, and indexSearches counts only lookups that
    // went to the index.
    EXPECT_EQ(file.indexSearches(), 1);

    // Key 100 already sits in slot 0. The next 49 keys take slots 1 to 49, and the last one, 5100,
    // finds the cache full.
    for (uint32_t k = 2; k <= 51; ++k)
        file.entriesForItem(key(k * 100));
    // A reference to the live slots, so the checks further down see what each later lookup
    // changes.
    const auto& slots = file.cacheSlots();
    ASSERT_EQ(slots.size(), CatalogTextFile::kCacheSlots);
    EXPECT_EQ(slots[0].key, key(100));
    // Key 5100 replaced 5000: a miss on a full cache overwrites the last slot and leaves the
    // others where they are. Key 5200 below then takes the same slot from 5100, and slot 48 keeps
    // 4900.
    EXPECT_EQ(slots[49].key, key(5100));
    file.entriesForItem(key(5200));
    EXPECT_EQ(slots[49].key, key(5200));
    EXPECT_EQ(slots[48].key, key(4900));
    // A hit in slot k swaps it with slot 0.
    int before = file.indexSearches();
    // Key 300 was the third key looked up and so sits in slot 2 until this hit.
    file.entriesForItem(key(300));
    EXPECT_EQ(file.indexSearches(), before);
    EXPECT_EQ(slots[0].key, key(300));
    EXPECT_EQ(slots[2].key, key(100));
    // A key that is not in the index is cached as well.
    EXPECT_TRUE(file.entriesForItem(key(150)).empty());
    EXPECT_TRUE(file.entriesForItem(key(150)).empty());
    // Only the first lookup of 150 searched the index; its empty result was remembered for the
    // second.
    EXPECT_EQ(file.indexSearches(), before + 1);
}

// Installs an item database with four items, numbers 100 to 400. Item sets and itemHasEntry use an
// item's index, 0 to 3, while the catalog is keyed by item number, so these tests need both sides
// to use the same numbers.
class CatalogItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (uint32_t k = 1; k <= 4; ++k) {
            kv::testing::TestCatalog::Item item;
            item.spec.number = k * 100;
            item.spec.price = 100;
            items.items.push_back(item);
        }
        items.buildAndInstall();
    }
    kv::testing::TestCatalog items;
};

TEST_F(CatalogItemsTest, EntriesForItemsKeepsDistinctPositionsUpToTheLimit) {
    FixtureCatalog c = treeCatalog();
    // 151 leaves; items 0 and 1 share the first ten, item 3 is in no entry.
    std::vector<int> leaves;
    for (int i = 0; i < 151; ++i) {
        // A new node's index is the current size, so it has to be taken before push_back.
        leaves.push_back(int(c.nodes.size()));
        c.nodes.push_back({"leaf " + std::to_string(i), {}, {}, {}, {}});
        c.nodes[Flasks].children.push_back(leaves.back());
    }
    // Item 0 gives 100 distinct positions, item 1 nothing new and item 2 another 50, which is
    // exactly the limit of 150. Number 999 belongs to no installed item, so its entry is not
    // reached.
    c.items = {{key(100), {leaves.begin(), leaves.begin() + 100}},
               {key(200), {leaves.begin(), leaves.begin() + 10}},
               {key(300), {leaves.begin() + 100, leaves.begin() + 150}},
               {key(999), {Flasks}}};
    c.build();
    CatalogTextFile file(c.textStream(), std::nullopt, true);
    common::ItemSet all(4);
    all.setRange(0, 3);
    auto result = file.entriesForItems(all, 150);
    EXPECT_EQ(result.positions.size(), 150u);
    EXPECT_FALSE(result.overflow);
    // Positions keep the order of first appearance: places 0 to 99 come from item 0, the repeats
    // of item 1 add nothing, and leaf 100 follows from item 2.
    EXPECT_EQ(result.positions[100], c.positions[size_t(leaves[100])]);

    // Item 3 now brings leaf 150 as the 151st distinct position, which is left out and reported as
    // overflow.
    c.items[3] = {key(400), {leaves[150]}};
    c.build();
    CatalogTextFile more(c.textStream(), std::nullopt, true);
    result = more.entriesForItems(all, 150);
    EXPECT_EQ(result.positions.size(), 150u);
    EXPECT_TRUE(result.overflow);

    std::vector<bool> has;
    // This asks the first reader, whose catalog had no entry for number 400, so item 3 gives
    // false.
    for (itemdb::ItemIndex i = 0; i < 4; ++i)
        has.push_back(file.itemHasEntry(i));
    EXPECT_EQ(has, (std::vector<bool>{true, true, true, false}));
}

TEST_F(CatalogItemsTest, OpeningReportsMissingFilesAndFallsBack) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kv-catalog-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    FixtureCatalog builtIn = treeCatalog();
    // Differs from the 4242 of the ordinary fixture and from the 0 expected below, so a stamp
    // taken over from the built-in catalog would be noticed.
    builtIn.stamp = 99;
    builtIn.build();
    items.tables[itemdb::table::BuiltInCatalog] = builtIn.text;
    items.install();

    platform::testing::ScopedFakeHost host;
    platform::testing::ScopedScriptedUi ui;
    host.folder = dir.string() + "/";
    auto missing = CatalogTextFile::open(host);
    EXPECT_FALSE(missing->available());
    EXPECT_EQ(missing->stamp(), 0);
    EXPECT_EQ(missing->root().title, "Catalog");
    // Exactly one message is expected: the image file is missing too, but without the text file it
    // gets no message of its own.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Unable to access the catalog text database file (KVR01TXT.DAT). "
                              "The Browse window will not be available."});

    FixtureCatalog real = treeCatalog();
    real.build();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // open() reads the file.
    std::ofstream(dir / "KVR01TXT.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(real.text.data()), std::streamsize(real.text.size()));
    ui.clear();
    auto found = CatalogTextFile::open(host);
    EXPECT_TRUE(found->available());
    EXPECT_EQ(found->stamp(), 4242);
    EXPECT_FALSE(found->hasPictureFile());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{
                              "Unable to access the catalog image database file (KVR01IMG.DAT). "
                              "Images will not be displayed in the Browse window."});

    // A damaged file counts as missing: empty, cut at any length, or with a
    // trailer or root that does not check out.
    // The scrambling is an XOR, so flipping bits of a stored byte flips the
    // same bits of the value.
    auto damaged = [&](size_t at, uint8_t bits) {
        std::vector<uint8_t> bytes = real.text;
        bytes[at] ^= bits;
        return bytes;
    };
    const size_t end = real.text.size();
    struct Broken {
        std::string what;
        std::vector<uint8_t> bytes;
        std::string damage; // checked where not empty
    };
    // Offsets count back from the end because the trailer comes last. The final four bytes hold
    // the root position: the flip in the first of them sends it past the end, the flip in the last
    // leaves it inside the file but off the root record.
    std::vector<Broken> broken = {
        {"empty", {}, "a file of 0 bytes has no 24-byte trailer"},
        {"root past the end", damaged(end - 4, 0x40), "the root record at "},
        {"index past the end", damaged(end - 16, 0x40), "trailer: target index position "},
        {"root not a root", damaged(end - 1, 0x04), ""},
    };
    // Starts at 1 because 0 bytes is the "empty" case above, and stops short of the full length,
    // which would be an intact file.
    for (size_t cut = 1; cut < end; ++cut)
        broken.push_back({"cut at " + std::to_string(cut),
                          std::vector<uint8_t>(real.text.begin(), real.text.begin() + long(cut)),
                          ""});
    for (const auto& [what, bytes, why] : broken) {
        SCOPED_TRACE(what);
        std::ofstream(dir / "KVR01TXT.DAT", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ui.clear();
        std::string damage;
        auto file = CatalogTextFile::open(host, &damage);
        EXPECT_FALSE(damage.empty());
        // Compares only the start of the message, so the numbers after it may vary. With an empty
        // why both sides are empty and the check passes.
        EXPECT_EQ(damage.substr(0, why.size()), why);
        EXPECT_FALSE(file->available());
        EXPECT_EQ(file->stamp(), 0);
        EXPECT_EQ(file->root().title, "Catalog") << "the built-in catalog";
        EXPECT_EQ(ui.texts(), std::vector<std::string>{
                                  "Unable to access the catalog text database file (KVR01TXT.DAT). "
                                  "The Browse window will not be available."});
    }
    fs::remove_all(dir);
}

// Every operation over damaged copies of a file: cut short anywhere, or with
// bytes changed. Nothing may read outside the data (the sanitizer build
// checks) or loop for ever.
void exercise(CatalogTextFile& file) {
    // The fixed bound keeps the walk finite when damaged counts claim very many rows. Expanding
    // row r puts its children from r + 1 on, so the walk goes down into the tree, and a null row
    // is passed over.
    for (int32_t r = 0; r < 20; ++r)
        if (CatalogNode* n = file.nodeAtRow(r)) {
            file.expandNode(*n);
            auto e = file.readEntry(n->entryPosition);
            file.titleAt(n->position);
            file.parentOf(n->position);
        }
    // The name, number and key exist in the intact fixture, so the lookups get into the indexes
    // before they meet damage. Results are ignored: each call only has to return.
    file.findTarget("beakers");
    file.targetByNumber(1);
    file.entriesForItem(key(100));
    file.pictureLocation(1);
    file.collapseNode(file.root());
}

TEST(CatalogTextFileTest, DamagedFilesAreReadSafely) {
    FixtureCatalog c = treeCatalog();
    // Gives every list and text of the entry some content, so that damage can strike each of them.
    c.nodes[Flasks].entry = {
        0, true, 1, {1}, {{2, 5, "12345 x"}}, "text", {Beakers}, {{0, 0, 5, 5, 0}}, "more"};
    c.items = {{key(100), {Flasks}}};
    c.build();
    // Starts with no bytes at all. The reader is constructed directly, so open() does not turn the
    // damaged data away first.
    for (size_t cut = 0; cut < c.text.size(); cut += 3) {
        std::vector<uint8_t> bytes(c.text.begin(), c.text.begin() + long(cut));
        CatalogTextFile file(CatalogStream::fromOwnedBytes(bytes), std::nullopt, true);
        exercise(file);
    }
    // A fixed seed gives the same 300 files on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = c.text;
        // The XOR value lies between 1 and 255, never 0, so each step really changes the byte it
        // hits.
        for (int k = 0; k < 4; ++k)
            bytes[random() % bytes.size()] ^= uint8_t(1 + random() % 255);
        CatalogTextFile file(CatalogStream::fromOwnedBytes(bytes), std::nullopt, true);
        exercise(file);
    }
}

} // namespace
} // namespace kv::catalog
