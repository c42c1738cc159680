#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv::catalog {

// A bounded, unscrambling byte stream over one catalog data file or the
// built-in catalog table (layouts and scrambling: CatalogFormat.h).
//
// Sources:
// - a file, mapped read-only for the life of the stream (and of its copies);
//   its size is the file's size when it was opened;
// - embedded table 1023, held acquired from CatalogTables while any copy of
//   the stream lives;
// - bytes in memory (tests, the compiler's own read-back), owned or not.
//
// The stream keeps a position; every byte is unscrambled with the key bytes
// of its own position, so a byte reads the same whether it was reached by a
// seek or by reading on from earlier. Copies share the source but have
// their own position and failure flag.
//
// Failures: a read that would pass the end reads what is there (blocks fill
// the rest with zeros, numbers and strings give 0 or empty) and sets a sticky
// failure flag; a seek outside 0..size fails and leaves the position at the
// end. Nothing ever reads outside the data. ok() tells whether every read
// since the last clearFailure() was complete.
class CatalogStream {
public:
    // An empty stream (size 0): every read fails.
    CatalogStream();

    // Maps the file; nothing when it cannot be opened.
    static std::optional<CatalogStream> openFile(const std::string& path);
    // Embedded table 1023. A missing table is fatal (the table store ends the
    // program), as for every embedded table.
    static CatalogStream builtInTable();
    // Bytes owned by the caller; they must outlive the stream and its copies.
    static CatalogStream fromBytes(std::span<const uint8_t> stored);
    // Bytes the stream keeps.
    static CatalogStream fromOwnedBytes(std::vector<uint8_t> stored);

    uint32_t size() const { return static_cast<uint32_t>(m_data.size()); }
    uint32_t position() const { return m_pos; }
    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    void clearFailure() { m_failed = false; }

    // Moves to an absolute position (0..size). Accepts the int32 positions
    // stored in the files; a negative or too large one fails.
    bool seek(int64_t position);
    bool skip(uint32_t count) { return seek(int64_t{m_pos} + count); }

    uint8_t byte();
    int16_t i16();
    uint16_t u16();
    int32_t i32();
    uint32_t u32();
    // An int16 count; one with the top bit set counts as 0.
    uint16_t count16();
    // A uint16 length L then L bytes. A length above 32767, or fewer bytes
    // than L left, fails and gives an empty text (the stream then stands
    // after what it could read).
    std::string string();
    // Reads out.size() bytes. When fewer are left, the rest of out is zeros
    // and the read fails; returns how many bytes came from the data.
    size_t block(std::span<uint8_t> out);
    std::vector<uint8_t> block(size_t count);

private:
    struct Holder;
    CatalogStream(std::shared_ptr<const Holder> holder, std::span<const uint8_t> data);
    bool need(size_t count);

    std::shared_ptr<const Holder> m_holder; // keeps the file, table or bytes alive
    std::span<const uint8_t> m_data;        // stored (scrambled) bytes
    uint32_t m_pos = 0;
    bool m_failed = false;
};

} // namespace kv::catalog
