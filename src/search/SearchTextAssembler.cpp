/*
 * Builds, for one item at a time, the list of word numbers that a keyword search reads.
 * Construction goes through the index once and stores the entries' words in one shared array, with
 * a linked chain of entries for each item. Assembling reads the description afresh from the item's
 * record and then follows the chain. Without index entries the chains stay empty, so assembling
 * has to return before it touches them.
 */
#include "search/SearchTextAssembler.h"

#include "itemdb/IndexTables.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableHeader.h"
#include "itemdb/WordBank.h"

namespace kv::search {

SearchTextAssembler::SearchTextAssembler(SearchMode mode) : m_mode(mode) {
    const auto& header = itemdb::tableHeader();
    m_items = header.itemCount;
    if (mode != SearchMode::WithIndexEntries)
        return;
    m_head.assign(m_items, -1);
    const uint32_t entries = header.indexEntryCount;
    m_nodes.reserve(entries);
    // The latest heading seen so far, which makes the order of the index matter; sub-entries ahead
    // of the first heading keep -1.
    int32_t heading = -1;
    uint16_t words[kMaxSearchText];
    for (uint32_t k = 0; k < entries; ++k) {
        EntryNode node;
        // An offset and not a pointer, because m_words may reallocate as it grows.
        node.first = static_cast<uint32_t>(m_words.size());
        auto entry = itemdb::indexEntry(k);
        if (entry) {
            int n = itemdb::extractWords(
                entry->text.data(), entry->text.data() + entry->text.size(), words, kMaxSearchText);
            m_words.insert(m_words.end(), words, words + n);
            node.count = static_cast<uint32_t>(n);
        }
        // Each entry adds one node, even an unreadable one with no words, so node numbers equal
        // entry numbers.
        const int32_t self = static_cast<int32_t>(m_nodes.size());
        if (entry && entry->heading) {
            heading = self;
        } else {
            node.heading = heading;
        }
        m_nodes.push_back(node);
        itemdb::forEachRunItem(itemdb::indexItemList(k), [&](itemdb::ItemIndex item) {
            if (item >= m_items)
                return;
            // Puts the new cell at the head of the item's chain: if entries 4 and 9 list an item,
            // its chain runs 9, 4, -1.
            m_next.push_back(m_head[item]);
            m_cellNode.push_back(self);
            m_head[item] = static_cast<int32_t>(m_next.size() - 1);
        });
    }
}

int SearchTextAssembler::assemble(itemdb::ItemIndex item, uint16_t* out) const {
    if (item >= m_items)
        return 0;
    itemdb::ItemRecord record;
    auto bytes = itemdb::itemRecordBytes(item);
    auto parts = itemdb::parseItemRecord(bytes, record, false);
    int length = 0;
    // A record that does not parse adds no description words, but the item's index entries are
    // still appended below.
    if (parts.ok)
        length = itemdb::extractWords(bytes.data() + parts.descriptionOffset,
                                      bytes.data() + bytes.size(), out, kMaxSearchText);
    if (m_mode != SearchMode::WithIndexEntries)
        return length;

    auto append = [&](const EntryNode& node) {
        // Leaves room for the separator as well: an entry of 3 words adds 4 values and brings the
        // length to kMaxSearchText - 1 at most.
        if (length >= kMaxSearchText - 1 - static_cast<int>(node.count))
            return false;
        out[length++] = kTextSeparator;
        for (uint32_t i = 0; i < node.count; ++i)
            out[length++] = m_words[node.first + i];
        return true;
    };
    for (int32_t cell = m_head[item]; cell >= 0 && length < kMaxSearchText - 2;
         cell = m_next[static_cast<size_t>(cell)]) {
        const EntryNode& node = m_nodes[static_cast<size_t>(m_cellNode[static_cast<size_t>(cell)])];
        // An entry that does not fit is skipped with its heading, but the walk goes on, as a
        // shorter one may still fit.
        if (!append(node))
            continue;
        // The result is ignored: a heading without room is left out while its sub-entry's words
        // stay.
        if (node.heading >= 0)
            append(m_nodes[static_cast<size_t>(node.heading)]);
    }
    return length;
}

} // namespace kv::search
