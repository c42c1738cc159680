/*
 * Runs a keyword query from text to item set. The parser, helped by the word finder, builds a
 * tree, and the index for the mode scans that tree into the set. Finder and indexes are built on
 * first use from one shared data pointer, so later searches reuse them.
 */
#include "search/KeywordSearcher.h"

#include "itemdb/TableHeader.h"

namespace kv::search {

const std::shared_ptr<const KeptSearchData>& KeywordSearcher::data() {
    if (!m_data)
        m_data = keptSearchData();
    return m_data;
}

const WordFinder& KeywordSearcher::finder() {
    if (!m_finder)
        m_finder = std::make_unique<WordFinder>(data());
    return *m_finder;
}

const KeywordIndex& KeywordSearcher::index(SearchMode mode) {
    // Any mode other than DescriptionsOnly shares slot 1, so a further mode would need a slot of
    // its own.
    auto& slot = m_index[mode == SearchMode::DescriptionsOnly ? 0 : 1];
    if (!slot)
        slot = std::make_unique<KeywordIndex>(mode, data());
    return *slot;
}

KeywordSearcher::Outcome KeywordSearcher::search(std::string_view query, SearchMode mode,
                                                 bool similarWords) {
    Outcome out;
    ParsedQuery parsed = parseQuery(query, mode, similarWords, &finder());
    if (!parsed.tree) {
        out.error = std::move(parsed.error);
        return out;
    }
    out.description = "( " + std::string(query) + " )";
    out.items = common::ItemSet(itemdb::tableHeader().itemCount);
    out.count = index(mode).search(*parsed.tree, out.items);
    return out;
}

} // namespace kv::search
