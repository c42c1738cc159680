#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv::common {

// Bounded big-endian reader over bytes it does not own.
//
// Every read checks what is left. A read that would pass the end reads
// nothing, returns zero (or an empty value), and sets a sticky failure flag,
// so a parser can read a whole record and check ok() once at the end. The
// reader never touches memory outside the span it was given.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    ByteReader(const uint8_t* data, size_t size) : m_bytes(data, size) {}

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    size_t position() const { return m_pos; }
    size_t size() const { return m_bytes.size(); }
    size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::span<const uint8_t> bytes() const { return m_bytes; }

    // Moves to an absolute position; a position past the end fails.
    bool seek(size_t pos);
    bool skip(size_t count);

    uint8_t u8();
    uint16_t u16();
    uint32_t u24();
    uint32_t u32();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    // Unsigned value of width 1 to 4 bytes, most significant first.
    uint32_t uN(int width);

    // The next count bytes in place; an empty span (and failure) when fewer are left.
    std::span<const uint8_t> take(size_t count);
    // The next count bytes as text.
    std::string text(size_t count);
    // A zero-terminated text starting here (the zero is consumed); fails when
    // no zero byte is found before the end.
    std::string cString();
    // A 32-bit length and that many bytes; nothing for length 0 (no text)
    // and, with failure, for a length that runs past the end.
    std::optional<std::string> sizedText();

    // Marks the input as damaged from the caller's own checks (a count that
    // cannot be right, say).
    void fail() { m_failed = true; }

private:
    bool need(size_t count);

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_failed = false;
};

// Unchecked big-endian loads for readers that have already checked the bounds.
inline uint16_t loadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t loadU24(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}
inline uint32_t loadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

} // namespace kv::common
