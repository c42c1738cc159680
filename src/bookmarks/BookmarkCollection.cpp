/*
 * Keeps the user's bookmark sets: edits them, maps them to the rows of an expandable list, and
 * reads and writes them as a block in an order file. Sets own their bookmarks through unique_ptr
 * and each bookmark points back to its set, so a move has to update both sides. Edits that touch
 * the watched entry raise m_watchedChanged, which bookmarksOnEntry clears when it starts a new
 * watch. Reading has two stages: readBlock parses the whole block into a ReadBookmarkSets, and
 * then takeSets replaces the collection or mergeReadSets adds to it, so a damaged block changes
 * nothing.
 */
#include "bookmarks/BookmarkCollection.h"

#include "bookmarks/BookmarkColours.h"
#include "platform/Ui.h"

#include <algorithm>

namespace kv::bookmarks {

namespace {

// The smallest size of a set record (empty name, colour, count) and of a
// bookmark record (empty note, entry); counts are checked against them so a
// damaged count cannot make us reserve or loop far past the file.
constexpr size_t kMinSetRecord = 12;
// An empty note's 4-byte length plus the 4-byte entry.
constexpr size_t kMinBookmarkRecord = 8;

} // namespace


// Checks the full size before reading a field, so a short block gives nullopt and a failed reader,
// not a half-filled header. The reserved bytes are kept because headerForSave writes them back.
std::optional<BookmarkBlockHeader> BookmarkBlockHeader::read(common::ByteReader& in) {
    if (in.remaining() < kSize) {
        in.fail();
        return std::nullopt;
    }
    BookmarkBlockHeader header;
    header.stamp = in.u32();
    header.setCount = in.u32();
    header.bookmarkCount = in.u32();
    auto reserved = in.take(kReservedSize);
    std::copy(reserved.begin(), reserved.end(), header.reserved.begin());
    return header;
}

void BookmarkBlockHeader::write(common::ByteWriter& out) const {
    out.u32(stamp);
    out.u32(setCount);
    out.u32(bookmarkCount);
    out.bytes(reserved);
}

// The optional can be dereferenced untested: the span holds exactly kSize bytes, the one thing
// read() checks.
BookmarkBlockHeader BookmarkBlockHeader::fromBytes(std::span<const uint8_t, kSize> bytes) {
    common::ByteReader in(bytes);
    return *read(in);
}

// The copy relies on write() putting out no more than kSize bytes, so a field added there must be
// counted in kSize.
std::array<uint8_t, BookmarkBlockHeader::kSize> BookmarkBlockHeader::toBytes() const {
    common::ByteWriter out;
    write(out);
    std::array<uint8_t, kSize> bytes{};
    std::copy(out.data().begin(), out.data().end(), bytes.begin());
    return bytes;
}

// A new collection starts with one set of colour 0, which is also the current set, so m_current is
// valid from the start.
BookmarkCollection::BookmarkCollection() {
    auto set = std::make_unique<BookmarkSet>(0);
    set->m_name = kDefaultSetName;
    m_current = set.get();
    m_sets.push_back(std::move(set));
}

BookmarkCollection::~BookmarkCollection() = default;

// Compares addresses without looking into `set`, so null or a set from another collection gives
// -1.
int BookmarkCollection::indexOfSet(const BookmarkSet* set) const {
    for (size_t i = 0; i < m_sets.size(); ++i)
        if (m_sets[i].get() == set)
            return static_cast<int>(i);
    return -1;
}

// A set that is not in this collection, null included, is ignored and the current set stays.
void BookmarkCollection::setCurrentSet(BookmarkSet* set) {
    if (indexOfSet(set) >= 0)
        m_current = set;
}

size_t BookmarkCollection::totalBookmarks() const {
    size_t total = 0;
    for (const auto& set : m_sets)
        total += set->count();
    return total;
}

// A set takes one row, plus one for each bookmark while it is expanded. An expanded set of 2 and a
// collapsed set of 5 make 3 + 1 = 4 rows.
int BookmarkCollection::rowCount() const {
    int rows = 0;
    for (const auto& set : m_sets)
        rows += 1 + (set->expanded() ? static_cast<int>(set->count()) : 0);
    return rows;
}

// Walks down the sets, taking the rows of each from `row` until it falls inside one. With an
// expanded set of 2 above a collapsed set, row 2 becomes 1 after the heading and gives the second
// bookmark; row 3 becomes 2, then 0, and gives the second set's heading. A heading has a null
// bookmark, and a row outside the list gives an empty result.
BookmarkRow BookmarkCollection::rowToItem(int row) const {
    if (row < 0)
        return {};
    for (const auto& set : m_sets) {
        if (row == 0)
            return {set.get(), nullptr};
        --row;
        if (set->expanded()) {
            if (static_cast<size_t>(row) < set->count())
                return {set.get(), set->at(static_cast<size_t>(row))};
            row -= static_cast<int>(set->count());
        }
    }
    return {};
}

// The reverse of rowToItem for headings; both must count rows in the same way as rowCount.
int BookmarkCollection::rowOfSet(const BookmarkSet* set) const {
    int row = 0;
    for (const auto& s : m_sets) {
        if (s.get() == set)
            return row;
        row += 1 + (s->expanded() ? static_cast<int>(s->count()) : 0);
    }
    return -1;
}

int BookmarkCollection::rowOfBookmark(const Bookmark* bookmark) const {
    if (!bookmark)
        return -1;
    const BookmarkSet* set = bookmark->owner();
    int setRow = rowOfSet(set);
    // The row test comes first so that an owner outside this collection is not dereferenced. A
    // collapsed set shows no bookmark rows, hence -1.
    if (setRow < 0 || !set->expanded())
        return -1;
    int index = set->indexOf(bookmark);
    return index < 0 ? -1 : setRow + 1 + index;
}

// Raises the flag but does not lower it, so one relevant change among several edits is remembered
// until the next bookmarksOnEntry call with `remember`.
void BookmarkCollection::flagIf(bool touchesWatched) {
    if (touchesWatched)
        m_watchedChanged = true;
}

void BookmarkCollection::flagIfSetOnWatched(const BookmarkSet* set) {
    flagIf(set->hasEntry(m_watchedEntry));
}

// Appends without looking for duplicates, so one entry can be marked twice in a set. The returned
// pointer belongs to the set and stays valid as the vector grows, since the vector holds
// unique_ptrs.
Bookmark* BookmarkCollection::addBookmark(BookmarkSet* set, int32_t entry) {
    set->m_bookmarks.push_back(std::make_unique<Bookmark>(set, entry));
    flagIf(entry == m_watchedEntry);
    return set->m_bookmarks.back().get();
}

void BookmarkCollection::setNote(Bookmark* bookmark, std::optional<std::string> note) {
    // A missing note and an empty one count as different here, and an unchanged note does not
    // raise the flag.
    if (bookmark->m_note == note)
        return;
    bookmark->m_note = std::move(note);
    flagIf(bookmark->entry() == m_watchedEntry);
}

// Puts the bookmark at the end of `set`. The object itself is kept, so pointers to it stay valid,
// but the old set may be destroyed if this was its last bookmark.
void BookmarkCollection::moveBookmark(Bookmark* bookmark, BookmarkSet* set) {
    BookmarkSet* old = bookmark->owner();
    if (old == set)
        return;
    flagIf(bookmark->entry() == m_watchedEntry);
    auto it = std::find_if(old->m_bookmarks.begin(), old->m_bookmarks.end(),
                           [bookmark](const auto& b) { return b.get() == bookmark; });
    if (it == old->m_bookmarks.end())
        return;
    // Ownership is taken before the erase, which would otherwise destroy the bookmark. The old set
    // is checked for emptiness last, because that call may delete it.
    std::unique_ptr<Bookmark> moving = std::move(*it);
    old->m_bookmarks.erase(it);
    moving->m_owner = set;
    set->m_bookmarks.push_back(std::move(moving));
    removeSetIfEmpty(old);
}

// Destroys the bookmark, and its set too if that is left empty and is not the default one; callers
// must drop both pointers. The entry is compared with the watched one first, while the bookmark
// still exists.
void BookmarkCollection::deleteBookmark(Bookmark* bookmark) {
    BookmarkSet* set = bookmark->owner();
    flagIf(bookmark->entry() == m_watchedEntry);
    auto it = std::find_if(set->m_bookmarks.begin(), set->m_bookmarks.end(),
                           [bookmark](const auto& b) { return b.get() == bookmark; });
    if (it == set->m_bookmarks.end())
        return;
    set->m_bookmarks.erase(it);
    removeSetIfEmpty(set);
}

// Runs after a bookmark leaves a set, so a set fresh from newSet can stay empty until something is
// added.
void BookmarkCollection::removeSetIfEmpty(BookmarkSet* set) {
    if (set->empty() && !isDefaultSet(set))
        eraseSet(set);
}

// Moves m_current off the set before destroying it, so that it is not left dangling. Callers
// exclude the default set, which is what m_current falls back to.
void BookmarkCollection::eraseSet(BookmarkSet* set) {
    if (m_current == set)
        m_current = defaultSet();
    auto it =
        std::find_if(m_sets.begin(), m_sets.end(), [set](const auto& s) { return s.get() == set; });
    if (it != m_sets.end())
        m_sets.erase(it);
}

void BookmarkCollection::deleteSet(BookmarkSet* set) {
    // Must come before the clear, since it looks for the watched entry among the set's bookmarks.
    flagIfSetOnWatched(set);
    set->m_bookmarks.clear();
    // The default set is emptied but stays in the collection, with its name and colour.
    if (isDefaultSet(set))
        return;
    eraseSet(set);
}

// The new set gets no name here and does not become current. It holds no bookmarks, so there is
// nothing to flag.
BookmarkSet* BookmarkCollection::newSet(int colour) {
    m_sets.push_back(std::make_unique<BookmarkSet>(colour));
    return m_sets.back().get();
}

// Stores the name unchecked; validateSetName is a separate call. The flag is raised because the
// set of a bookmark on the watched entry now has another name.
void BookmarkCollection::renameSet(BookmarkSet* set, std::optional<std::string> name) {
    if (set->m_name == name)
        return;
    set->m_name = std::move(name);
    flagIfSetOnWatched(set);
}

void BookmarkCollection::recolourSet(BookmarkSet* set, int colour) {
    if (set->m_colour == colour)
        return;
    set->m_colour = colour;
    flagIfSetOnWatched(set);
}

BookmarkSet* BookmarkCollection::makeSetFromEntries(std::string_view name,
                                                    const std::vector<int32_t>& entries) {
    // The colour is worked out before the set is added, so the new set does not count towards its
    // own choice. An empty name leaves the set unnamed, and repeated entries give repeated
    // bookmarks.
    BookmarkSet* set = newSet(leastUsedColour());
    if (!name.empty())
        set->m_name = std::string(name);
    for (int32_t entry : entries)
        addBookmark(set, entry);
    return set;
}

// Counts sets, not bookmarks, per colour. Folding brings a stored colour into the range of the
// array, and min_element returns the first minimum, so a tie goes to the lowest colour.
int BookmarkCollection::leastUsedColour() const {
    std::array<size_t, kColourCount> uses{};
    for (const auto& set : m_sets)
        ++uses[static_cast<size_t>(foldColour(static_cast<uint32_t>(set->colour())))];
    return static_cast<int>(std::min_element(uses.begin(), uses.end()) - uses.begin());
}

// Returns the message to show, or nullopt if the name will do. Pass the set being renamed so that
// its own present name is not reported as taken; with null, all sets are compared.
std::optional<std::string>
BookmarkCollection::validateSetName(std::string_view name,
                                    const BookmarkSet* setBeingEdited) const {
    size_t first = 0;
    // The cast keeps bytes above 127 from turning negative where char is signed and being skipped
    // as control characters. Skipping affects the first two tests, so a tab followed by a dash is
    // refused, while the comparison below uses the whole name.
    while (first < name.size() && static_cast<unsigned char>(name[first]) < 32)
        ++first;
    if (first == name.size())
        return "Sorry, you must enter a non-blank name for the bookmark set.";
    if (name[first] == '-')
        return "Sorry, bookmark set names can not start with a dash.";
    for (const auto& set : m_sets) {
        if (set.get() == setBeingEdited)
            continue;
        if (set->nameText() == name)
            return "Sorry, that name is already in use for another bookmark set.";
    }
    return std::nullopt;
}

// Steps `delta` places within the bookmark's own set and returns either a bookmark or the message
// saying why there is none. It does not wrap round: from index 0, a delta of -1 gives the
// first-bookmark message.
BookmarkCollection::Neighbour BookmarkCollection::neighbour(const Bookmark* bookmark,
                                                            int delta) const {
    const BookmarkSet* set = bookmark ? bookmark->owner() : nullptr;
    int index = set ? set->indexOf(bookmark) : -1;
    if (index < 0)
        return {nullptr, "Internal error: cannot find bookmark in set"};
    index += delta;
    if (index < 0)
        return {nullptr, "You are already on the first bookmark in the set"};
    // The negative case has to be handled before this cast, which would turn -1 into a huge number
    // and report the wrong end of the set.
    if (static_cast<size_t>(index) >= set->count())
        return {nullptr, "You are already on the last bookmark in the set"};
    return {set->at(static_cast<size_t>(index)), {}};
}

// Collects matches in set order, then in order within the set; the pointers remain owned by the
// sets. With `remember`, this entry becomes the watched one and the flag starts afresh, so later
// edits report changes since this call.
std::vector<Bookmark*> BookmarkCollection::bookmarksOnEntry(int32_t entry, bool remember) {
    std::vector<Bookmark*> found;
    for (const auto& set : m_sets)
        for (const auto& bookmark : set->m_bookmarks)
            if (bookmark->entry() == entry)
                found.push_back(bookmark.get());
    if (remember) {
        m_watchedEntry = entry;
        m_watchedChanged = false;
    }
    return found;
}

// Starts from the header that was read, so its reserved bytes survive a save. Without a catalog
// the old stamp is kept too, leaving the bookmarks tied to the catalog they were made with. Both
// counts are taken from the present sets.
BookmarkBlockHeader BookmarkCollection::headerForSave(const CatalogState& catalog,
                                                      const BookmarkBlockHeader& kept) const {
    BookmarkBlockHeader header = kept;
    header.stamp = catalog.available ? catalog.presentStamp() : kept.stamp;
    header.setCount = static_cast<uint32_t>(m_sets.size());
    header.bookmarkCount = static_cast<uint32_t>(totalBookmarks());
    return header;
}

void BookmarkCollection::writeBlock(common::ByteWriter& out, const CatalogState& catalog,
                                    const BookmarkBlockHeader& kept) const {
    headerForSave(catalog, kept).write(out);
    writeSets(out);
}

// Must add up the same fields as writeBlock. A set named "Lab" with one bookmark and no note adds
// 4 + 3 + 8 for the set and 4 + 0 + 4 for the bookmark, 23 bytes after the header.
size_t BookmarkCollection::blockBytes() const {
    auto text = [](const std::optional<std::string>& s) { return 4 + (s ? s->size() : 0); };
    size_t total = BookmarkBlockHeader::kSize;
    for (const auto& set : m_sets) {
        total += text(set->m_name) + 8;
        for (const auto& bookmark : set->m_bookmarks)
            total += text(bookmark->m_note) + 4;
    }
    return total;
}

// The order of the fields is the file format: readBlock reads name, colour, count, then note and
// entry for each bookmark.
void BookmarkCollection::writeSets(common::ByteWriter& out) const {
    for (const auto& set : m_sets) {
        out.sizedText(set->m_name);
        out.u32(static_cast<uint32_t>(set->m_colour));
        out.u32(static_cast<uint32_t>(set->count()));
        for (const auto& bookmark : set->m_bookmarks) {
            out.sizedText(bookmark->m_note);
            out.i32(bookmark->m_entry);
        }
    }
}

std::string ReadBookmarkSets::warningText(bool merging) const {
    switch (warning) {
    case Warning::None:
        break;
    case Warning::Incompatible:
        return merging ? "The order you are merging contains bookmarks. Unfortunately, since it was "
                         "created by a prior version of this program those bookmarks are no longer "
                         "compatible. As a result, the bookmarks will not be merged into your order."
                       : "The order you are loading contains bookmarks. Unfortunately, since it was "
                         "created by a prior version of this program those bookmarks are no longer "
                         "compatible. As a result, the bookmarks have been deleted from your order.";
    case Warning::NoCatalog:
        return merging ? "The order you are merging contains bookmarks. However, bookmarks require "
                         "the catalog data file, which was not found when the program started. As a "
                         "result, the bookmarks will not be merged into your order."
                       : "The order you are loading contains bookmarks. However, bookmarks require "
                         "the catalog data file, which was not found when the program started. As a "
                         "result, the bookmarks have been deleted from your order.";
    }
    return {};
}

// Parses the sets that follow the header without touching the collection. On damage it fails the
// reader, describes the fault in `problem` unless that is null, and returns nullopt. A stamp
// mismatch is not damage: the sets are still read to their end, and the result carries a warning.
std::optional<ReadBookmarkSets> BookmarkCollection::readBlock(common::ByteReader& in,
                                                              const BookmarkBlockHeader& header,
                                                              const CatalogState& catalog,
                                                              bool merging, std::string* problem) {
    auto damaged = [&](std::string what) -> std::optional<ReadBookmarkSets> {
        in.fail();
        if (problem)
            *problem = std::move(what);
        return std::nullopt;
    };
    const uint32_t count = header.setCount;
    const std::string of = " of " + std::to_string(count);
    // Multiplied in 64 bits because a 32-bit product could wrap: 357913942 sets times 12 would
    // come out as 8 and pass. The check must precede the resize below.
    if (static_cast<uint64_t>(count) * kMinSetRecord > in.remaining())
        return damaged("bookmark set count " + std::to_string(count) + " needs at least " +
                       std::to_string(uint64_t(count) * kMinSetRecord) + " bytes, " +
                       std::to_string(in.remaining()) + " left");
    ReadBookmarkSets read;
    read.sets.resize(count);
    for (uint32_t s = 0; s < count; ++s) {
        ReadBookmarkSets::Set& set = read.sets[s];
        const std::string which = "bookmark set " + std::to_string(s + 1) + of;
        set.name = in.sizedText();
        if (in.failed())
            return damaged(which + ": name runs past the end");
        // A file may hold any 32-bit value here, so it is folded into the range of known colours
        // before it is kept.
        set.colour = foldColour(in.u32());
        const uint32_t bookmarks = in.u32();
        if (in.failed())
            return damaged(which + ": record runs past the end");
        if (static_cast<uint64_t>(bookmarks) * kMinBookmarkRecord > in.remaining())
            return damaged(which + ": bookmark count " + std::to_string(bookmarks) +
                           " runs past the end");
        set.bookmarks.reserve(bookmarks);
        for (uint32_t i = 0; i < bookmarks; ++i) {
            auto note = in.sizedText();
            const int32_t entry = in.i32();
            // The count check above allows for empty notes, so longer ones can still run out of
            // bytes partway through.
            if (in.failed())
                return damaged(which + ": bookmark " + std::to_string(i + 1) + " of " +
                               std::to_string(bookmarks) + " runs past the end");
            set.bookmarks.emplace_back(std::move(note), entry);
        }
    }
    // Without a catalog nothing tells whether the bookmarks still fit. A
    // load keeps them as the file has them (and saves them back under its
    // stamp), so an unreadable catalog never costs the user a bookmark set;
    // a merge leaves them out as before, which loses nothing of the order.
    const bool judged = catalog.available || merging;
    // A block without bookmarks gives no warning, since nothing would be lost. With an available
    // catalog, a header stamp of 5 against a present stamp of 7 gives Incompatible.
    if (judged && header.bookmarkCount != 0 && header.stamp != catalog.presentStamp())
        read.warning = catalog.available && catalog.stamp != 0
                           ? ReadBookmarkSets::Warning::Incompatible
                           : ReadBookmarkSets::Warning::NoCatalog;
    return read;
}

// Replaces the whole collection, so earlier pointers to its sets and bookmarks become invalid.
// After a warning, or when the file has no sets, a single default set is made so that there is
// still one to be current.
void BookmarkCollection::takeSets(ReadBookmarkSets read) {
    m_sets.clear();
    if (read.warning != ReadBookmarkSets::Warning::None || read.sets.empty()) {
        auto fresh = std::make_unique<BookmarkSet>(0);
        fresh->m_name = kDefaultSetName;
        m_sets.push_back(std::move(fresh));
    } else {
        for (auto& from : read.sets) {
            auto set = std::make_unique<BookmarkSet>(from.colour);
            set->m_name = std::move(from.name);
            for (auto& [note, entry] : from.bookmarks) {
                // The owner pointer stays right when the set is moved into m_sets below, because
                // only the unique_ptr moves, not the set.
                set->m_bookmarks.push_back(std::make_unique<Bookmark>(set.get(), entry));
                set->m_bookmarks.back()->m_note = std::move(note);
            }
            m_sets.push_back(std::move(set));
        }
    }
    // m_current still points at a destroyed set until this line. The flag is raised without
    // comparing entries, since everything was replaced.
    m_current = defaultSet();
    m_watchedChanged = true;
}

// Adds the bookmarks to the first set of the same name, which keeps its own colour, or to a new
// set with the file's colour. Empty incoming sets are skipped, and entries already present are
// added again, not combined.
void BookmarkCollection::mergeReadSets(ReadBookmarkSets read) {
    if (read.warning != ReadBookmarkSets::Warning::None)
        return;
    for (auto& from : read.sets) {
        if (from.bookmarks.empty())
            continue;
        BookmarkSet* target = nullptr;
        for (const auto& set : m_sets)
            if (set->m_name == from.name || (set->nameText().empty() && !from.name)) {
                target = set.get();
                break;
            }
        if (!target) {
            target = newSet(from.colour);
            target->m_name = std::move(from.name);
        }
        for (auto& [note, entry] : from.bookmarks)
            setNote(addBookmark(target, entry), std::move(note));
    }
}

// Returns false for a damaged block, with the collection unchanged. A warning still counts as
// success: the user sees the message and takeSets leaves just a default set.
bool BookmarkCollection::loadSets(common::ByteReader& in, const BookmarkBlockHeader& header,
                                  const CatalogState& catalog) {
    auto read = readBlock(in, header, catalog, false);
    if (!read)
        return false;
    if (read->warning != ReadBookmarkSets::Warning::None)
        platform::ui().message(read->warningText(false), platform::Icon::Exclamation);
    takeSets(std::move(*read));
    return true;
}

// Like loadSets, true does not mean that anything was added: after a warning, mergeReadSets leaves
// the collection as it was.
bool BookmarkCollection::mergeSets(common::ByteReader& in, const BookmarkBlockHeader& header,
                                   const CatalogState& catalog) {
    auto read = readBlock(in, header, catalog, true);
    if (!read)
        return false;
    if (read->warning != ReadBookmarkSets::Warning::None)
        platform::ui().message(read->warningText(true), platform::Icon::Exclamation);
    mergeReadSets(std::move(*read));
    return true;
}

} // namespace kv::bookmarks
