#pragma once

// The one definition of the catalog data files: KVR01TXT.DAT (the catalog
// text database), KVR01IMG.DAT (the picture database) and embedded table
// 1023 (the built-in catalog, same format as the text file). The readers in
// this module and the compiler in tools/catalog-build both use these
// constants and helpers, so the two sides cannot drift apart.
//
// Byte order is big-endian throughout. Every byte of all three files is
// scrambled by its position p (counted from the start of the file or table):
//     stored[p] = value[p] XOR K1[p mod 256] XOR K2[p mod 255]
// Scrambling and unscrambling are the same operation (scrambleBytes).
//
// Primitive encodings (see CatalogStream): int32, int16, uint16; a "string"
// is a uint16 length L (at most 32767) followed by L bytes, no terminator.
// A position is an int32 byte offset from the start of the file; -1 is none.
// An entry is named by the position of its node record (entry position).
//
// KVR01TXT.DAT
// ------------
// Trailer, the last 24 bytes:
//     -24 int32 CatalogStamp        -20 int32 reserved (0, not read)
//     -16 int32 TargetIndex pos     -12 int32 ItemEntryIndex pos
//      -8 int32 PictureIndex pos     -4 int32 root entry position
//
// Node record, at an entry position:
//     int32  parent entry position (-1 for the root)
//     string title                        (so the title is at position + 4)
//     int32  position of the content record
//     uint16 child count: bits 0-14 the number of child references; bit 15
//            set means an int32 reserved value follows
//     [int32 reserved]
//     child references (NodeRef), in display order:
//         string title (same text as the child's own node record)
//         int32  v: v >= 0 is the child's entry position with an all-ones
//                visibility mask; v < 0 means entry position -v followed by
//         [int32 visibility mask]
//     A reader keeps the references whose mask shares a bit with all ones,
//     so a mask of 0 hides the child.
//
// Entry content record:
//     int32  head h: h < -1 means an extension block at position -h;
//            otherwise (int16)(h & 0xFFFF) is the picture number
//     int16  icon count, then that many int16 icon numbers (1 to 21)
//     int16  item line count, then the item lines (EntryItemLine):
//         byte   kind: 0 ordinary, 1 group heading, 2 recommended quantity
//         [int32 value] only when kind != 0: group flags (kind 1) or units
//                required (kind 2)
//         string text: the item token (item number, "local" or "note"),
//                ended by the first byte <= 32 or 0x80, then the description
//     uint16 body text length (at most 32767), then the body text bytes
//
// Extension block, at -h:
//     int32  picture (low 16 bits, signed, are the picture number)
//     int16  target count, then that many int32 entry positions (-1 undefined)
//     int16  hotspot count, then hotspots: five int16 left, top, right,
//            bottom (picture pixels) and target index (< target count)
//     string extra text
// The entry's text is body + "\n" + extra, or just the part that is present.
// A picture number below 1 means no picture.
//
// Body text bytes: 10 ends a paragraph, 13 is ignored, 0x80 n selects style
// n - 1 for n in 1..64 (any other n selects style 63 and n is an ordinary
// character). After a code for style 21 or 22 the bytes up to '~' are a link
// target: '#' item number, '%' extra file, ':' numbered target (decimal), '*'
// index into the entry's target list (decimal).
//
// TargetIndex:
//     int32 N, then N int32 entry positions of numbered targets 0..N-1
//     int32 B, then B int32 positions of the first chain record of each
//           bucket (-1 empty)
//     chain record: int32 target entry position, int32 next chain record
//     (-1 at the end), uint16 name length, name bytes (case-sensitive).
//     A name lives in bucket targetNameHash(name) mod B.
//
// ItemEntryIndex:
//     int32 R, then R records of 7 bytes: the 3-byte item key (as in table
//     1004), int32 position of its entry list; records in ascending key
//     order (unsigned bytes). Entry list: int32 n, n int32 entry positions.
//
// PictureIndex:
//     uint16 P, then P records of 8 bytes: for picture k (1..P) at offset
//     2 + 8 * (k - 1), int32 offset and int32 length in KVR01IMG.DAT.
//
// KVR01IMG.DAT
// ------------
// No header: complete JPEG streams one after another, scrambled as above with
// positions counted from the start of KVR01IMG.DAT. A comment marker (COM)
// whose text is "~x y text" (x, y decimal, one blank each) is a caption
// centred on (x, y) in picture pixels.
//
// Key tables: both are fixed pseudo-random sequences, made by the 32-bit
// linear congruential step s = s * 1103515245 + 12345 from the seeds below,
// each key byte being bits 16-23 of the new s. They never change: changing
// them would make every shipped data file unreadable.

#include "platform/TextDevice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv::catalog {

class CatalogStream;

inline constexpr size_t kKey1Size = 256;
inline constexpr size_t kKey2Size = 255;
inline constexpr uint32_t kKey1Seed = 0x4B565231; // "KVR1"
inline constexpr uint32_t kKey2Seed = 0x4B565232; // "KVR2"

template <size_t N> constexpr std::array<uint8_t, N> makeKeyTable(uint32_t seed) {
    std::array<uint8_t, N> key{};
    uint32_t s = seed;
    for (size_t i = 0; i < N; ++i) {
        s = s * 1103515245u + 12345u;
        key[i] = static_cast<uint8_t>(s >> 16);
    }
    return key;
}

inline constexpr std::array<uint8_t, kKey1Size> kKey1 = makeKeyTable<kKey1Size>(kKey1Seed);
inline constexpr std::array<uint8_t, kKey2Size> kKey2 = makeKeyTable<kKey2Size>(kKey2Seed);

// The combined key byte for position p.
inline constexpr uint8_t keyByteAt(uint64_t position) {
    return static_cast<uint8_t>(kKey1[position % kKey1Size] ^ kKey2[position % kKey2Size]);
}

// XORs bytes that lie at file position `start` onwards with their key bytes:
// scrambles plain bytes and unscrambles stored ones.
void scrambleBytes(std::span<uint8_t> bytes, uint64_t start = 0);

// The name hash of the TargetIndex: h = rotl(h, 13) + c over the bytes taken
// as signed chars, modulo 2^32.
uint32_t targetNameHash(std::string_view name);

// ---- Record constants -------------------------------------------------------

inline constexpr int32_t kNoPosition = -1;
inline constexpr uint32_t kTrailerSize = 24;
// Offsets of the trailer fields from the end of the file.
inline constexpr uint32_t kTrailerStampFromEnd = 24;
inline constexpr uint32_t kTrailerReservedFromEnd = 20;
inline constexpr uint32_t kTrailerTargetIndexFromEnd = 16;
inline constexpr uint32_t kTrailerItemIndexFromEnd = 12;
inline constexpr uint32_t kTrailerPictureIndexFromEnd = 8;
inline constexpr uint32_t kTrailerRootFromEnd = 4;

// Largest count or string length a reader accepts.
inline constexpr uint32_t kMaxCount = 32767;
// Node title follows the parent field.
inline constexpr uint32_t kNodeTitleOffset = 4;
inline constexpr uint16_t kChildCountReservedFlag = 0x8000;
inline constexpr uint16_t kChildCountMask = 0x7FFF;
inline constexpr int32_t kAllVisible = -1; // the reader's own visibility mask

enum ItemLineKind : uint8_t {
    kItemLineOrdinary = 0,
    kItemLineGroupHeading = 1,
    kItemLineRecommended = 2,
};
// Group flags of a kind 1 line.
inline constexpr uint32_t kGroupLocalOnly = 1u << 30;
inline constexpr uint32_t kGroupFlagBit31 = 1u << 31;
inline constexpr uint32_t kGroupFlagBit4 = 1u << 4;
// Item tokens that are not item numbers.
inline constexpr std::string_view kLocalToken = "local";
inline constexpr std::string_view kNoteToken = "note";

inline constexpr uint32_t kHotspotSize = 10; // five int16
inline constexpr uint32_t kItemIndexRecordSize = 7;
inline constexpr uint32_t kItemKeySize = 3;
inline constexpr uint32_t kPictureIndexHeaderSize = 2;
inline constexpr uint32_t kPictureIndexRecordSize = 8;

// Offset of picture k's record from the start of the PictureIndex (k >= 1).
inline constexpr uint32_t pictureRecordOffset(uint32_t k) {
    return kPictureIndexHeaderSize + kPictureIndexRecordSize * (k - 1);
}

// Body text codes.
inline constexpr uint8_t kStyleCode = 0x80;
inline constexpr int kStyleCount = 64;
inline constexpr int kFallbackStyle = 63;
inline constexpr int kLinkStyleLarge = 21;
inline constexpr int kLinkStyleSmall = 22;
inline constexpr char kLinkEnd = '~';
inline constexpr char kLinkItem = '#';
inline constexpr char kLinkFile = '%';
inline constexpr char kLinkNumbered = ':';
inline constexpr char kLinkEntryTarget = '*';

// The two bytes that select style s (0..63) in body text.
inline constexpr std::array<uint8_t, 2> styleCode(int style) {
    return {kStyleCode, static_cast<uint8_t>(style + 1)};
}
inline constexpr bool isLinkStyle(int style) {
    return style == kLinkStyleLarge || style == kLinkStyleSmall;
}

// Icons 1..21 (program icons 6001..6021), which the text device draws.
using platform::kFirstIcon;
using platform::kLastIcon;

// Caption comments in the pictures.
inline constexpr char kCaptionMark = '~';

// ---- Small shared readers and writers --------------------------------------

// The trailer as stored. Reading fails when the file is shorter than it.
struct CatalogTrailer {
    int32_t stamp = 0;
    int32_t reserved = 0;
    int32_t targetIndex = kNoPosition;
    int32_t itemEntryIndex = kNoPosition;
    int32_t pictureIndex = kNoPosition;
    int32_t root = kNoPosition;
};
std::optional<CatalogTrailer> readTrailer(CatalogStream& stream);

// A caption as written in a picture's comment marker.
struct CaptionComment {
    uint16_t x = 0;
    uint16_t y = 0;
    std::string text;
    bool operator==(const CaptionComment&) const = default;
};
// Parses "~x y text": '~', at least one digit, one blank, at least one digit,
// one blank, then the text to the end. Anything else, or x or y above 65535,
// is no caption.
std::optional<CaptionComment> parseCaptionComment(std::string_view comment);
// The comment text for a caption.
std::string formatCaptionComment(const CaptionComment& caption);

} // namespace kv::catalog
