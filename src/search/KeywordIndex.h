#pragma once

#include "common/ItemSet.h"
#include "search/KeptSearchData.h"
#include "search/QueryNode.h"
#include "search/SearchMode.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv::search {

// The keyword scan over the kept work of the catalog (KeptSearchData):
// every item's search text and, for every word, the items whose text holds
// it. Every node is answered with its exact items, so the items found are
// those of scanCatalog:
//  - a word from its item list; a word set (a wildcard, similar words) and
//    an "or" of words and word sets from the union of their lists, or, when
//    those lists together are long next to the texts, by reading every text
//    until one of its values is in the set;
//  - a phrase from the items of its rarest word (or every item, when even
//    that is common), each text then read for the words side by side;
//  - "and", "or" and "not" from their operands' items ("not X" as all items
//    but those of X).
class KeywordIndex {
public:
    // Over the kept work of the installed tables.
    explicit KeywordIndex(SearchMode mode);
    KeywordIndex(SearchMode mode, std::shared_ptr<const KeptSearchData> data);

    // Sets the matching items in `result` (sized to the item count) and
    // returns their number.
    uint32_t search(const QueryNode& tree, common::ItemSet& result) const;

    uint32_t itemCount() const { return m_items; }
    size_t textValues() const { return m_data->textValues(m_mode); }
    size_t postings() const { return m_data->postings(m_mode); }

private:
    common::ItemSet narrow(const QueryNode& node) const;
    common::ItemSet wordItems(uint32_t word) const;
    common::ItemSet wordSetItems(const WordSet& words) const;
    common::ItemSet phraseItems(const PhraseNode& phrase) const;
    // Clears the bits of the items whose text `keep(first, end)` refuses.
    template <typename Keep> void keepItems(common::ItemSet& bits, Keep&& keep) const;
    // Clears the bits of the items whose text lacks the phrase, with a mask
    // for each value below the limit (none matches past it).
    template <typename Mask>
    void keepPhrases(const PhraseNode& phrase, Mask* mask, uint32_t limit,
                     common::ItemSet& bits) const;
    // Whether the item lists of a word or word set hold at most `cap`
    // entries together.
    bool listsAtMost(const QueryNode& word, size_t cap) const;
    common::ItemSet allItems() const;
    common::ItemSet none() const { return common::ItemSet(m_items); }
    void addItems(uint32_t word, common::ItemSet& bits) const;

    SearchMode m_mode;
    std::shared_ptr<const KeptSearchData> m_data;
    uint32_t m_items = 0;
};

} // namespace kv::search
