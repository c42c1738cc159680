#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kv::common {

// A set of indexes 0..size-1 held as a bit array: bit i lives in word i / 64.
// Bits at or beyond the size are kept clear, so counts and unions never see
// stray members. The one bit set of the program: search results, the
// on-order set, list selections, the words of a pattern and the keyword
// scan's item sets. The per-index operations are inline because the scan
// calls them once per item.
class ItemSet {
public:
    using Word = uint64_t;
    static constexpr uint32_t kWordBits = 64;

    ItemSet() = default;
    explicit ItemSet(uint32_t size) : m_size(size), m_words(wordCount(size), 0) {}

    uint32_t size() const { return m_size; }
    std::span<const Word> words() const { return m_words; }

    bool contains(uint32_t index) const {
        return index < m_size && (m_words[index / kWordBits] >> (index % kWordBits) & 1u) != 0;
    }
    // Indexes at or beyond the size are ignored.
    void insert(uint32_t index) {
        if (index < m_size)
            m_words[index / kWordBits] |= Word{1} << (index % kWordBits);
    }
    // insert(index) when `member`, without a branch on it: the keyword scan
    // sets the bit of every item it reads.
    void insertIf(uint32_t index, bool member) {
        if (index < m_size)
            m_words[index / kWordBits] |= Word{member} << (index % kWordBits);
    }
    void erase(uint32_t index) {
        if (index < m_size)
            m_words[index / kWordBits] &= ~(Word{1} << (index % kWordBits));
    }

    uint32_t count() const;
    // The smallest member >= from, or nothing.
    std::optional<uint32_t> nextMember(uint32_t from) const;
    bool empty() const;
    // Calls fn(index) for each member in ascending order. fn may erase
    // members, the current one included.
    template <typename F> void forEach(F&& fn) const {
        for (size_t w = 0; w < m_words.size(); ++w)
            for (Word bits = m_words[w]; bits != 0; bits &= bits - 1)
                fn(static_cast<uint32_t>(w * kWordBits) +
                   static_cast<uint32_t>(std::countr_zero(bits)));
    }

    // Keeps the members for which keep(index) holds, asked in ascending
    // order; each word is stored once, after its members are asked.
    template <typename F> void keepIf(F&& keep) {
        for (size_t w = 0; w < m_words.size(); ++w) {
            Word kept = m_words[w];
            for (Word bits = kept; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                if (!keep(static_cast<uint32_t>(w * kWordBits) + static_cast<uint32_t>(bit)))
                    kept &= ~(Word{1} << bit);
            }
            m_words[w] = kept;
        }
    }

    // Both operands must have the same size; a mismatched other is ignored
    // beyond the shorter of the two.
    void intersectWith(const ItemSet& other);
    void uniteWith(const ItemSet& other);
    // Every index below the size that was not a member becomes one, and the
    // other way round.
    void complement();
    // Adds the members of a bit array in 32-bit words (bit i in word i / 32,
    // the layout of the kept search data); bits at or beyond the size are
    // ignored. Returns how many of its bits lie below the size, members
    // already in counted too.
    uint32_t uniteWithBits(std::span<const uint32_t> bits);

    // Inclusive ranges; parts beyond the size are ignored.
    void setRange(uint32_t first, uint32_t last);
    void clearRange(uint32_t first, uint32_t last);
    void clearAll();

    // Keeps the members below both sizes.
    void resize(uint32_t size);

    bool operator==(const ItemSet& other) const = default;

private:
    static size_t wordCount(uint32_t bits) { return (size_t{bits} + kWordBits - 1) / kWordBits; }
    void clearTail();
    void applyRange(uint32_t first, uint32_t last, bool value);

    uint32_t m_size = 0;
    std::vector<Word> m_words;
};

} // namespace kv::common
