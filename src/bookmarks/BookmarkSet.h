#pragma once

#include "bookmarks/Bookmark.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::bookmarks {

// A named, coloured, ordered list of bookmarks. The set owns its bookmarks;
// their addresses stay valid until they are deleted or their set is. All
// changes go through the BookmarkCollection.
class BookmarkSet {
public:
    explicit BookmarkSet(int colour = 0) : m_colour(colour) {}

    const std::optional<std::string>& name() const { return m_name; }
    // The name, or an empty text for a set without one.
    std::string nameText() const { return m_name.value_or(std::string()); }
    // Colour index 0 to 5 (see BookmarkColours.h).
    int colour() const { return m_colour; }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }

    size_t count() const { return m_bookmarks.size(); }
    bool empty() const { return m_bookmarks.empty(); }
    Bookmark* at(size_t index) const { return m_bookmarks[index].get(); }
    // Position of `bookmark` in the set, or -1.
    int indexOf(const Bookmark* bookmark) const;
    // True when a bookmark of the set marks `entry`.
    bool hasEntry(int32_t entry) const;

private:
    friend class BookmarkCollection;

    std::optional<std::string> m_name;
    int m_colour;
    bool m_expanded = true;
    std::vector<std::unique_ptr<Bookmark>> m_bookmarks;
};

} // namespace kv::bookmarks
