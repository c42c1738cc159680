/*
 * Implements the shared helpers of the catalog format: the position-dependent XOR, the name hash,
 * the trailer reader and the conversion of picture captions to and from text.
 */
#include "catalog/CatalogFormat.h"

#include "catalog/CatalogStream.h"

#include <bit>
#include <charconv>

namespace kv::catalog {

static_assert(kKey1.size() == 256 && kKey2.size() == 255);

// Data may be handled in pieces if each call gets the file position of its first byte. A start of
// 300 begins at index 44 of the first key and 45 of the second.
void scrambleBytes(std::span<uint8_t> bytes, uint64_t start) {
    // Walk both phases instead of dividing per byte: large pictures pass here.
    size_t k1 = static_cast<size_t>(start % kKey1Size);
    size_t k2 = static_cast<size_t>(start % kKey2Size);
    for (uint8_t& b : bytes) {
        b = static_cast<uint8_t>(b ^ kKey1[k1] ^ kKey2[k2]);
        if (++k1 == kKey1Size)
            k1 = 0;
        if (++k2 == kKey2Size)
            k2 = 0;
    }
}

// Bytes from 0x80 up count as negative: 0xE9 adds -23, modulo 2^32. Treating them as unsigned
// would look in the wrong bucket.
uint32_t targetNameHash(std::string_view name) {
    uint32_t h = 0;
    for (char c : name)
        h = std::rotl(h, 13) +
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
}

std::optional<CatalogTrailer> readTrailer(CatalogStream& stream) {
    if (stream.size() < kTrailerSize)
        return std::nullopt;
    stream.seek(stream.size() - kTrailerSize);
    // A failure left from earlier reads would otherwise make the ok() test below reject a good
    // trailer.
    stream.clearFailure();
    CatalogTrailer t;
    t.stamp = stream.i32();
    t.reserved = stream.i32();
    t.targetIndex = stream.i32();
    t.itemEntryIndex = stream.i32();
    t.pictureIndex = stream.i32();
    t.root = stream.i32();
    if (!stream.ok())
        return std::nullopt;
    return t;
}

namespace {

// Decimal digits (at least one) up to the next blank, as a 16-bit value.
std::optional<uint16_t> captionNumber(std::string_view& rest) {
    // A missing blank or an empty number fails, and rest moves past the blank only on success.
    size_t blank = rest.find(' ');
    if (blank == 0 || blank == std::string_view::npos)
        return std::nullopt;
    std::string_view digits = rest.substr(0, blank);
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // 65535 passes and 65536 does not; numbers too large for 32 bits already fail in from_chars.
    if (ec != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF)
        return std::nullopt;
    rest.remove_prefix(blank + 1);
    return static_cast<uint16_t>(value);
}

} // namespace

// "~12 40 Pump" gives x 12, y 40 and the text "Pump", which may itself contain blanks or be empty.
std::optional<CaptionComment> parseCaptionComment(std::string_view comment) {
    if (comment.empty() || comment[0] != kCaptionMark)
        return std::nullopt;
    std::string_view rest = comment.substr(1);
    auto x = captionNumber(rest);
    if (!x)
        return std::nullopt;
    auto y = captionNumber(rest);
    if (!y)
        return std::nullopt;
    return CaptionComment{*x, *y, std::string(rest)};
}

std::string formatCaptionComment(const CaptionComment& caption) {
    return std::string(1, kCaptionMark) + std::to_string(caption.x) + ' ' +
           std::to_string(caption.y) + ' ' + caption.text;
}

} // namespace kv::catalog
