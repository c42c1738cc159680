/*
 * Moves a position through a span of bytes and takes numbers, spans and strings from it. A read
 * that asks for more than is left takes nothing and sets a failure flag. No function here clears
 * that flag, so later reads give zeros or empty values and a caller can check once after a whole
 * series.
 */
#include "common/ByteReader.h"

#include <cstring>

namespace kv::common {

bool ByteReader::need(size_t count) {
    if (m_failed || count > remaining()) {
        m_failed = true;
        return false;
    }
    return true;
}

bool ByteReader::seek(size_t pos) {
    // The end itself is a valid position; only reading there fails.
    if (pos > m_bytes.size()) {
        m_failed = true;
        return false;
    }
    m_pos = pos;
    return !m_failed;
}

bool ByteReader::skip(size_t count) {
    if (!need(count))
        return false;
    m_pos += count;
    return true;
}

uint8_t ByteReader::u8() {
    if (!need(1))
        return 0;
    return m_bytes[m_pos++];
}

uint16_t ByteReader::u16() {
    if (!need(2))
        return 0;
    uint16_t v = loadU16(m_bytes.data() + m_pos);
    m_pos += 2;
    return v;
}

uint32_t ByteReader::u24() {
    if (!need(3))
        return 0;
    uint32_t v = loadU24(m_bytes.data() + m_pos);
    m_pos += 3;
    return v;
}

uint32_t ByteReader::u32() {
    if (!need(4))
        return 0;
    uint32_t v = loadU32(m_bytes.data() + m_pos);
    m_pos += 4;
    return v;
}

uint32_t ByteReader::uN(int width) {
    if (width < 1 || width > 4) {
        m_failed = true;
        return 0;
    }
    if (!need(static_cast<size_t>(width)))
        return 0;
    uint32_t v = 0;
    // The first byte is the most significant: 0x12, 0x34 with width 2 give 0x1234.
    for (int i = 0; i < width; ++i)
        v = v << 8 | m_bytes[m_pos++];
    return v;
}

std::span<const uint8_t> ByteReader::take(size_t count) {
    if (!need(count))
        return {};
    auto out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return out;
}

std::string ByteReader::text(size_t count) {
    auto span = take(count);
    return std::string(reinterpret_cast<const char*>(span.data()), span.size());
}

std::string ByteReader::cString() {
    if (m_failed)
        return {};
    const uint8_t* start = m_bytes.data() + m_pos;
    const void* zero = std::memchr(start, 0, remaining());
    if (zero == nullptr) {
        m_failed = true;
        return {};
    }
    size_t length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - start);
    std::string out(reinterpret_cast<const char*>(start), length);
    // Steps over the closing zero too, which is not part of the text.
    m_pos += length + 1;
    return out;
}

std::optional<std::string> ByteReader::sizedText() {
    const uint32_t length = u32();
    // A length of 0 gives no text without being a failure; a length beyond the remaining bytes
    // sets the flag.
    if (!need(length) || length == 0)
        return std::nullopt;
    return text(length);
}

} // namespace kv::common
