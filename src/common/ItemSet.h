#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kv::common {

// A set of indexes 0..size-1 held as a bit array: bit i lives in word i / 32.
// Bits at or beyond the size are kept clear, so counts and unions never see
// stray members. Used for search results, the on-order set and list selections.
class ItemSet {
public:
    ItemSet() = default;
    explicit ItemSet(uint32_t size);

    uint32_t size() const { return m_size; }
    const std::vector<uint32_t>& words() const { return m_words; }

    bool contains(uint32_t index) const;
    void insert(uint32_t index);
    void erase(uint32_t index);

    uint32_t count() const;
    // The smallest member >= from, or nothing.
    std::optional<uint32_t> nextMember(uint32_t from) const;
    bool empty() const;

    // Both operands must have the same size; a mismatched other is ignored
    // beyond the shorter of the two.
    void intersectWith(const ItemSet& other);
    void uniteWith(const ItemSet& other);
    // Adds the members of a bit array in 64-bit words (bit i in word i / 64);
    // bits at or beyond the size are ignored.
    void uniteWithBits(std::span<const uint64_t> bits);

    // Inclusive ranges; parts beyond the size are ignored.
    void setRange(uint32_t first, uint32_t last);
    void clearRange(uint32_t first, uint32_t last);
    void clearAll();

    // Keeps the members below both sizes.
    void resize(uint32_t size);

    bool operator==(const ItemSet& other) const = default;

private:
    void clearTail();
    void applyRange(uint32_t first, uint32_t last, bool value);

    uint32_t m_size = 0;
    std::vector<uint32_t> m_words;
};

} // namespace kv::common
