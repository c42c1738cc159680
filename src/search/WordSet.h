#pragma once

#include <cstdint>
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
    const std::vector<uint32_t>& bits() const { return m_bits; }

private:
    uint32_t m_size = 0;
    std::vector<uint32_t> m_bits;
};

} // namespace kv::search
