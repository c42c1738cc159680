/*
 * Lays a compiled catalog out as one byte image in memory: the entry blocks in preorder, then the
 * target index, the item index, the picture table and a trailer pointing back at them. Entries
 * refer to each other by file offset, so the blocks are produced twice, first to measure where
 * each one lands and then with the real offsets. Both passes run the same block code, whose output
 * length must not depend on the offsets. A text or count out of range does not stop the layout;
 * the first message is kept and the bytes are withheld at the end.
 */
#include "catalogfile/CatalogTextWriter.h"

#include "catalog/CatalogFormat.h"
#include "common/ByteWriter.h"

#include <limits>

namespace kv::build {

using catalog::kMaxCount;

namespace {

// Good for one write() only, because m_order is appended to and not reset. It holds references to
// the catalog and the error string, so both must outlive it.
class TextLayout {
public:
    TextLayout(const CompiledCatalog& catalog, std::string& error)
        : m_catalog(catalog), m_error(error) {}

    std::optional<std::vector<uint8_t>> write();

private:
    void preorder(int entry);
    void writeBlock(const CompiledEntry& entry, common::ByteWriter& out);
    void string(common::ByteWriter& out, const std::string& text, const char* what);
    void count(common::ByteWriter& out, size_t n, const char* what);
    int32_t positionOf(int entry) const {
        return entry < 0 ? catalog::kNoPosition : m_positions[static_cast<size_t>(entry)];
    }
    void fail(std::string message) {
        if (m_error.empty())
            m_error = std::move(message);
    }

    const CompiledCatalog& m_catalog;
    std::string& m_error;
    std::vector<int> m_order;
    std::vector<int32_t> m_positions; // by entry index; zero while measuring
};

bool needsExtension(const CompiledEntry& e) {
    return e.extension || !e.targets.empty() || !e.hotspots.empty() || !e.extra.empty();
}

void TextLayout::string(common::ByteWriter& out, const std::string& text, const char* what) {
    if (text.size() > kMaxCount)
        fail(std::string(what) + " is longer than 32767 bytes");
    out.u16(static_cast<uint16_t>(text.size()));
    out.text(text);
}

void TextLayout::count(common::ByteWriter& out, size_t n, const char* what) {
    if (n > kMaxCount)
        fail(std::string("more than 32767 ") + what);
    out.u16(static_cast<uint16_t>(n));
}

void TextLayout::preorder(int entry) {
    m_order.push_back(entry);
    for (int child : m_catalog.entries[static_cast<size_t>(entry)].children)
        preorder(child);
}

// Node record, content record and extension block of one entry, in that
// order, so the content record is found right after the node.
void TextLayout::writeBlock(const CompiledEntry& e, common::ByteWriter& out) {
    out.i32(positionOf(e.parent));
    string(out, e.title, "a title");
    const size_t contentField = out.size();
    out.i32(0);
    uint16_t childCount = static_cast<uint16_t>(e.children.size() & catalog::kChildCountMask);
    if (e.children.size() > kMaxCount)
        fail("an entry has more than 32767 children");
    // Count and flag share one 16-bit field. The flag tells a reader that a reserved value
    // follows; without it the value is absent, not zero.
    out.u16(e.reserved ? static_cast<uint16_t>(childCount | catalog::kChildCountReservedFlag)
                       : childCount);
    if (e.reserved)
        out.i32(*e.reserved);
    for (int child : e.children) {
        const auto& c = m_catalog.entries[static_cast<size_t>(child)];
        string(out, c.title, "a title");
        // The sign tells whether a mask follows: a masked child at offset 500 is written as -500
        // and then its mask, a visible one as 500 alone. This works because offset 0 belongs to
        // the root, which is no entry's child.
        if (c.mask) {
            out.i32(-positionOf(child));
            out.i32(*c.mask);
        } else {
            out.i32(positionOf(child));
        }
    }

    // The writer's size is the file position: the block starts at the entry's own position.
    out.patchU32(contentField, static_cast<uint32_t>(static_cast<int32_t>(out.size())));

    const bool extension = needsExtension(e);
    // Without an extension this field holds the picture number. With one it is overwritten by the
    // negated offset of the extension block, -800 for a block at 800, and the picture number moves
    // to the first field of that block.
    const size_t headField = out.size();
    out.i32(e.picture);
    count(out, e.icons.size(), "icons");
    for (int16_t icon : e.icons)
        out.i16(icon);
    count(out, e.itemLines.size(), "item lines");
    for (const auto& line : e.itemLines) {
        out.u8(line.kind);
        if (line.kind != catalog::kItemLineOrdinary)
            out.i32(line.value);
        string(out, line.text, "an item line");
    }
    string(out, e.body, "an entry's body text");
    if (extension) {
        out.patchU32(headField, static_cast<uint32_t>(-static_cast<int32_t>(out.size())));
        out.i32(e.picture);
        count(out, e.targets.size(), "targets");
        for (int t : e.targets)
            out.i32(positionOf(t));
        count(out, e.hotspots.size(), "hotspots");
        for (const auto& h : e.hotspots) {
            out.i16(h.left);
            out.i16(h.top);
            out.i16(h.right);
            out.i16(h.bottom);
            out.i16(h.targetIndex);
        }
        string(out, e.extra, "an entry's extra text");
    }
}

std::optional<std::vector<uint8_t>> TextLayout::write() {
    const auto& entries = m_catalog.entries;
    if (entries.empty()) {
        fail("the catalog has no root");
        return std::nullopt;
    }
    preorder(0);
    if (m_order.size() != entries.size()) {
        fail("an entry is not reachable from the root");
        return std::nullopt;
    }

    // Block sizes do not depend on the positions written into them, so one
    // measuring pass gives every entry position.
    m_positions.assign(entries.size(), 0);
    std::vector<int32_t> positions(entries.size());
    {
        common::ByteWriter measure;
        for (int i : m_order) {
            positions[static_cast<size_t>(i)] = static_cast<int32_t>(measure.size());
            writeBlock(entries[static_cast<size_t>(i)], measure);
        }
    }
    m_positions = positions;
    common::ByteWriter out;
    for (int i : m_order)
        writeBlock(entries[static_cast<size_t>(i)], out);

    // TargetIndex: numbered targets, buckets, then the chain records.
    const int32_t targetIndex = static_cast<int32_t>(out.size());
    out.i32(static_cast<int32_t>(m_catalog.numbered.size()));
    for (int e : m_catalog.numbered)
        out.i32(positionOf(e));
    const uint32_t buckets = targetBucketCount(m_catalog.names.size());
    out.i32(static_cast<int32_t>(buckets));
    const size_t bucketStart = out.size();
    for (uint32_t b = 0; b < buckets; ++b)
        out.i32(catalog::kNoPosition);
    // 0 can mean an empty bucket because entry blocks fill the start of the file, so no "next"
    // field lies there.
    std::vector<size_t> chainEnd(buckets, 0); // the "next" field to patch, 0: the bucket
    // Each name is linked at the tail of its bucket's chain, so names sharing a bucket stay in
    // source order. Its "next" field starts as kNoPosition and is patched when another name lands
    // in that bucket.
    for (const auto& [name, entry] : m_catalog.names) {
        uint32_t b = catalog::targetNameHash(name) % buckets;
        const auto record = static_cast<uint32_t>(out.size());
        if (chainEnd[b] == 0)
            out.patchU32(bucketStart + 4 * b, record);
        else
            out.patchU32(chainEnd[b], record);
        out.i32(positionOf(entry));
        chainEnd[b] = out.size();
        out.i32(catalog::kNoPosition);
        string(out, name, "a target name");
    }

    // ItemEntryIndex: the entry lists first, then the sorted records.
    std::vector<std::pair<uint32_t, int32_t>> lists;
    // The lists vary in length, so they are kept out of the record table. That leaves records of
    // one fixed size in ascending number order, fit for a binary search.
    for (const auto& [number, list] : m_catalog.itemEntries) {
        lists.emplace_back(number, static_cast<int32_t>(out.size()));
        out.i32(static_cast<int32_t>(list.size()));
        for (int e : list)
            out.i32(positionOf(e));
    }
    const int32_t itemIndex = static_cast<int32_t>(out.size());
    out.i32(static_cast<int32_t>(lists.size()));
    for (const auto& [number, listPos] : lists) { // std::map: ascending keys
        out.u24(number);
        out.i32(listPos);
    }

    const int32_t pictureIndex = static_cast<int32_t>(out.size());
    if (m_catalog.pictures.size() > 0xFFFF)
        fail("more than 65535 pictures");
    out.u16(static_cast<uint16_t>(m_catalog.pictures.size()));
    for (const auto& p : m_catalog.pictures) {
        out.i32(p.offset);
        out.i32(p.length);
    }

    // The trailer is six 32-bit values, so it can be found 24 bytes before the end of the file.
    // The root comes first in preorder, so its position is 0.
    out.i32(m_catalog.stamp);
    out.i32(0);
    out.i32(targetIndex);
    out.i32(itemIndex);
    out.i32(pictureIndex);
    out.i32(positionOf(0));

    // Offsets were narrowed to 32 bits unchecked on the way. The final size bounds them all, so
    // this one test catches any that did not fit.
    if (out.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        fail("the catalog text file is larger than 2 GB");
    if (!m_error.empty())
        return std::nullopt;
    return out.take();
}

} // namespace

// Halves the name count and sets the lowest bit: 0 names give 1 bucket, 8 give 5 and 10 give 5.
// The result is never 0, which the modulo by the bucket count needs.
uint32_t targetBucketCount(size_t names) {
    // About two names per bucket; odd so the hash's low bits are not all
    // that count.
    return static_cast<uint32_t>(names / 2) | 1u;
}

std::optional<std::vector<uint8_t>> writeCatalogText(const CompiledCatalog& catalog,
                                                     std::string& error) {
    // A message left from an earlier call would silence fail() and make write() return nothing for
    // a good catalog.
    error.clear();
    return TextLayout(catalog, error).write();
}

} // namespace kv::build
