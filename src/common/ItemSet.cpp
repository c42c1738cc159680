/*
 * Keeps a set of small integers as bits and does the set operations a word at a time. The words
 * are whole while the size need not be a multiple of 32, so the last word can have spare bits.
 * count, empty and the comparison read whole words and rely on those bits being zero, so an
 * operation that could set them ends with clearTail.
 */
#include "common/ItemSet.h"

#include <algorithm>
#include <bit>

namespace kv::common {

namespace {
// Rounds up: 33 bits need (33 + 31) / 32 = 2 words, 0 bits need none.
uint32_t wordCount(uint32_t bits) { return (bits + 31) / 32; }
} // namespace

ItemSet::ItemSet(uint32_t size) : m_size(size), m_words(wordCount(size), 0) {}

bool ItemSet::contains(uint32_t index) const {
    return index < m_size && (m_words[index / 32] >> (index % 32) & 1u) != 0;
}

void ItemSet::insert(uint32_t index) {
    if (index < m_size)
        m_words[index / 32] |= 1u << (index % 32);
}

void ItemSet::erase(uint32_t index) {
    if (index < m_size)
        m_words[index / 32] &= ~(1u << (index % 32));
}

uint32_t ItemSet::count() const {
    uint32_t n = 0;
    for (uint32_t w : m_words)
        n += static_cast<uint32_t>(std::popcount(w));
    return n;
}

bool ItemSet::empty() const {
    return std::all_of(m_words.begin(), m_words.end(), [](uint32_t w) { return w == 0; });
}

std::optional<uint32_t> ItemSet::nextMember(uint32_t from) const {
    if (from >= m_size)
        return std::nullopt;
    uint32_t w = from / 32;
    // Masks off members below from in its own word: 37 starts in word 1 with the low 5 bits
    // cleared. Later words are taken whole.
    uint32_t bits = m_words[w] & (~0u << (from % 32));
    while (true) {
        if (bits != 0) {
            uint32_t index = w * 32 + static_cast<uint32_t>(std::countr_zero(bits));
            return index < m_size ? std::optional<uint32_t>(index) : std::nullopt;
        }
        if (++w >= m_words.size())
            return std::nullopt;
        bits = m_words[w];
    }
}

void ItemSet::intersectWith(const ItemSet& other) {
    size_t n = std::min(m_words.size(), other.m_words.size());
    for (size_t i = 0; i < n; ++i)
        m_words[i] &= other.m_words[i];
    // Words the other set does not have count as empty, so their members go.
    for (size_t i = n; i < m_words.size(); ++i)
        m_words[i] = 0;
}

void ItemSet::uniteWith(const ItemSet& other) {
    size_t n = std::min(m_words.size(), other.m_words.size());
    for (size_t i = 0; i < n; ++i)
        m_words[i] |= other.m_words[i];
    // A larger other can bring in bits beyond this size through the last shared word.
    clearTail();
}

void ItemSet::uniteWithBits(std::span<const uint64_t> bits) {
    for (size_t i = 0; i < bits.size() && 2 * i < m_words.size(); ++i) {
        // Entry i covers words 2i and 2i + 1, low half first. With an odd number of words the last
        // high half has no place and is skipped.
        m_words[2 * i] |= static_cast<uint32_t>(bits[i]);
        if (2 * i + 1 < m_words.size())
            m_words[2 * i + 1] |= static_cast<uint32_t>(bits[i] >> 32);
    }
    clearTail();
}

void ItemSet::setRange(uint32_t first, uint32_t last) { applyRange(first, last, true); }

void ItemSet::clearRange(uint32_t first, uint32_t last) { applyRange(first, last, false); }

void ItemSet::applyRange(uint32_t first, uint32_t last, bool value) {
    if (m_size == 0 || first > last || first >= m_size)
        return;
    last = std::min(last, m_size - 1);
    for (uint32_t w = first / 32; w <= last / 32; ++w) {
        const uint32_t lo = (w == first / 32) ? first % 32 : 0;
        const uint32_t hi = (w == last / 32) ? last % 32 : 31;
        // A full upper end is a case of its own because shifting a 32-bit value by 32 is
        // undefined. The range 30 to 33 sets bits 30 and 31 of word 0, then bits 0 and 1 of word
        // 1.
        const uint32_t mask = (hi == 31 ? ~0u : ((1u << (hi + 1)) - 1)) & (~0u << lo);
        if (value)
            m_words[w] |= mask;
        else
            m_words[w] &= ~mask;
    }
}

void ItemSet::clearAll() { std::fill(m_words.begin(), m_words.end(), 0u); }

void ItemSet::resize(uint32_t size) {
    m_size = size;
    m_words.resize(wordCount(size), 0);
    // After shrinking within a word, old members above the new size would otherwise come back when
    // the set grows again.
    clearTail();
}

void ItemSet::clearTail() {
    if (m_size % 32 != 0 && !m_words.empty())
        m_words.back() &= (1u << (m_size % 32)) - 1;
}

} // namespace kv::common
