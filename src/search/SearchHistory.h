#pragma once

#include "search/CSearchResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

// The results of one program run, at most 50 (pruned oldest first at each
// level that has a choice). The current result is the one made last; it is
// none before the first search and once pruning removed it.
class SearchHistory {
public:
    static constexpr uint32_t kMaxResults = 50;

    struct Entry {
        std::string text;
        const CSearchResult* result = nullptr;
    };

    SearchHistory();

    // Records a result under `parent` (null: a new top-level search). The
    // new result becomes current and its chain moves to the front at every
    // level; then the history is pruned.
    CSearchResult* add(CSearchResult* parent, CSearchResult::Kind kind,
                       std::string_view description, common::ItemSet items);

    uint32_t size() const { return m_count; }
    CSearchResult* current() const { return m_current; }
    const CSearchResult& root() const { return m_root; }

    // Every result in display order: each newest first, followed at once by
    // its own refinements.
    std::vector<Entry> entries() const;
    // The position of the current result in entries(), or -1.
    int currentPosition() const;

    // Mutable access for a result found through entries().
    CSearchResult* find(const CSearchResult* result);

private:
    void remove(CSearchResult* parent, size_t childIndex);
    void prune();

    CSearchResult m_root;
    uint32_t m_count = 0;
    CSearchResult* m_current = nullptr;
};

} // namespace kv::search
