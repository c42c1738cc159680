/*
 * Opens the catalog text file and answers random-access questions about it: tree nodes, entry
 * contents, link targets, the entries for an item and where pictures lie. open() picks the file
 * and falls back to the built-in table; the constructor reads the trailer, whose index positions
 * the later lookups start from. The lookups share one stream with one position and one sticky
 * failure flag, so a reader clears the flag, seeks, reads and then checks it, and calls from
 * several threads must not overlap. Index headers, the item bit set and the picture count are read
 * on first use and kept. Expanding and collapsing nodes keeps the visible row counts that the row
 * lookups depend on.
 */
#include "catalog/CatalogTextFile.h"

#include "catalog/CatalogFormat.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"
#include "platform/DataFiles.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cstring>

namespace kv::catalog {

namespace {

constexpr const char* kTextFileName = "KVR01TXT.DAT";
constexpr const char* kImageFileName = "KVR01IMG.DAT";

// The first candidate that opens wins, whatever it contains; the contents are judged later, by the
// caller. Candidates are tried in the order the data-file search lists them.
std::optional<CatalogStream> openFirst(const platform::Host& host, const char* name) {
    for (const std::string& path : platform::dataFileCandidates(host, name))
        if (auto stream = CatalogStream::openFile(path))
            return stream;
    return std::nullopt;
}

// Largest number of fixed-size records that can lie between a position and
// the end of the stream.
int64_t roomFor(const CatalogStream& s, int64_t at, uint32_t recordSize) {
    // The range test also keeps the division below from working on a negative remainder. With size
    // 1000, position 900 and 7-byte records, 100 / 7 gives 14 whole records; a stored count above
    // that cannot be true.
    if (at < 0 || at > s.size())
        return 0;
    return (int64_t{s.size()} - at) / recordSize;
}

} // namespace

std::unique_ptr<CatalogTextFile> CatalogTextFile::open(const platform::Host& host,
                                                       std::string* damage) {
    auto missing = [] {
        platform::ui().message("Unable to access the catalog text database file (KVR01TXT.DAT). "
                               "The Browse window will not be available.");
        return std::make_unique<CatalogTextFile>(CatalogStream::builtInTable(), std::nullopt,
                                                 false);
    };
    std::optional<CatalogStream> text = openFirst(host, kTextFileName);
    if (!text)
        return missing();
    // A file cut short or overwritten is no catalog: without this check it
    // would give an empty tree and a stamp read from garbage, and bookmarks
    // would be judged against that stamp. The tree is walked once, by the
    // file that is kept.
    auto file = std::make_unique<CatalogTextFile>(std::move(*text), std::nullopt, true);
    // The damage text is copied out before the file object is dropped on return. When no file
    // could be opened at all, the caller's string is left untouched.
    if (!file->intact()) {
        if (damage)
            *damage = file->damage();
        return missing();
    }
    // The picture file is looked for last, once the text file is accepted, so a user without a
    // catalog gets one message and not two. Its absence does not make the catalog unavailable.
    file->m_pictures = openFirst(host, kImageFileName);
    if (!file->m_pictures)
        platform::ui().message("Unable to access the catalog image database file (KVR01IMG.DAT). "
                               "Images will not be displayed in the Browse window.");
    return file;
}

// The order matters: the trailer gives the root position, findDamage needs the root as it was
// read, and only then may an empty node take the place of a root that could not be read. That way
// m_root is never null afterwards and root() can return a reference.
CatalogTextFile::CatalogTextFile(CatalogStream text, std::optional<CatalogStream> pictures,
                                 bool available)
    : m_text(std::move(text)), m_pictures(std::move(pictures)), m_available(available) {
    // Without a readable trailer this stays negative, which readNode turns down, and the index
    // positions keep their -1 defaults, so the lookups find nothing.
    EntryPosition rootPosition = kNoEntry;
    if (auto trailer = readTrailer(m_text)) {
        m_stamp = trailer->stamp;
        m_targetIndex = trailer->targetIndex;
        m_itemIndex = trailer->itemEntryIndex;
        m_pictureIndex = trailer->pictureIndex;
        rootPosition = trailer->root;
    }
    m_root = readNode(rootPosition, nullptr);
    m_damage = findDamage(rootPosition);
    m_intact = m_damage.empty();
    if (!m_root) {
        m_root = std::make_unique<CatalogNode>();
        m_root->position = rootPosition;
    }
    expandNode(*m_root);
}

// Returns the first problem found, or an empty string for an intact file. Checks run from cheap to
// costly: size, index positions, root record, then one read per root child. Deeper nodes are not
// visited; expandNode copes with damage there.
std::string CatalogTextFile::findDamage(EntryPosition rootPosition) {
    if (m_text.size() < kTrailerSize)
        return "a file of " + std::to_string(m_text.size()) + " bytes has no " +
               std::to_string(kTrailerSize) + "-byte trailer";
    const int64_t end = int64_t{m_text.size()} - kTrailerSize;
    const struct {
        const char* name;
        int32_t at;
    } indexes[] = {{"target index", m_targetIndex},
                   {"item index", m_itemIndex},
                   {"picture index", m_pictureIndex}};
    // An absent index (kNoPosition) is allowed. One that is present must start before the trailer,
    // so a position equal to end is already an error.
    for (const auto& index : indexes)
        if (index.at != kNoPosition && (index.at < 0 || index.at >= end))
            return std::string("trailer: ") + index.name + " position " +
                   std::to_string(index.at) + " lies outside the file";
    const std::string at = " at " + std::to_string(rootPosition);
    if (!m_root)
        return "the root record" + at + " cannot be read";
    if (m_root->parentPosition != kNoPosition)
        return "the record" + at + " is no root (its parent is " +
               std::to_string(m_root->parentPosition) + ")";
    // The back reference is the real test: random bytes may happen to parse as a record, but their
    // parent field will hardly equal the root's position. Children hidden by their visibility mask
    // are no longer in refs and are not checked.
    for (size_t i = 0; i < m_root->refs.size(); ++i) {
        auto child = readNode(m_root->refs[i].position, nullptr);
        if (!child || child->parentPosition != rootPosition)
            return "child " + std::to_string(i + 1) + " of the root (at " +
                   std::to_string(m_root->refs[i].position) + ") is not a record of the root";
    }
    return {};
}

// The fields have variable length, so they must be read in exactly this order. The parent pointer
// is stored as given and sets the depth; the parent position from the file is kept beside it and
// not compared here. Null is returned for a record that breaks off, even if some references were
// already read.
std::unique_ptr<CatalogNode> CatalogTextFile::readNode(EntryPosition position,
                                                       CatalogNode* parent) {
    m_text.clearFailure();
    if (position < 0 || !m_text.seek(position))
        return nullptr;
    auto node = std::make_unique<CatalogNode>();
    node->position = position;
    node->parent = parent;
    node->depth = parent ? parent->depth + 1 : 0;
    node->parentPosition = m_text.i32();
    node->title = m_text.string();
    node->entryPosition = m_text.i32();
    uint16_t count = m_text.u16();
    // The top part of the count word is a flag, not a number: when set, one more int32 stands
    // before the references. It must be consumed here and masked off below, or the references
    // would be read from the wrong place.
    if (count & kChildCountReservedFlag)
        node->reserved = m_text.i32();
    count &= kChildCountMask;
    for (uint16_t i = 0; i < count && m_text.ok(); ++i) {
        NodeRef ref;
        ref.title = m_text.string();
        int32_t v = m_text.i32();
        int32_t mask = kAllVisible;
        // A negative position means that a visibility mask follows. For example -1200 followed by
        // a mask refers to position 1200. INT32_MIN has no positive counterpart, so it becomes -1,
        // which readNode refuses.
        if (v < 0) {
            mask = m_text.i32();
            v = v == INT32_MIN ? -1 : -v;
        }
        if (!m_text.ok())
            break;
        ref.position = v;
        // A reference without a mask got kAllVisible above and so is always kept. A hidden one is
        // dropped only after its bytes have been read, which keeps the stream on the next
        // reference.
        if ((mask & kAllVisible) != 0)
            node->refs.push_back(std::move(ref));
    }
    if (!m_text.ok())
        return nullptr;
    return node;
}

// visibleRows counts the rows shown below a node, itself not included. A change under one node
// therefore applies to that node and to its ancestors up to the root.
void CatalogTextFile::addRows(CatalogNode* node, int32_t delta) {
    for (; node; node = node->parent)
        node->visibleRows += delta;
}

// The children keep raw pointers to the node, so it must stay at its address while expanded. New
// children start out collapsed, which is why adding their number is enough to correct the row
// counts.
void CatalogTextFile::expandNode(CatalogNode& node) {
    if (node.refs.empty() || node.expanded())
        return;
    for (const NodeRef& ref : node.refs) {
        std::unique_ptr<CatalogNode> child = readNode(ref.position, &node);
        // A placeholder keeps the number of children and their order equal to the references. It
        // has no references itself, so expanding it later does nothing.
        if (!child) {
            child = std::make_unique<CatalogNode>();
            child->position = ref.position;
            child->parentPosition = node.position;
            child->title = ref.title;
            child->parent = &node;
            child->depth = node.depth + 1;
        }
        node.children.push_back(std::move(child));
    }
    // back() is valid because a node without references returned at the top.
    node.children.back()->lastChild = true;
    addRows(&node, static_cast<int32_t>(node.children.size()));
}

// Destroys the whole subtree, so pointers to nodes below this one are invalid afterwards. The
// children go first, each taking its own rows off the chain: with 3 children, one of them showing
// 2 more, the count falls from 5 to 3 and then to 0.
void CatalogTextFile::collapseNode(CatalogNode& node) {
    if (!node.expanded())
        return;
    for (auto& child : node.children)
        collapseNode(*child);
    int32_t count = static_cast<int32_t>(node.children.size());
    node.children.clear();
    addRows(&node, -count);
}

// Walks down from the root, skipping whole subtrees by their row counts. If the first child shows
// 2 rows below it, row 3 starts with n = 4, drops to 3, loses 2 + 1 for that child and reaches 0
// at the second child. Row 1 starts with n = 2, enters the first child with 1 left and ends at its
// first child.
CatalogNode* CatalogTextFile::nodeAtRow(int32_t row) {
    if (row < 0)
        return nullptr;
    CatalogNode* current = m_root.get();
    int64_t n = int64_t{row} + 1;
    while (n > 0) {
        --n;
        CatalogNode* next = nullptr;
        for (auto& child : current->children) {
            if (child->visibleRows >= n) {
                next = child.get();
                break;
            }
            // The extra 1 is the child's own row.
            n -= child->visibleRows + 1;
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

// The inverse of nodeAtRow. Starting at -1 cancels the one row too many, so the root's first child
// gets 0: no siblings before it, plus 1.
int32_t CatalogTextFile::rowOf(const CatalogNode& node) const {
    // Rows before the node: for each ancestor level, the rows of the
    // siblings before it, plus one for each ancestor itself.
    int32_t row = -1;
    const CatalogNode* n = &node;
    for (; n->parent; n = n->parent) {
        const CatalogNode* parent = n->parent;
        auto it = std::find_if(parent->children.begin(), parent->children.end(),
                               [&](const auto& c) { return c.get() == n; });
        if (it == parent->children.end())
            return -1;
        for (auto s = parent->children.begin(); s != it; ++s)
            row += (*s)->visibleRows + 1;
        row += 1;
    }
    // The climb must end at this tree's root. The root itself has no row, and a node from a
    // detached readNode call fails here or at the sibling search.
    return n == m_root.get() && &node != m_root.get() ? row : -1;
}

// A head of -1 or above is the picture number itself. Below -1 it is the negated position of a
// second record with the picture number, link targets, hotspots and more text. The main record is
// read in full before the seek to that second one, as both use the same stream.
std::unique_ptr<CatalogEntry> CatalogTextFile::readEntry(int32_t contentPosition) {
    m_text.clearFailure();
    if (contentPosition < 0 || !m_text.seek(contentPosition))
        return nullptr;
    auto entry = std::make_unique<CatalogEntry>();
    int32_t head = m_text.i32();
    uint16_t icons = m_text.count16();
    for (uint16_t i = 0; i < icons && m_text.ok(); ++i)
        entry->icons.push_back(m_text.i16());
    uint16_t lines = m_text.count16();
    for (uint16_t i = 0; i < lines && m_text.ok(); ++i) {
        EntryItemLine line;
        line.kind = m_text.byte();
        // Ordinary lines store no value; reading one for them would shift the rest of the record.
        if (line.kind != kItemLineOrdinary)
            line.value = m_text.i32();
        line.text = m_text.string();
        entry->itemLines.push_back(std::move(line));
    }
    uint16_t length = m_text.u16();
    if (length > kMaxCount || !m_text.ok())
        return nullptr;
    std::string body(length, '\0');
    m_text.block(std::span(reinterpret_cast<uint8_t*>(body.data()), body.size()));
    if (!m_text.ok())
        return nullptr;

    std::string extra;
    if (head < -1) {
        // Widened before negation so that INT32_MIN does not overflow. A head of -500 leads to
        // position 500.
        if (!m_text.seek(-int64_t{head}))
            return nullptr;
        entry->pictureNumber = static_cast<int16_t>(m_text.i32() & 0xffff);
        uint16_t targets = m_text.count16();
        for (uint16_t i = 0; i < targets && m_text.ok(); ++i)
            entry->targets.push_back(m_text.i32());
        uint16_t spots = m_text.count16();
        for (uint16_t i = 0; i < spots && m_text.ok(); ++i) {
            PictureHotspot h;
            h.left = m_text.i16();
            h.top = m_text.i16();
            h.right = m_text.i16();
            h.bottom = m_text.i16();
            h.targetIndex = m_text.i16();
            // Hotspots pointing outside the target list are dropped after being read, so users of
            // the entry can index targets with targetIndex directly.
            if (h.targetIndex >= 0 && static_cast<size_t>(h.targetIndex) < entry->targets.size())
                entry->hotspots.push_back(h);
        }
        extra = m_text.string();
        if (!m_text.ok())
            return nullptr;
    } else {
        entry->pictureNumber = static_cast<int16_t>(head & 0xffff);
    }
    entry->text = std::move(body);
    // The newline goes in only between two non-empty parts, so neither part alone gains a blank
    // line.
    if (!entry->text.empty() && !extra.empty())
        entry->text += '\n';
    entry->text += extra;
    return entry;
}

std::string CatalogTextFile::titleAt(EntryPosition position) {
    m_text.clearFailure();
    // Skips the fields before the title instead of reading the whole node with its references.
    if (position < 0 || !m_text.seek(int64_t{position} + kNodeTitleOffset))
        return {};
    return m_text.string();
}

EntryPosition CatalogTextFile::parentOf(EntryPosition position) {
    m_text.clearFailure();
    if (position < 0 || !m_text.seek(position))
        return kNoEntry;
    int32_t parent = m_text.i32();
    return m_text.ok() ? parent : kNoEntry;
}

// The target index is a count, that many int32 positions, a bucket count and the buckets. With the
// index at 1000 and 3 numbered targets, the list starts at 1004, the bucket count lies at 1016 and
// the buckets start at 1020.
void CatalogTextFile::readIndexHeaders() {
    if (m_targetsRead)
        return;
    // Set before reading, so a bad index is tried once and then counts as empty.
    m_targetsRead = true;
    m_text.clearFailure();
    if (m_targetIndex < 0 || !m_text.seek(m_targetIndex))
        return;
    int32_t n = m_text.i32();
    int64_t at = m_text.position();
    if (!m_text.ok() || n < 0 || n > roomFor(m_text, at, 4))
        return;
    // Stored before the buckets are looked at: numbered targets still work when the bucket part is
    // unusable.
    m_numberedCount = n;
    m_numberedAt = static_cast<int32_t>(at);
    m_text.seek(at + int64_t{n} * 4);
    int32_t b = m_text.i32();
    int64_t bucketsAt = m_text.position();
    if (!m_text.ok() || b <= 0 || b > roomFor(m_text, bucketsAt, 4))
        return;
    m_bucketCount = b;
    m_bucketsAt = static_cast<int32_t>(bucketsAt);
}

int32_t CatalogTextFile::numberedTargetCount() {
    readIndexHeaders();
    return m_numberedCount;
}

// Numbers count from 0. The range check also covers a missing index, whose count is 0.
EntryPosition CatalogTextFile::targetByNumber(int32_t number) {
    readIndexHeaders();
    if (number < 0 || number >= m_numberedCount)
        return kNoEntry;
    m_text.clearFailure();
    m_text.seek(int64_t{m_numberedAt} + int64_t{number} * 4);
    int32_t target = m_text.i32();
    return m_text.ok() ? target : kNoEntry;
}

// Looks a name up in a hash table stored in the file: the bucket gives the first record, and each
// record holds its target, the position of the next record, and the name. A negative position ends
// the chain. Names must match byte for byte.
EntryPosition CatalogTextFile::findTarget(std::string_view name) {
    readIndexHeaders();
    // Also guards the modulo below against division by zero.
    if (m_bucketCount <= 0)
        return kNoEntry;
    uint32_t bucket = targetNameHash(name) % static_cast<uint32_t>(m_bucketCount);
    m_text.clearFailure();
    m_text.seek(int64_t{m_bucketsAt} + int64_t{bucket} * 4);
    int32_t record = m_text.i32();
    // Each chain record takes at least 10 bytes, so a chain longer than that
    // many steps can only be a loop in a damaged file.
    int64_t steps = m_text.size() / 10 + 1;
    std::string stored;
    while (m_text.ok() && record >= 0 && steps-- > 0) {
        if (!m_text.seek(record))
            break;
        int32_t target = m_text.i32();
        int32_t next = m_text.i32();
        uint16_t length = m_text.u16();
        if (!m_text.ok())
            break;
        // Names of another length are passed over unread; the next record is reached by its
        // position, so the stream may stay where it is.
        if (length == name.size()) {
            stored.resize(length);
            m_text.block(std::span(reinterpret_cast<uint8_t*>(stored.data()), stored.size()));
            if (m_text.ok() && std::string_view(stored) == name)
                return target;
        }
        record = next;
    }
    return kNoEntry;
}

// Highest byte first, so comparing keys with memcmp orders them like the numbers: 0x123456 becomes
// 12 34 56. Bits above the lowest 24 are dropped.
ItemKey CatalogTextFile::keyOf(itemdb::ItemNumber number) {
    return {static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 8),
            static_cast<uint8_t>(number)};
}

void CatalogTextFile::readItemIndexHeader() {
    if (m_itemsRead)
        return;
    m_itemsRead = true;
    m_text.clearFailure();
    if (m_itemIndex < 0 || !m_text.seek(m_itemIndex))
        return;
    int32_t r = m_text.i32();
    int64_t at = m_text.position();
    // A count that cannot fit in the file leaves m_recordCount at 0, and searches then find
    // nothing.
    if (m_text.ok() && r > 0 && r <= roomFor(m_text, at, kItemIndexRecordSize)) {
        m_recordCount = r;
        m_recordsAt = static_cast<int32_t>(at);
    }
}

// Gives the file position of the item's entry list, or -1. The cache is tried first, then the
// index is searched by halves, which requires its records to be in ascending key order.
int32_t CatalogTextFile::listPositionOf(const ItemKey& key) {
    for (size_t k = 0; k < m_cache.size(); ++k) {
        if (m_cache[k].key == key) {
            // A hit trades places with the front slot. Since a full cache replaces its last slot,
            // this moves keys that are asked for again out of the way of replacement.
            std::swap(m_cache[k], m_cache[0]);
            return m_cache[0].listPosition;
        }
    }
    readItemIndexHeader();
    ++m_indexSearches;
    int32_t found = -1;
    int32_t lo = 0, hi = m_recordCount - 1;
    m_text.clearFailure();
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        m_text.seek(int64_t{m_recordsAt} + int64_t{mid} * kItemIndexRecordSize);
        // Braces guarantee that the three reads happen from left to right; as function arguments
        // their order would be open.
        ItemKey stored{m_text.byte(), m_text.byte(), m_text.byte()};
        int32_t list = m_text.i32();
        if (!m_text.ok())
            break;
        int cmp = std::memcmp(stored.data(), key.data(), key.size());
        if (cmp == 0) {
            found = list;
            break;
        }
        if (cmp < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // Misses are stored too, with -1, so repeated questions about an item without entries do not
    // search the file again.
    CacheSlot slot{key, found};
    if (m_cache.size() < kCacheSlots)
        m_cache.push_back(slot);
    else
        m_cache.back() = slot;
    return found;
}

std::vector<EntryPosition> CatalogTextFile::entriesForItem(const ItemKey& key) {
    int32_t list = listPositionOf(key);
    std::vector<EntryPosition> out;
    if (list < 0)
        return out;
    m_text.clearFailure();
    if (!m_text.seek(list))
        return out;
    int32_t n = m_text.i32();
    // The count is checked against the bytes left before memory is reserved for it.
    if (!m_text.ok() || n <= 0 || n > int32_t{kMaxCount} ||
        n > roomFor(m_text, m_text.position(), 4))
        return out;
    out.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        out.push_back(m_text.i32());
    // All or nothing: a list that breaks off gives no entries.
    if (!m_text.ok())
        out.clear();
    return out;
}

// Collects distinct entries in the order found. Overflow is set only when one more distinct entry
// turns up after the limit: with limit 2, the finds A, B, A do not overflow, but a following C
// does.
CatalogTextFile::EntrySelection CatalogTextFile::entriesForItems(const common::ItemSet& items,
                                                                 size_t limit) {
    EntrySelection result;
    itemdb::TableHold numbers(itemdb::table::ItemNumbers);
    for (auto i = items.nextMember(0); i; i = items.nextMember(*i + 1)) {
        // The table holds 3 key bytes per item, so item 2 uses bytes 6 to 8. An item past the
        // table's end stops the loop, as later members lie further out still.
        size_t offset = size_t{*i} * 3;
        if (offset + 3 > numbers.size())
            break;
        const uint8_t* p = numbers.data() + offset;
        for (EntryPosition e : entriesForItem({p[0], p[1], p[2]})) {
            if (std::find(result.positions.begin(), result.positions.end(), e) !=
                result.positions.end())
                continue;
            if (result.positions.size() >= limit) {
                result.overflow = true;
                return result;
            }
            result.positions.push_back(e);
        }
    }
    return result;
}

// The first call builds a bit set for the whole item table in one pass over two sorted lists, the
// item numbers and the index records; later calls just test a bit. Both lists must ascend by key.
// This bypasses the 50-slot cache, which such a sweep would flush.
bool CatalogTextFile::itemHasEntry(itemdb::ItemIndex index) {
    if (!m_itemsWithEntries) {
        const uint32_t count = itemdb::tableHeader().itemCount;
        m_itemsWithEntries.emplace(count);
        readItemIndexHeader();
        itemdb::TableHold numbers(itemdb::table::ItemNumbers);
        const uint32_t items = std::min<uint32_t>(count, numbers.size() / 3);
        uint32_t item = 0;
        int32_t record = 0;
        m_text.clearFailure();
        ItemKey stored{};
        bool haveRecord = false;
        while (item < items) {
            if (!haveRecord) {
                if (record >= m_recordCount)
                    break;
                m_text.seek(int64_t{m_recordsAt} + int64_t{record} * kItemIndexRecordSize);
                stored = {m_text.byte(), m_text.byte(), m_text.byte()};
                if (!m_text.ok())
                    break;
                haveRecord = true;
            }
            const uint8_t* k = numbers.data() + size_t{item} * 3;
            int cmp = std::memcmp(k, stored.data(), 3);
            if (cmp == 0) {
                m_itemsWithEntries->insert(item);
                // The record stays current after a match, so a following item with the same number
                // is marked as well. Items 10, 20, 20 against record 20: the first is passed over,
                // the other two are marked.
                ++item;
            } else if (cmp < 0) {
                ++item;
            } else {
                // The item's key is above the record's, so the record has no further match and the
                // next one is read.
                ++record;
                haveRecord = false;
            }
        }
    }
    return m_itemsWithEntries->contains(index);
}

uint16_t CatalogTextFile::pictureCount() {
    if (!m_pictureCount) {
        m_text.clearFailure();
        uint16_t p = 0;
        if (m_pictureIndex >= 0 && m_text.seek(m_pictureIndex)) {
            p = m_text.u16();
            if (!m_text.ok())
                p = 0;
            int64_t room = roomFor(m_text, m_text.position(), kPictureIndexRecordSize);
            // Limited to the records that fit in the file, so a number accepted by pictureLocation
            // has its record inside the data. A failed read is remembered as 0 and not tried
            // again.
            p = static_cast<uint16_t>(std::min<int64_t>(p, room));
        }
        m_pictureCount = p;
    }
    return *m_pictureCount;
}

std::optional<CatalogTextFile::PictureLocation> CatalogTextFile::pictureLocation(int32_t number) {
    if (!m_pictures || number < 1 || number > pictureCount())
        return std::nullopt;
    m_text.clearFailure();
    // The seek must come after the pictureCount() call above, which may itself move the stream.
    m_text.seek(int64_t{m_pictureIndex} + pictureRecordOffset(static_cast<uint32_t>(number)));
    PictureLocation loc;
    loc.offset = m_text.i32();
    loc.length = m_text.i32();
    if (!m_text.ok())
        return std::nullopt;
    return loc;
}

} // namespace kv::catalog
