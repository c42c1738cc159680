/*
 * Lays out a small catalog in memory and scrambles it, for tests that need files of a known shape.
 * The structs name nodes by index, and the build step turns those indexes into byte positions.
 * Nodes are written first, then entries, the name, item and picture indexes, and a closing block
 * that says where the indexes and the root are. Positions not yet known get a placeholder that is
 * patched later. A test fills the fields, builds, and then takes streams over the results.
 */
#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"
#include "common/ByteWriter.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::catalog::testing {

// Writes small catalog text and picture files record by record, so a test
// controls every field (masks, reserved values, damaged counts).
struct FixtureEntry {
    // Written as it stands; a negative value would look like an extension position, since those
    // are stored negated.
    int32_t head = 0; // used when there is no extension block
    bool extension = false;
    int16_t picture = 0; // in the extension block
    std::vector<int16_t> icons;
    std::vector<EntryItemLine> itemLines;
    std::string body;
    std::vector<int> targets; // node indexes, -1 undefined
    std::vector<PictureHotspot> hotspots;
    std::string extra;
};

struct FixtureNode {
    std::string title;
    std::vector<int> children;   // node indexes
    // When set, the parent's reference turns negative and this value follows it.
    std::optional<int32_t> mask; // in the parent's reference
    // When set, the child count carries kChildCountReservedFlag and this value sits between the
    // count and the first child.
    std::optional<int32_t> reserved;
    FixtureEntry entry;
};

struct FixtureCatalog {
    std::vector<FixtureNode> nodes; // node 0 is the root
    std::vector<int> numbered;      // node indexes
    std::map<std::string, int> names;
    // Must be positive, because it divides the name hash. With more than seven names some must
    // share a bucket, which gives chains to follow.
    int32_t buckets = 7;
    // build() keeps the order given and does not sort.
    std::vector<std::pair<std::array<uint8_t, 3>, std::vector<int>>> items; // sorted by key
    std::vector<std::vector<uint8_t>> pictures;                             // JPEG streams
    // Numbers start at 1. Only the length in the index changes; the whole stream is still written,
    // so later pictures keep their offsets.
    std::map<int, uint32_t> shortenPicture; // picture number -> stored length
    int32_t stamp = 4242;

    std::vector<int32_t> positions; // of the nodes, after build
    std::vector<uint8_t> text;      // scrambled
    std::vector<uint8_t> images;    // scrambled

    // Needs at least one node, because the closing block stores positions[0].
    void build() {
        common::ByteWriter w;
        // The sign of a reference tells whether a mask follows, and zero has no sign, so the first
        // node starts at 4.
        w.u32(0); // nothing lives at position 0
        positions.assign(nodes.size(), 0);
        // Places to patch once positions are known; refFields[i][k] belongs to children[k] of node
        // i.
        std::vector<size_t> entryFields(nodes.size());
        std::vector<std::vector<size_t>> refFields(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const FixtureNode& n = nodes[i];
            positions[i] = static_cast<int32_t>(w.size());
            w.i32(-1); // parent, patched below
            string(w, n.title);
            entryFields[i] = w.size();
            w.i32(0);
            uint16_t count = static_cast<uint16_t>(n.children.size());
            w.u16(n.reserved ? uint16_t(count | kChildCountReservedFlag) : count);
            if (n.reserved)
                w.i32(*n.reserved);
            for (int c : n.children) {
                string(w, nodes[size_t(c)].title);
                refFields[i].push_back(w.size());
                w.i32(0);
                if (nodes[size_t(c)].mask)
                    w.i32(*nodes[size_t(c)].mask);
            }
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            for (size_t k = 0; k < nodes[i].children.size(); ++k) {
                size_t c = size_t(nodes[i].children[k]);
                // A node that no parent lists keeps -1; one listed twice keeps the later parent.
                w.patchU32(size_t(positions[c]), uint32_t(positions[i]));
                // A child at position 40 is stored as 40 without a mask and as -40 with one.
                int32_t v = nodes[c].mask ? -positions[c] : positions[c];
                w.patchU32(refFields[i][k], uint32_t(v));
            }
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            const FixtureEntry& e = nodes[i].entry;
            int32_t ext = 0;
            if (e.extension) {
                // The extension block comes before its entry, which starts with the negated
                // position: a block at 200 gives -200.
                ext = static_cast<int32_t>(w.size());
                w.i32(e.picture);
                w.i16(int16_t(e.targets.size()));
                for (int t : e.targets)
                    w.i32(t < 0 ? -1 : positions[size_t(t)]);
                w.i16(int16_t(e.hotspots.size()));
                for (const auto& h : e.hotspots) {
                    w.i16(h.left);
                    w.i16(h.top);
                    w.i16(h.right);
                    w.i16(h.bottom);
                    w.i16(h.targetIndex);
                }
                string(w, e.extra);
            }
            // Taken after the extension block, so the node points at the entry itself.
            w.patchU32(entryFields[i], uint32_t(w.size()));
            w.i32(e.extension ? -ext : e.head);
            w.i16(int16_t(e.icons.size()));
            for (int16_t icon : e.icons)
                w.i16(icon);
            w.i16(int16_t(e.itemLines.size()));
            for (const auto& line : e.itemLines) {
                w.u8(line.kind);
                // Kind 0 has no value field, so its text follows the kind byte directly.
                if (line.kind != 0)
                    w.i32(line.value);
                string(w, line.text);
            }
            string(w, e.body);
        }
        // Name index.
        int32_t targetIndex = static_cast<int32_t>(w.size());
        w.i32(int32_t(numbered.size()));
        for (int n : numbered)
            w.i32(positions[size_t(n)]);
        w.i32(buckets);
        size_t bucketsAt = w.size();
        // -1 marks an empty bucket and also ends each chain.
        for (int32_t b = 0; b < buckets; ++b)
            w.i32(-1);
        for (const auto& [name, node] : names) {
            // With 7 buckets, "ab" hashes to 794722, which leaves 5, so its head is 20 bytes after
            // bucketsAt.
            size_t bucket = bucketsAt + 4 * (targetNameHash(name) % uint32_t(buckets));
            int32_t head = static_cast<int32_t>(loadU32At(w, bucket));
            int32_t record = static_cast<int32_t>(w.size());
            w.i32(positions[size_t(node)]);
            // The old head becomes the next link, so the newest record stands first in its chain.
            w.i32(head);
            w.u16(uint16_t(name.size()));
            w.text(name);
            w.patchU32(bucket, uint32_t(record));
        }
        // Item index.
        std::vector<int32_t> lists;
        // The lists go before the table, so their positions are known when its rows are written.
        for (const auto& item : items) {
            lists.push_back(static_cast<int32_t>(w.size()));
            w.i32(int32_t(item.second.size()));
            for (int n : item.second)
                w.i32(positions[size_t(n)]);
        }
        int32_t itemIndex = static_cast<int32_t>(w.size());
        w.i32(int32_t(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            for (uint8_t b : items[i].first)
                w.u8(b);
            w.i32(lists[i]);
        }
        // Pictures.
        common::ByteWriter img;
        int32_t pictureIndex = static_cast<int32_t>(w.size());
        w.u16(uint16_t(pictures.size()));
        for (size_t i = 0; i < pictures.size(); ++i) {
            w.i32(int32_t(img.size()));
            auto cut = shortenPicture.find(int(i) + 1);
            w.i32(int32_t(cut != shortenPicture.end() ? cut->second : pictures[i].size()));
            img.bytes(pictures[i]);
        }
        // Six 32-bit fields fill the last 24 bytes, ending with the root's position.
        w.i32(stamp);
        w.i32(0);
        w.i32(targetIndex);
        w.i32(itemIndex);
        w.i32(pictureIndex);
        w.i32(positions[0]);
        text = w.take();
        // Scrambling comes last, because patching and loadU32At() work on plain values.
        scrambleBytes(text);
        images = img.take();
        scrambleBytes(images);
    }

    // Copies, so a reader outlives a later build() of the same fixture.
    CatalogStream textStream() const { return CatalogStream::fromOwnedBytes(text); }
    CatalogStream imageStream() const { return CatalogStream::fromOwnedBytes(images); }

private:
    static void string(common::ByteWriter& w, const std::string& s) {
        w.u16(uint16_t(s.size()));
        w.text(s);
    }
    // Reads the highest byte first, which must match the order ByteWriter uses.
    static uint32_t loadU32At(const common::ByteWriter& w, size_t at) {
        const auto& d = w.data();
        return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 |
               d[at + 3];
    }
};

} // namespace kv::catalog::testing
