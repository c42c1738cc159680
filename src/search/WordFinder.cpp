#include "search/WordFinder.h"

#include <algorithm>

namespace kv::search {

WordFinder::WordFinder() : WordFinder(keptSearchData()) {}

WordFinder::WordFinder(std::shared_ptr<const KeptSearchData> data) : m_data(std::move(data)) {}

std::pair<size_t, size_t> WordFinder::prefixRange(std::string_view prefix) const {
    const size_t n = m_data->sortedCount();
    size_t lo = 0, hi = n;
    // First spelling not less than the prefix.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (m_data->spelling(mid) < prefix)
            lo = mid + 1;
        else
            hi = mid;
    }
    const size_t first = lo;
    hi = n;
    // First spelling past the prefix's run.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (m_data->spelling(mid).substr(0, prefix.size()) == prefix)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {first, lo};
}

WordFinder::Candidates WordFinder::candidates(std::string_view pattern) const {
    const size_t wild = std::min(pattern.find_first_of("*?"), pattern.size());
    Candidates best;
    auto [first, last] = prefixRange(pattern.substr(0, wild));
    best.first = first;
    best.last = last;
    // "PREFIX*" and a plain word are answered by the prefix range itself.
    best.exact = wild == pattern.size() ? false
                                        : pattern.substr(wild) == "*" && wild > 0;
    // Each letter run after the first wildcard: its own list when it has up
    // to three letters, else the shortest list of its three-letter runs.
    for (size_t i = wild; i < pattern.size();) {
        if (pattern[i] == '*' || pattern[i] == '?') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < pattern.size() && pattern[j] != '*' && pattern[j] != '?')
            ++j;
        const std::string_view run = pattern.substr(i, j - i);
        std::span<const uint16_t> shortest;
        bool found = false;
        for (size_t k = 0; k + std::min<size_t>(run.size(), 3) <= run.size(); ++k) {
            auto places = m_data->withLetters(run.substr(k, std::min<size_t>(run.size(), 3)));
            if (!found || places.size() < shortest.size())
                shortest = places;
            found = true;
        }
        if (found && shortest.size() < best.size()) {
            best = {};
            best.places = shortest;
            // "*RUN*" with a run of up to three letters: the list is the answer.
            best.exact = run.size() <= 3 && i == 1 && j + 1 == pattern.size() &&
                         pattern[0] == '*' && pattern[j] == '*';
            if (shortest.empty()) {
                best.first = best.last = 0; // no word holds the run
                return best;
            }
        }
        i = j;
    }
    return best;
}

} // namespace kv::search
