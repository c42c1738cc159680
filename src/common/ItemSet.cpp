#include "common/ItemSet.h"

#include <algorithm>

namespace kv::common {

namespace {

// std::popcount is a library call on the baseline x86-64 target.
inline uint32_t bitCount(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<uint32_t>((x * 0x0101010101010101ull) >> 56);
}

} // namespace

uint32_t ItemSet::count() const {
    uint32_t n = 0;
    for (Word w : m_words)
        n += bitCount(w);
    return n;
}

bool ItemSet::empty() const {
    return std::all_of(m_words.begin(), m_words.end(), [](Word w) { return w == 0; });
}

std::optional<uint32_t> ItemSet::nextMember(uint32_t from) const {
    if (from >= m_size)
        return std::nullopt;
    size_t w = from / kWordBits;
    Word bits = m_words[w] & (~Word{0} << (from % kWordBits));
    while (true) {
        if (bits != 0) {
            const uint32_t index = static_cast<uint32_t>(w * kWordBits) +
                                   static_cast<uint32_t>(std::countr_zero(bits));
            return index < m_size ? std::optional<uint32_t>(index) : std::nullopt;
        }
        if (++w >= m_words.size())
            return std::nullopt;
        bits = m_words[w];
    }
}

void ItemSet::intersectWith(const ItemSet& other) {
    const size_t n = std::min(m_words.size(), other.m_words.size());
    for (size_t i = 0; i < n; ++i)
        m_words[i] &= other.m_words[i];
    for (size_t i = n; i < m_words.size(); ++i)
        m_words[i] = 0;
}

void ItemSet::uniteWith(const ItemSet& other) {
    const size_t n = std::min(m_words.size(), other.m_words.size());
    for (size_t i = 0; i < n; ++i)
        m_words[i] |= other.m_words[i];
    clearTail();
}

void ItemSet::complement() {
    for (Word& w : m_words)
        w = ~w;
    clearTail();
}

uint32_t ItemSet::uniteWithBits(std::span<const uint32_t> bits) {
    const size_t n = std::min(bits.size(), (size_t{m_size} + 31) / 32);
    uint32_t below = 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t b = bits[i];
        if (i + 1 == n && i * 32 + 32 > m_size)
            b &= (uint32_t{1} << (m_size % 32)) - 1;
        below += bitCount(b);
        m_words[i / 2] |= Word{b} << (i % 2 * 32);
    }
    return below;
}

void ItemSet::setRange(uint32_t first, uint32_t last) {
    applyRange(first, last, true);
}

void ItemSet::clearRange(uint32_t first, uint32_t last) {
    applyRange(first, last, false);
}

void ItemSet::applyRange(uint32_t first, uint32_t last, bool value) {
    if (m_size == 0 || first > last || first >= m_size)
        return;
    last = std::min(last, m_size - 1);
    for (uint32_t w = first / kWordBits; w <= last / kWordBits; ++w) {
        const uint32_t lo = (w == first / kWordBits) ? first % kWordBits : 0;
        const uint32_t hi = (w == last / kWordBits) ? last % kWordBits : kWordBits - 1;
        const Word mask =
            (hi == kWordBits - 1 ? ~Word{0} : ((Word{1} << (hi + 1)) - 1)) & (~Word{0} << lo);
        if (value)
            m_words[w] |= mask;
        else
            m_words[w] &= ~mask;
    }
}

void ItemSet::clearAll() {
    std::fill(m_words.begin(), m_words.end(), Word{0});
}

void ItemSet::resize(uint32_t size) {
    m_size = size;
    m_words.resize(wordCount(size), 0);
    // After shrinking within a word, old members above the new size would otherwise come back when
    // the set grows again.
    clearTail();
}

void ItemSet::clearTail() {
    if (m_size % kWordBits != 0 && !m_words.empty())
        m_words.back() &= (Word{1} << (m_size % kWordBits)) - 1;
}

} // namespace kv::common
