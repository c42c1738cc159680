// Walks the whole bundled catalog (the KVR01TXT.DAT and KVR01IMG.DAT the
// build puts beside the test program): every node, entry and picture reads,
// and every link, hotspot, numbered target and item index entry resolves to
// an entry of the tree.
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "platform/PosixHost.h"

#include <gtest/gtest.h>
#include <set>

namespace kv::catalog {
namespace {

// Collects the target of each link style in a text. The views point into the given text, which
// must outlive them. A link without an end mark takes the rest of the text.
std::vector<std::string_view> linkTargets(std::string_view text) {
    std::vector<std::string_view> out;
    // Writing the bound as i + 1 keeps an empty text from wrapping the unsigned size, and a style
    // code in the last byte has no number to read.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (uint8_t(text[i]) != kStyleCode)
            continue;
        // Style numbers in the text start at 1, while isLinkStyle() counts from 0, so a stored 3
        // is tested as 2.
        int n = uint8_t(text[i + 1]);
        if (n < 1 || n > kStyleCount || !isLinkStyle(n - 1))
            continue;
        size_t end = text.find(kLinkEnd, i + 2);
        out.push_back(text.substr(i + 2, end == std::string_view::npos ? end : end - i - 2));
    }
    return out;
}

// At most nine digits, so the largest value is 999999999 and std::stoi cannot overflow on it.
bool digitsOnly(std::string_view s) {
    return !s.empty() && s.size() < 10 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(CatalogTextFileBundledTest, EveryEntryLinkAndIndexResolves) {
    // The folder of this test program, on purpose: the build puts the files there.
    const std::string dir = platform::PosixHost().programFolder();
    auto text = CatalogStream::openFile(dir + "KVR01TXT.DAT");
    if (!text)
        GTEST_SKIP() << "no bundled catalog beside the tests";
    // The item tables must have a source before their header is loaded; the item lookups further
    // down depend on both.
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    itemdb::loadTableHeader();
    auto images = CatalogStream::openFile(dir + "KVR01IMG.DAT");
    ASSERT_TRUE(images);
    CatalogTextFile file(std::move(*text), std::move(images), true);
    CatalogImageFile pictures(file, false);

    // The whole tree, and every entry in it.
    std::set<EntryPosition> inTree;
    // The node pointers belong to the tree inside file, so file must stay alive while this list is
    // used.
    std::vector<std::pair<CatalogNode*, std::unique_ptr<CatalogEntry>>> entries;
    std::vector<CatalogNode*> todo{&file.root()};
    while (!todo.empty()) {
        CatalogNode* n = todo.back();
        todo.pop_back();
        // Apart from finding duplicates, this ends the walk if a child leads back to a node
        // already seen, which would otherwise loop forever.
        ASSERT_TRUE(inTree.insert(n->position).second) << "entry twice in the tree: " << n->title;
        // Children are read only after this call. refs and children run in parallel, so index i
        // means the same child in both.
        file.expandNode(*n);
        for (size_t i = 0; i < n->children.size(); ++i) {
            CatalogNode* child = n->children[i].get();
            EXPECT_EQ(child->title, n->refs[i].title);
            // Looks the child up again by position alone, to check that the stored parent and
            // title agree with the way the walk reached it.
            EXPECT_EQ(file.parentOf(child->position), n->position) << child->title;
            EXPECT_EQ(file.titleAt(child->position), child->title);
            todo.push_back(child);
        }
        // The entry has a position of its own. Links are checked against node positions, which is
        // what inTree holds.
        auto entry = file.readEntry(n->entryPosition);
        ASSERT_TRUE(entry) << n->title;
        entries.emplace_back(n, std::move(entry));
    }
    ASSERT_GT(entries.size(), 10u);

    int withPictures = 0;
    for (auto& [node, entry] : entries) {
        const std::string& where = node->title;
        if (entry->hasPicture()) {
            ++withPictures;
            // Must come before captions(), which is read for the picture just loaded.
            auto size = pictures.loadPicture(entry->pictureNumber);
            ASSERT_TRUE(size) << where << " picture " << entry->pictureNumber;
            for (const auto& h : entry->hotspots) {
                // An edge may equal the picture size, but a caption point may not: at width 640 a
                // right edge of 640 passes and a caption x of 640 fails.
                EXPECT_LE(h.right, size->width) << where;
                EXPECT_LE(h.bottom, size->height) << where;
            }
            for (const auto& c : pictures.captions()) {
                EXPECT_LT(c.x, size->width) << where;
                EXPECT_LT(c.y, size->height) << where;
            }
        }
        for (const auto& h : entry->hotspots)
            ASSERT_LT(size_t(h.targetIndex), entry->targets.size()) << where;
        // An undefined target is accepted; any other must be a node of the tree.
        for (EntryPosition t : entry->targets)
            EXPECT_TRUE(t == kNoEntry || inTree.count(t)) << where;

        std::vector<std::string_view> links = linkTargets(entry->text);
        // Item lines can hold links as well, so they go through the same checks as the body.
        for (const auto& line : entry->itemLines)
            for (auto l : linkTargets(line.text))
                links.push_back(l);
        for (std::string_view link : links) {
            ASSERT_FALSE(link.empty()) << where;
            std::string_view rest = link.substr(1);
            // The first byte gives the kind of link and the rest is its argument.
            switch (link[0]) {
            case kLinkItem: {
                auto number = itemdb::parseItemNumber(rest);
                ASSERT_TRUE(number) << where << ": " << link;
                EXPECT_TRUE(itemdb::findItem(*number)) << where << ": " << link;
                // The item must exist, but its list may be empty; only the positions that are
                // listed have to be in the tree.
                for (EntryPosition p : file.entriesForItem(CatalogTextFile::keyOf(*number)))
                    EXPECT_TRUE(inTree.count(p)) << where << ": " << link;
                break;
            }
            case kLinkNumbered:
                // Checked first, because std::stoi throws on text without digits.
                ASSERT_TRUE(digitsOnly(rest)) << where << ": " << link;
                // Stricter than the loop over all numbered targets below: a number that a link
                // uses may not be undefined.
                EXPECT_TRUE(inTree.count(file.targetByNumber(std::stoi(std::string(rest)))))
                    << where << ": " << link;
                break;
            case kLinkEntryTarget:
                ASSERT_TRUE(digitsOnly(rest)) << where << ": " << link;
                // The number is an index into this entry's own targets, not into the catalog's
                // numbered ones.
                ASSERT_LT(size_t(std::stoi(std::string(rest))), entry->targets.size())
                    << where << ": " << link;
                break;
            case kLinkFile:
                // A file link must be a bare name, without a folder or a step upwards. Whether the
                // file exists is not checked.
                EXPECT_EQ(rest.find_first_of("/\\"), std::string_view::npos) << where;
                EXPECT_EQ(rest.find(".."), std::string_view::npos) << where;
                break;
            default:
                ADD_FAILURE() << where << ": bad link " << link;
            }
        }
    }
    EXPECT_GT(withPictures, 0);

    // Covers the numbers that no link uses, where an undefined target is allowed.
    for (int32_t n = 0; n < file.numberedTargetCount(); ++n) {
        EntryPosition p = file.targetByNumber(n);
        EXPECT_TRUE(p == kNoEntry || inTree.count(p)) << "numbered target " << n;
    }
    const uint32_t items = itemdb::tableHeader().itemCount;
    uint32_t shown = 0;
    for (uint32_t i = 0; i < items; ++i) {
        auto index = itemdb::ItemIndex(i);
        // The quick test and the full list must agree: an item that claims an entry has to have at
        // least one in its list.
        if (!file.itemHasEntry(index))
            continue;
        ++shown;
        auto list = file.entriesForItem(CatalogTextFile::keyOf(itemdb::itemNumberAt(index)));
        ASSERT_FALSE(list.empty()) << i;
        for (EntryPosition p : list)
            EXPECT_TRUE(inTree.count(p)) << "item " << i;
    }
    // Guards against an index that is nearly empty, for which the loop above would pass with
    // little checked. With 101 items, at least 51 must have an entry.
    EXPECT_GT(shown, items / 2);
}

} // namespace
} // namespace kv::catalog
