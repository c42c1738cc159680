/*
 * Appends numbers and text to one growing buffer, most significant byte first whatever the byte
 * order of the machine. New data goes to the end; only patchU32 goes back, to fill in four bytes
 * that have already been written.
 */
#include "common/ByteWriter.h"

namespace kv::common {

void ByteWriter::u16(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    m_bytes.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::u24(uint32_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v >> 16));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    m_bytes.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::u32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        m_bytes.push_back(static_cast<uint8_t>(v >> shift));
}

// Bytes of v above the width are dropped: 0x12345 with width 2 writes 23 45.
void ByteWriter::uN(uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i)
        m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::bytes(std::span<const uint8_t> data) {
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
}

void ByteWriter::text(std::string_view s) { m_bytes.insert(m_bytes.end(), s.begin(), s.end()); }

void ByteWriter::cString(std::string_view s) {
    text(s);
    m_bytes.push_back(0);
}

// An empty string and no text both come out as four zero bytes, so a reader cannot tell them
// apart.
void ByteWriter::sizedText(const std::optional<std::string>& s) {
    u32(s ? static_cast<uint32_t>(s->size()) : 0u);
    if (s)
        text(*s);
}

// The four bytes must exist already: at() throws std::out_of_range instead of growing the buffer.
void ByteWriter::patchU32(size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        m_bytes.at(pos + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

} // namespace kv::common
