#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::search {

// The searchable words (groups 1 and 2) of the installed word bank, sorted
// by their ASCII upper-case spelling, so that the words sharing a literal
// prefix are found by binary search instead of a pass over the whole bank.
// Built from the tables of the moment; a holder rebuilds it when the
// catalog changes.
class WordFinder {
public:
    WordFinder();

    // Calls fn(index) for every word below `searchable` whose upper-case
    // spelling starts with `upperPrefix` (every word for an empty prefix),
    // each once, in spelling order.
    template <typename F>
    void forEachWithPrefix(std::string_view upperPrefix, uint32_t searchable, F&& fn) const {
        auto [first, last] = prefixRange(upperPrefix);
        for (size_t i = first; i < last; ++i)
            if (m_order[i] < searchable)
                fn(m_order[i]);
    }

    size_t wordCount() const { return m_order.size(); }

private:
    std::pair<size_t, size_t> prefixRange(std::string_view upperPrefix) const;
    std::string_view spelling(size_t i) const {
        return std::string_view(m_pool).substr(m_start[i], m_start[i + 1] - m_start[i]);
    }

    std::string m_pool;            // upper-case spellings in sorted order
    std::vector<uint32_t> m_start; // where each sorted spelling starts; one extra at the end
    std::vector<uint16_t> m_order; // the word index of each sorted spelling
};

} // namespace kv::search
