#pragma once

#include "bookmarks/Bookmark.h"
#include "bookmarks/BookmarkSet.h"
#include "common/ByteReader.h"
#include "common/ByteWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::bookmarks {

// The catalog text database as the bookmark block sees it: the stamp that
// identifies its edition, and whether it was found at start-up. Bookmarks
// made under another edition point at the wrong entries, so they are dropped.
struct CatalogState {
    int32_t stamp = 0;
    bool available = false;

    // The stamp written to and compared with an order file: 0 without a catalog.
    uint32_t presentStamp() const { return available ? static_cast<uint32_t>(stamp) : 0; }
};

// The 32-byte header of the bookmark block of an order file:
//
//   offset size field
//   0      4    catalog stamp at save time (0 when no catalog was available)
//   4      4    number of set records S that follow the header
//   8      4    total number of bookmarks in all sets
//   12     20   reserved: zero in a new order, written back as read
//
// All integers unsigned 32-bit big-endian. Files older than the 2000 family
// have no header; treat it as all zero.
struct BookmarkBlockHeader {
    static constexpr size_t kSize = 32;
    static constexpr size_t kReservedSize = 20;

    uint32_t stamp = 0;
    uint32_t setCount = 0;
    uint32_t bookmarkCount = 0;
    std::array<uint8_t, kReservedSize> reserved{};

    // Reads 32 bytes; nothing, with `in` failed, when fewer are left.
    static std::optional<BookmarkBlockHeader> read(common::ByteReader& in);
    void write(common::ByteWriter& out) const;
    // The same 32 bytes as the order keeps them.
    static BookmarkBlockHeader fromBytes(std::span<const uint8_t, kSize> bytes);
    std::array<uint8_t, kSize> toBytes() const;

    bool operator==(const BookmarkBlockHeader&) const = default;
};

// The set records of a bookmark block as read, before a collection takes
// them, and what the user must be told about them.
struct ReadBookmarkSets {
    struct Set {
        std::optional<std::string> name;
        int colour = 0;
        std::vector<std::pair<std::optional<std::string>, int32_t>> bookmarks;
    };
    // Why the bookmarks are dropped, if they are.
    enum class Warning { None, Incompatible, NoCatalog };

    std::vector<Set> sets;
    Warning warning = Warning::None;
    // The message of the warning for a load or a merge (empty for None).
    std::string warningText(bool merging) const;
};

// The row of the bookmark panel: a set row has no bookmark.
struct BookmarkRow {
    BookmarkSet* set = nullptr;
    Bookmark* bookmark = nullptr;
};

// All bookmark sets of the run. Owns its sets, which own their bookmarks;
// every text is a private copy. Invariants: there is always at least one
// set; the first set is the default set and is never removed; any other set
// is removed as soon as its last bookmark leaves it; every bookmark belongs
// to exactly one set. Pointers handed out stay valid until the bookmark or
// set they name is deleted or the collection is replaced by a load.
//
// "Flag" below means: set the watched-changed flag, which tells the entry
// display to lay out the watched entry again (refreshIfChanged).
class BookmarkCollection {
public:
    static constexpr const char* kDefaultSetName = "== default set ==";

    // A fresh collection: the default set alone, Yellow, expanded, empty.
    BookmarkCollection();
    ~BookmarkCollection();
    BookmarkCollection(const BookmarkCollection&) = delete;
    BookmarkCollection& operator=(const BookmarkCollection&) = delete;

    // --- sets ---
    size_t setCount() const { return m_sets.size(); }
    BookmarkSet* setAt(size_t index) const { return m_sets[index].get(); }
    BookmarkSet* defaultSet() const { return m_sets.front().get(); }
    bool isDefaultSet(const BookmarkSet* set) const { return set == defaultSet(); }
    // Index of the set in collection order, or -1 when it is not ours.
    int indexOfSet(const BookmarkSet* set) const;
    BookmarkSet* currentSet() const { return m_current; }
    void setCurrentSet(BookmarkSet* set);
    size_t totalBookmarks() const;

    // --- rows: each set, followed by its bookmarks while it is expanded ---
    int rowCount() const;
    // A row past the end (or negative) gives no set.
    BookmarkRow rowToItem(int row) const;
    int rowOfSet(const BookmarkSet* set) const;
    // -1 when the bookmark's set is collapsed.
    int rowOfBookmark(const Bookmark* bookmark) const;

    // --- changes ---
    Bookmark* addBookmark(BookmarkSet* set, int32_t entry);
    // No note and a note differ; equal texts are the same. Nothing for an
    // unchanged note.
    void setNote(Bookmark* bookmark, std::optional<std::string> note);
    void moveBookmark(Bookmark* bookmark, BookmarkSet* set);
    void deleteBookmark(Bookmark* bookmark);
    // The default set is only emptied; any other set is removed.
    void deleteSet(BookmarkSet* set);
    // Appends an empty, expanded set without a name.
    BookmarkSet* newSet(int colour);
    void renameSet(BookmarkSet* set, std::optional<std::string> name);
    void recolourSet(BookmarkSet* set, int colour);
    // Appends a set named `name` (not checked) with colour leastUsedColour
    // and one bookmark per entry, in order.
    BookmarkSet* makeSetFromEntries(std::string_view name, const std::vector<int32_t>& entries);

    // --- queries ---
    // The colour fewest sets use; ties go to the lower index.
    int leastUsedColour() const;
    // A refusal message, or nothing when `name` may be given to
    // `setBeingEdited` (nullptr for a new set).
    std::optional<std::string> validateSetName(std::string_view name,
                                               const BookmarkSet* setBeingEdited) const;
    // The bookmark `delta` (-1 or +1) places away in the same set, or the
    // message saying why there is none.
    struct Neighbour {
        Bookmark* bookmark = nullptr;
        std::string message;
    };
    Neighbour neighbour(const Bookmark* bookmark, int delta) const;
    // Every bookmark on `entry`, in set order then bookmark order. With
    // `remember`, the entry becomes the watched one and the flag is cleared.
    std::vector<Bookmark*> bookmarksOnEntry(int32_t entry, bool remember);

    int32_t watchedEntry() const { return m_watchedEntry; }
    bool watchedChanged() const { return m_watchedChanged; }

    // --- the bookmark block of an order file ---
    //
    // After the header come S set records, default set first:
    //   name   string: u32 length L, then L bytes (L = 0: no name)
    //   colour u32, 0 to 5
    //   count  u32 N
    //   N bookmark records: note (string, L = 0: no note), entry (u32)
    //
    // The header to save: present stamp (the stamp of `kept` without an
    // available catalog) and counts, the reserved bytes of `kept` (the
    // header the order was loaded with; zeros for a new order).
    BookmarkBlockHeader headerForSave(const CatalogState& catalog,
                                      const BookmarkBlockHeader& kept = {}) const;
    // Writes the header and then every set record.
    void writeBlock(common::ByteWriter& out, const CatalogState& catalog,
                    const BookmarkBlockHeader& kept = {}) const;
    void writeSets(common::ByteWriter& out) const;
    // The bytes writeBlock writes.
    size_t blockBytes() const;

    // Reads the header's S set records from `in` (which stands just after
    // the header) and judges them against the catalog for a load or a
    // merge; nothing, with `in` failed and `problem` (when given) saying
    // what ran past the end, for a damaged block. Shows nothing and changes
    // no collection.
    static std::optional<ReadBookmarkSets> readBlock(common::ByteReader& in,
                                                     const BookmarkBlockHeader& header,
                                                     const CatalogState& catalog, bool merging,
                                                     std::string* problem = nullptr);
    // Opening an order: the sets read become the collection (a fresh
    // default set when they were dropped or there were none), all expanded,
    // the first one the default set and the current set.
    void takeSets(ReadBookmarkSets read);
    // Merging: compatible sets join by name (see mergeSets).
    void mergeReadSets(ReadBookmarkSets read);

    // Opening an order file: reads the header's S set records from `in`
    // (which stands just after the header). Bookmarks saved under another
    // stamp are incompatible: a warning is shown (exclamation) and they are
    // read and dropped. Without an available catalog they are kept as read
    // (headerForSave then writes the kept stamp back). The collection then becomes a fresh default set
    // (also when S is 0), or else the sets of the file, all expanded, the
    // first one the default set. The current set becomes the first set.
    // Returns false, showing nothing and changing nothing, when the records
    // run past the end of `in` (a damaged file); `in` is then failed.
    bool loadSets(common::ByteReader& in, const BookmarkBlockHeader& header,
                  const CatalogState& catalog);
    // Merging another order file: the same reading and stamp check, with the
    // merge warnings. Compatible sets are merged by name: bookmarks go to the
    // first set of the same name (keeping its colour) or to a new set
    // appended with the incoming name and colour; empty sets are skipped.
    // Returns false, changing nothing, for a damaged block.
    bool mergeSets(common::ByteReader& in, const BookmarkBlockHeader& header,
                   const CatalogState& catalog);

private:
    void flagIf(bool touchesWatched);
    void flagIfSetOnWatched(const BookmarkSet* set);
    void removeSetIfEmpty(BookmarkSet* set);
    void eraseSet(BookmarkSet* set);

    std::vector<std::unique_ptr<BookmarkSet>> m_sets;
    BookmarkSet* m_current = nullptr;
    int32_t m_watchedEntry = -1;
    bool m_watchedChanged = false;
};

} // namespace kv::bookmarks
