#pragma once

#include "itemdb/ItemNumbers.h"
#include "search/QueryNode.h"
#include "search/SearchMode.h"

#include <cstdint>
#include <vector>

namespace kv::search {

// Builds the search text of each item: the word indexes of its description
// and, when index entries are searched, of every index entry that lists it,
// each entry after a separator and followed by its heading's words (after
// another separator) for a sub-entry. An item's entries come from the last
// that lists it to the first. Entries are added while they fit: the walk
// stops once the text reaches 1498 values, and an entry (or heading) is
// added only while the text stays below 1499 values with it; the first that
// does not fit ends the walk over that entry's pair.
//
// Construction makes one pass over the index (mode 2 only); the entry words
// and the per-item chains are kept until the object goes.
class SearchTextAssembler {
public:
    explicit SearchTextAssembler(SearchMode mode);

    // Fills out (room for kMaxSearchText values) and returns the length.
    int assemble(itemdb::ItemIndex item, uint16_t* out) const;

    uint32_t itemCount() const { return m_items; }

private:
    struct EntryNode {
        uint32_t first = 0; // into m_words
        uint32_t count = 0;
        int32_t heading = -1; // node of the heading of a sub-entry
    };

    SearchMode m_mode;
    uint32_t m_items = 0;
    std::vector<uint16_t> m_words;
    std::vector<EntryNode> m_nodes;
    // Chains: m_head[item] is the item's newest cell, m_next links to the
    // older one, m_cellNode names the entry; -1 ends a chain.
    std::vector<int32_t> m_head;
    std::vector<int32_t> m_next;
    std::vector<int32_t> m_cellNode;
};

} // namespace kv::search
