#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kv::itemdb {

// Table 1022, words of similar meaning: records of a key word in ASCII (any
// case) ended by a 0 byte, then uint16 big-endian word indexes, then one
// byte 0xFF. A single 0 byte (an empty key) ends the table. Word indexes
// stay below 0xFF00, so a 0xFF where an index would start is the end mark.
// Listed words may lie in word group 2.
namespace similartable {
inline constexpr int Table = 1022;
inline constexpr uint8_t EndOfWords = 0xFF;
} // namespace similartable

struct SimilarWordRecord {
    std::string_view key;
    std::span<const uint8_t> words; // 2 bytes per word index

    uint32_t wordCount() const { return static_cast<uint32_t>(words.size() / 2); }
    uint16_t wordAt(uint32_t j) const {
        return static_cast<uint16_t>(words[2 * j] << 8 | words[2 * j + 1]);
    }
};

// Walks the records of a 1022 table in order. next() gives nothing at the
// empty key that ends the table, and also when a record passes the end of
// the bytes (failed() then tells).
class SimilarWordsReader {
public:
    explicit SimilarWordsReader(std::span<const uint8_t> table) : m_bytes(table) {}
    // Over the installed table 1022 (which stays loaded for the run).
    SimilarWordsReader();

    std::optional<SimilarWordRecord> next();
    bool failed() const { return m_failed; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace kv::itemdb
