#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace kv::search {

// A set of word-bank indexes below a size N (the searchable word count of
// one query), in 32-bit words: bit i of word i / 32 stands for index i.
class WordSet {
public:
    WordSet() = default;
    explicit WordSet(uint32_t size) : m_size(size), m_bits((size + 31) / 32, 0) {}

    uint32_t size() const { return m_size; }
    // Indexes at or beyond the size are ignored.
    void insert(uint32_t index) {
        if (index < m_size)
            m_bits[index / 32] |= 1u << (index % 32);
    }
    bool contains(uint32_t index) const {
        return index < m_size && (m_bits[index / 32] >> (index % 32) & 1u) != 0;
    }
    uint32_t count() const;
    // Adds the other's members below this set's size.
    void uniteWith(const WordSet& other) { unite(other.m_bits); }
    // The same for bits laid out as here (bit i of element i / 32); returns
    // how many of them lie below the size, counting members already in.
    uint32_t uniteWith(std::span<const uint32_t> bits) {
        const size_t n = unite(bits);
        uint32_t added = 0;
        for (size_t i = 0; i < n; ++i)
            added += static_cast<uint32_t>(std::popcount(bits[i] & tailMask(i)));
        return added;
    }
    const std::vector<uint32_t>& bits() const { return m_bits; }

private:
    uint32_t tailMask(size_t i) const {
        return i + 1 == m_bits.size() && m_size % 32 != 0 ? (1u << (m_size % 32)) - 1 : ~0u;
    }
    size_t unite(std::span<const uint32_t> bits) {
        const size_t n = std::min(m_bits.size(), bits.size());
        for (size_t i = 0; i < n; ++i)
            m_bits[i] |= bits[i] & tailMask(i);
        return n;
    }

    uint32_t m_size = 0;
    std::vector<uint32_t> m_bits;
};

} // namespace kv::search
