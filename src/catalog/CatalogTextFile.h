#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/CatalogNode.h"
#include "catalog/CatalogStream.h"
#include "common/ItemSet.h"
#include "itemdb/ItemNumbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {
class Host;
}

namespace kv::catalog {

using ItemKey = std::array<uint8_t, 3>;

// The reader of the catalog text database (record layouts: CatalogFormat.h).
// It reads at random positions and keeps in memory only the expanded part of
// the tree, the index headers, a 50-slot cache of item lookups and, once
// asked, one bit per item telling whether any entry shows it.
//
// Every position, count and length comes from the file and is checked by the
// bounded stream: a damaged file gives missing nodes, empty lists or no
// entry, never a read outside the data. The reader owns the root node and,
// through it, every expanded node; entries it returns belong to the caller.
class CatalogTextFile {
public:
    static constexpr size_t kCacheSlots = 50;

    // Finds KVR01TXT.DAT and KVR01IMG.DAT with the data-file search and
    // reports what is missing through the Ui. Without the text file the
    // built-in catalog (table 1023) stands in and the catalog counts as not
    // available; the picture file is then not looked for.
    // A text file that is not intact counts as missing; `damage` (when
    // given) then says why.
    static std::unique_ptr<CatalogTextFile> open(const platform::Host& host,
                                                 std::string* damage = nullptr);

    // Over streams already open (tests, tools). Reads the trailer and the
    // root node and expands the root.
    CatalogTextFile(CatalogStream text, std::optional<CatalogStream> pictures, bool available);
    CatalogTextFile(const CatalogTextFile&) = delete;
    CatalogTextFile& operator=(const CatalogTextFile&) = delete;

    bool available() const { return m_available; }
    // Whether the trailer, the root record and the root's children check
    // out; open() treats a file that fails this as missing.
    bool intact() const { return m_intact; }
    // Why the file is not intact ("the root record at 12 cannot be read"),
    // or empty.
    const std::string& damage() const { return m_damage; }
    // The catalog's edition stamp, or 0 when the file is not available.
    int32_t stamp() const { return m_available ? m_stamp : 0; }

    CatalogNode& root() { return *m_root; }
    // Reads a node record and its kept child references (visibility masks
    // applied), not its children. A record that cannot be read whole gives
    // nothing.
    std::unique_ptr<CatalogNode> readNode(EntryPosition position, CatalogNode* parent);
    // Reads the children once; later calls do nothing. A child whose record
    // is damaged becomes a leaf with its reference's title.
    void expandNode(CatalogNode& node);
    void collapseNode(CatalogNode& node);
    // Row 0 is the root's first child; rows follow the expanded tree in
    // preorder. Nothing past the last row.
    CatalogNode* nodeAtRow(int32_t row);
    // The row of a node in the expanded tree, or -1 when it is not shown.
    int32_t rowOf(const CatalogNode& node) const;

    // The content record at a position; nothing when it is damaged.
    std::unique_ptr<CatalogEntry> readEntry(int32_t contentPosition);
    std::string titleAt(EntryPosition position);
    // The parent position stored at an entry position; -1 when unreadable.
    EntryPosition parentOf(EntryPosition position);

    EntryPosition findTarget(std::string_view name);
    EntryPosition targetByNumber(int32_t number);
    int32_t numberedTargetCount();

    // The entries that show the item, in the order they are offered.
    std::vector<EntryPosition> entriesForItem(const ItemKey& key);
    struct EntrySelection {
        std::vector<EntryPosition> positions; // distinct, in order of finding
        bool overflow = false;
    };
    EntrySelection entriesForItems(const common::ItemSet& items, size_t limit);
    bool itemHasEntry(itemdb::ItemIndex index);
    static ItemKey keyOf(itemdb::ItemNumber number);

    struct PictureLocation {
        int32_t offset = 0;
        int32_t length = 0;
    };
    // Where picture n lies in the picture file; nothing for n outside 1..P
    // or without a picture file.
    std::optional<PictureLocation> pictureLocation(int32_t number);
    uint16_t pictureCount();
    bool hasPictureFile() const { return m_pictures.has_value(); }
    // A copy of the picture stream (own position), when there is one.
    std::optional<CatalogStream> pictureStream() const { return m_pictures; }

    // Lookup cache and index reads, for tests of the cache rules.
    struct CacheSlot {
        ItemKey key{};
        int32_t listPosition = -1;
    };
    const std::vector<CacheSlot>& cacheSlots() const { return m_cache; }
    int indexSearches() const { return m_indexSearches; }

private:
    std::string findDamage(EntryPosition rootPosition);
    void readIndexHeaders();
    void readItemIndexHeader();
    int32_t listPositionOf(const ItemKey& key);
    void addRows(CatalogNode* node, int32_t delta);

    CatalogStream m_text;
    std::optional<CatalogStream> m_pictures;
    bool m_available = false;
    bool m_intact = false;
    std::string m_damage;
    int32_t m_stamp = 0;
    int32_t m_targetIndex = -1;
    int32_t m_itemIndex = -1;
    int32_t m_pictureIndex = -1;
    std::unique_ptr<CatalogNode> m_root;

    bool m_targetsRead = false;
    int32_t m_numberedCount = 0;
    int32_t m_numberedAt = 0;
    int32_t m_bucketCount = 0;
    int32_t m_bucketsAt = 0;

    bool m_itemsRead = false;
    int32_t m_recordsAt = 0;
    int32_t m_recordCount = 0;
    std::vector<CacheSlot> m_cache;
    int m_indexSearches = 0;

    std::optional<common::ItemSet> m_itemsWithEntries;
    std::optional<uint16_t> m_pictureCount;
};

} // namespace kv::catalog
