#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::bookmarks {

class BookmarkSet;
class EntryTitles;

// One mark on a catalog entry, with an optional note. The entry is the
// signed 32-bit position of the entry in the catalog text database (-1 for
// none). Bookmarks are created, moved and destroyed only by the
// BookmarkCollection, which keeps its invariants; the set owns the object.
class Bookmark {
public:
    explicit Bookmark(BookmarkSet* owner, int32_t entry = -1) : m_owner(owner), m_entry(entry) {}

    int32_t entry() const { return m_entry; }
    const std::optional<std::string>& note() const { return m_note; }
    // The note, or an empty text when there is none.
    std::string noteText() const { return m_note.value_or(std::string()); }
    BookmarkSet* owner() const { return m_owner; }

    // The entry's title, asked of `titles` the first time and kept from then on.
    const std::string& title(EntryTitles& titles);
    bool hasTitle() const { return m_title.has_value(); }

private:
    friend class BookmarkCollection;

    BookmarkSet* m_owner;
    int32_t m_entry;
    std::optional<std::string> m_note;
    std::optional<std::string> m_title;
};

} // namespace kv::bookmarks
