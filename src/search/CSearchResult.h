#pragma once

#include "common/ItemSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

class SearchHistory;

// One recorded search: its items, description and count, and its place in
// the history tree (a refinement is a child of the result it refines).
// Children are owned and kept newest first.
class CSearchResult {
public:
    enum class Kind { NewSearch = 0, Refinement = 1 };

    // Descriptions of this length or more are kept as their first 100
    // characters and "...".
    static constexpr size_t kMaxDescription = 100;

    Kind kind() const { return m_kind; }
    const common::ItemSet& items() const { return m_items; }
    const std::string& description() const { return m_description; }
    uint32_t count() const { return m_count; }
    // Null for the history's invisible root.
    CSearchResult* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<CSearchResult>>& children() const { return m_children; }
    bool isRoot() const { return m_parent == nullptr; }

    // The description of the result n levels above this one (0: its own);
    // the error text when the chain is shorter.
    std::string GetDesc(int n) const;

private:
    friend class SearchHistory;

    Kind m_kind = Kind::NewSearch;
    common::ItemSet m_items;
    std::string m_description;
    uint32_t m_count = 0;
    CSearchResult* m_parent = nullptr;
    std::vector<std::unique_ptr<CSearchResult>> m_children; // newest first
};

// The number of results from the top-level search down to this one (1 for a
// new search).
int depth(const CSearchResult& result);

// An entry's text: "== " per level below the top, "AND " for a
// refinement, the description and " [n item(s)]". Kept within the 199
// characters of the lists' 200-byte buffer: a deep chain's text is cut
// inside the indentation and description so that the count stays.
std::string historyEntryText(const CSearchResult& result);

inline constexpr size_t kEntryTextBuffer = 200;

} // namespace kv::search
