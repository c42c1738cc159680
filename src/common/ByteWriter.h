#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::common {

// Big-endian writer that appends to a growing byte buffer it owns.
class ByteWriter {
public:
    void u8(uint8_t v) { m_bytes.push_back(v); }
    void u16(uint16_t v);
    void u24(uint32_t v);
    void u32(uint32_t v);
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Unsigned value in width 1 to 4 bytes, most significant first.
    void uN(uint32_t v, int width);
    void bytes(std::span<const uint8_t> data);
    void text(std::string_view s);
    // The text followed by a zero byte.
    void cString(std::string_view s);
    // A 32-bit length and the bytes; no text is written as length 0.
    void sizedText(const std::optional<std::string>& s);
    void zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }

    // Overwrites bytes already written (for counts and offsets known later).
    void patchU32(size_t pos, uint32_t v);

    // Room for `total` bytes in all, so a writer that knows its size grows once.
    void reserve(size_t total) { m_bytes.reserve(total); }
    size_t size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& data() const { return m_bytes; }
    std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
    void append(const void* data, size_t size);

    std::vector<uint8_t> m_bytes;
};

} // namespace kv::common
