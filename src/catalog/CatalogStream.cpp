/*
 * Reads big-endian numbers, strings and blocks from scrambled bytes, undoing the scrambling by
 * each byte's absolute position. The multi-byte reads all go through block(), which copies,
 * unscrambles and advances; byte() does the same for one byte. Both rely on m_pos never exceeding
 * the data size, which seek() and the reads keep true.
 */
#include "catalog/CatalogStream.h"

#include "catalog/CatalogFormat.h"
#include "common/MappedFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableIds.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

namespace kv::catalog {

// Owns whatever the data span points into. Copies of a stream share it, so the bytes live until
// the last copy goes.
struct CatalogStream::Holder {
    std::variant<std::monostate, common::MappedFile, std::unique_ptr<itemdb::TableHold>,
                 std::vector<uint8_t>>
        source;
};

namespace {

// Positions are int32 in the files, so nothing beyond that is addressable.
std::span<const uint8_t> addressable(std::span<const uint8_t> bytes) {
    constexpr size_t limit = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    return bytes.size() > limit ? bytes.first(limit) : bytes;
}

} // namespace

CatalogStream::CatalogStream() = default;

CatalogStream::CatalogStream(std::shared_ptr<const Holder> holder, std::span<const uint8_t> data)
    : m_holder(std::move(holder)), m_data(addressable(data)) {}

std::optional<CatalogStream> CatalogStream::openFile(const std::string& path) {
    auto file = common::MappedFile::open(path);
    if (!file)
        return std::nullopt;
    auto holder = std::make_shared<Holder>();
    holder->source = std::move(*file);
    // Taken after the move, from the object in its final place, so the span belongs to the file
    // the holder keeps.
    auto bytes = std::get<common::MappedFile>(holder->source).bytes();
    return CatalogStream(std::move(holder), bytes);
}

CatalogStream CatalogStream::builtInTable() {
    auto holder = std::make_shared<Holder>();
    auto hold = std::make_unique<itemdb::TableHold>(itemdb::table::BuiltInCatalog);
    // The hold sits behind a unique_ptr, so moving that pointer into the holder leaves the hold
    // itself, and this span, where they were.
    auto bytes = hold->bytes();
    holder->source = std::move(hold);
    return CatalogStream(std::move(holder), bytes);
}

CatalogStream CatalogStream::fromBytes(std::span<const uint8_t> stored) {
    return CatalogStream(nullptr, stored);
}

CatalogStream CatalogStream::fromOwnedBytes(std::vector<uint8_t> stored) {
    auto holder = std::make_shared<Holder>();
    holder->source = std::move(stored);
    std::span<const uint8_t> bytes = std::get<std::vector<uint8_t>>(holder->source);
    return CatalogStream(std::move(holder), bytes);
}

bool CatalogStream::seek(int64_t position) {
    if (position < 0 || position > static_cast<int64_t>(m_data.size())) {
        // Standing at the end makes later reads come up short too, instead of returning bytes from
        // the old position.
        m_pos = size();
        m_failed = true;
        return false;
    }
    m_pos = static_cast<uint32_t>(position);
    return true;
}

bool CatalogStream::need(size_t count) {
    // Compared by subtraction, which cannot wrap because m_pos is at most the size; m_pos + count
    // could overflow.
    if (count <= m_data.size() - m_pos)
        return true;
    m_failed = true;
    return false;
}

uint8_t CatalogStream::byte() {
    if (!need(1))
        return 0;
    uint8_t v = m_data[m_pos] ^ keyByteAt(m_pos);
    ++m_pos;
    return v;
}

uint16_t CatalogStream::u16() {
    uint8_t b[2];
    if (block(b) != 2)
        return 0;
    // High byte first: 0x12 then 0x34 gives 0x1234.
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

uint32_t CatalogStream::u32() {
    uint8_t b[4];
    if (block(b) != 4)
        return 0;
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
           static_cast<uint32_t>(b[2]) << 8 | b[3];
}

int16_t CatalogStream::i16() {
    return static_cast<int16_t>(u16());
}
int32_t CatalogStream::i32() {
    return static_cast<int32_t>(u32());
}

uint16_t CatalogStream::count16() {
    int16_t v = i16();
    return v < 0 ? 0 : static_cast<uint16_t>(v);
}

std::string CatalogStream::string() {
    uint16_t length = u16();
    if (length > kMaxCount) {
        m_failed = true;
        return {};
    }
    std::string text(length, '\0');
    size_t got = block(std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), length));
    // A short read has already moved to the end and set the failure flag in block(); the partial
    // text is dropped.
    if (got != length)
        return {};
    return text;
}

size_t CatalogStream::block(std::span<uint8_t> out) {
    size_t got = std::min(out.size(), m_data.size() - m_pos);
    if (got > 0) {
        std::memcpy(out.data(), m_data.data() + m_pos, got);
        // Must run before m_pos advances, since the key depends on where the first copied byte was
        // stored.
        scrambleBytes(out.first(got), m_pos);
        m_pos += static_cast<uint32_t>(got);
    }
    if (got < out.size()) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), uint8_t{0});
        m_failed = true;
    }
    return got;
}

std::vector<uint8_t> CatalogStream::block(size_t count) {
    std::vector<uint8_t> out(count);
    block(std::span<uint8_t>(out));
    return out;
}

} // namespace kv::catalog
