#pragma once

#include "search/KeptSearchData.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace kv::search {

// The searchable words (groups 1 and 2) of the installed word bank, sorted
// by their ASCII upper-case spelling, so that the words sharing a literal
// prefix are found by binary search instead of a pass over the whole bank,
// and the words holding a letter run inside a pattern ("*METER", "*SCOP*")
// from the lists of the words that contain each run of up to three letters.
// Bound to the tables of the moment; a holder makes a new one when the
// catalog changes.
class WordFinder {
public:
    // Over the kept work of the installed tables (keptSearchData()).
    WordFinder();
    explicit WordFinder(std::shared_ptr<const KeptSearchData> data);

    // Calls fn(index) for every word below `searchable` whose upper-case
    // spelling starts with `upperPrefix` (every word for an empty prefix),
    // each once, in spelling order.
    template <typename F>
    void forEachWithPrefix(std::string_view upperPrefix, uint32_t searchable, F&& fn) const {
        auto [first, last] = prefixRange(upperPrefix);
        for (size_t i = first; i < last; ++i)
            if (m_data->wordAt(i) < searchable)
                fn(m_data->wordAt(i));
    }

    // The places (in spelling order) of a set of words that holds every
    // word an upper-case pattern of letters, "*" and "?" matches: the words
    // with its literal prefix, or those holding one of its letter runs,
    // whichever is fewer. `exact` when every one of them matches.
    struct Candidates {
        std::span<const uint16_t> places; // a list, or else
        size_t first = 0, last = 0;       // a range of places
        bool exact = false;
        size_t size() const { return places.empty() ? last - first : places.size(); }
        template <typename F> void forEach(F&& fn) const {
            if (!places.empty())
                for (uint16_t p : places)
                    fn(size_t(p));
            else
                for (size_t p = first; p < last; ++p)
                    fn(p);
        }
    };
    Candidates candidates(std::string_view upperPattern) const;

    // The words that hold a letter A-Z, as bits by word index.
    std::span<const uint32_t> wordsWithLetter(char letter) const {
        return m_data->wordsWithLetter(letter);
    }

    size_t wordCount() const { return m_data->sortedCount(); }
    uint16_t wordAt(size_t place) const { return m_data->wordAt(place); }

private:
    std::pair<size_t, size_t> prefixRange(std::string_view upperPrefix) const;

    std::shared_ptr<const KeptSearchData> m_data;
};

} // namespace kv::search
