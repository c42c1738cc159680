#include "search/WordFinder.h"

#include "common/AsciiCase.h"
#include "itemdb/TableHeader.h"
#include "search/WordBankView.h"

#include <algorithm>
#include <numeric>

namespace kv::search {


WordFinder::WordFinder() {
    const auto& header = itemdb::tableHeader();
    // Word indexes are 16-bit and 0xFFFF is the text separator.
    const uint32_t n = std::min<uint32_t>(uint32_t(header.wordGroup1) + header.wordGroup2, 0xFFFF);
    WordBankView bank;
    std::vector<std::string> spellings(n);
    for (uint32_t i = 0; i < n; ++i) {
        std::string_view w = bank.word(i);
        spellings[i].resize(w.size());
        std::transform(w.begin(), w.end(), spellings[i].begin(), common::asciiUpper);
    }
    std::vector<uint16_t> order(n);
    std::iota(order.begin(), order.end(), uint16_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](uint16_t a, uint16_t b) { return spellings[a] < spellings[b]; });
    m_order = std::move(order);
    m_start.reserve(n + 1);
    for (uint16_t i : m_order) {
        m_start.push_back(static_cast<uint32_t>(m_pool.size()));
        m_pool += spellings[i];
    }
    m_start.push_back(static_cast<uint32_t>(m_pool.size()));
}

std::pair<size_t, size_t> WordFinder::prefixRange(std::string_view prefix) const {
    size_t lo = 0, hi = m_order.size();
    // First spelling not less than the prefix.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (spelling(mid) < prefix)
            lo = mid + 1;
        else
            hi = mid;
    }
    const size_t first = lo;
    hi = m_order.size();
    // First spelling past the prefix's run.
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (spelling(mid).substr(0, prefix.size()) == prefix)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {first, lo};
}

} // namespace kv::search
