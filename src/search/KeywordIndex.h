#pragma once

#include "common/ItemSet.h"
#include "search/QueryNode.h"
#include "search/SearchMode.h"

#include <cstdint>
#include <vector>

namespace kv::search {

// The keyword scan with its work kept between searches: every item's search
// text, built once for the mode, and for every word the items whose text
// holds it. A search first narrows the candidates with those per-word item
// sets (exactly, for words, word sets, and/or/not of them; a phrase narrows
// to the items holding all of its words) and then lets the tree's `matches`
// decide each remaining candidate on its stored text, so the items found are
// those of scanCatalog.
//
// Built from the tables installed at construction; about 2 bytes per text
// value and 2 per (word, item) pair.
class KeywordIndex {
public:
    explicit KeywordIndex(SearchMode mode);

    // Sets the matching items in `result` (sized to the item count) and
    // returns their number.
    uint32_t search(const QueryNode& tree, common::ItemSet& result) const;

    uint32_t itemCount() const { return m_items; }
    size_t textValues() const { return m_text.size(); }
    size_t postings() const { return m_postItems.size(); }

private:
    using Bits = std::vector<uint64_t>;
    struct Candidates {
        Bits bits;
        bool exact = true;
    };

    Candidates narrow(const QueryNode& node) const;
    void addPostings(uint32_t word, Bits& bits) const;
    Bits allItems() const;

    uint32_t m_items = 0;
    size_t m_bitWords = 0;
    std::vector<uint16_t> m_text;      // all texts, one after the other
    std::vector<uint32_t> m_textStart; // item i: m_text[start[i] .. start[i+1])
    std::vector<uint32_t> m_postStart; // word w: m_postItems[start[w] .. start[w+1])
    std::vector<uint16_t> m_postItems; // ascending items per word
};

} // namespace kv::search
