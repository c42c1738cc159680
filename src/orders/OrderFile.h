#pragma once

#include "bookmarks/BookmarkCollection.h"
#include "common/ReadProblem.h"
#include "common/WholeFile.h"
#include "itemdb/ItemNumbers.h"
#include "orders/Order.h"
#include "orders/OrderInfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv::orders {

// The order file (.qlm). Integers are 32-bit big-endian; a string is an
// integer length L and L bytes without a terminator (L = 0: no text).
//
//   part                 present                   content
//   signature            always                    11 characters and 0x1A
//   information block    always                    504 bytes (OrderInfo)
//   description text     block byte 13 set         string
//   notes text           block byte 14 set         string
//   bookmark header      version 20000 and above   32 bytes
//   bookmark sets        always (0 without header) set records
//   usage counters       version 20000 and above   integer (44), 44 integers
//   order lines          always                    line count x 16 bytes
//   line notes           always                    a string for each line
//                                                  whose flag bit 0 is set
//
// Signatures and their version codes; the last is the one written:
//   "QUELM v1.00" 19970   "QUELM v2.00" 19980   "QUELM v1999" 19990
//   "QUELM+v1999" 19995   "QUELM v2000" 20000   "QUELM+v2000" 20005
//   "QUELM v2001" 20010   "QUELM+v2001" 20015
// Codes 20010 and 20015 are the current version; the others are older and
// are re-priced when opened.
//
// Every reader here is bounded: a file that ends before its layout is
// complete, or whose counts or lengths run past its end, is reported as
// damaged and nothing is read from beyond it.
inline constexpr size_t kSignatureBytes = 12;
inline constexpr int kCurrentVersion = 20015;
inline constexpr size_t kUsageWords = 44;

// The version code of the first 12 bytes, or none for an unknown signature.
std::optional<int> signatureVersion(std::span<const uint8_t> bytes);
// The 12 signature bytes of a version code (one of the eight).
std::array<uint8_t, kSignatureBytes> signatureBytes(int versionCode);
inline bool isCurrentVersion(int code) {
    return code == 20010 || code == 20015;
}

// What the order file needs from outside the order: the catalog text
// database's stamp, and the run's bookmark collection (not owned; null
// reads bookmark blocks and drops them, and saves a fresh default set).
struct OrderFileContext {
    bookmarks::CatalogState catalog;
    bookmarks::BookmarkCollection* bookmarks = nullptr;
    uint32_t platformCode = 0; // usage word 1, refreshed on save
};

enum class ReadStatus { Ok, BadSignature, Damaged, WrongVersion, Refused };

// Where and why a file is damaged (the readers' one type).
using common::ReadProblem;

// An order file taken apart and proved complete, nothing applied yet.
struct ParsedOrderFile {
    int versionCode = 0;
    OrderContent content;
    bookmarks::BookmarkBlockHeader bookmarkHeader;
    bookmarks::ReadBookmarkSets bookmarkSets;
};

struct LoadResult {
    ReadStatus status = ReadStatus::Ok;
    int versionCode = 0;
    ReadProblem problem; // for Damaged
    // The bookmark sets were dropped: the message to show.
    bookmarks::ReadBookmarkSets::Warning bookmarkWarning = bookmarks::ReadBookmarkSets::Warning::None;
    explicit operator bool() const { return status == ReadStatus::Ok; }
    bool olderVersion() const { return status == ReadStatus::Ok && !isCurrentVersion(versionCode); }
};

struct MergeResult {
    ReadStatus status = ReadStatus::Ok;
    LineResult lines;    // why mergeLines refused, for Refused
    ReadProblem problem; // for Damaged
    bookmarks::ReadBookmarkSets::Warning bookmarkWarning = bookmarks::ReadBookmarkSets::Warning::None;
    explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Reading and writing whole file images. Nothing is shown here: the
// results carry the reasons and the bookmark warning for the document.
class OrderFile {
public:
    // Takes a file image apart: block, texts, bookmark header and sets
    // (judged against the catalog, for a load or a merge), usage counters,
    // lines and notes. Any part that runs past the end, a count that cannot
    // be right, or a line amount this program never writes gives Damaged
    // with the problem; an unknown signature gives BadSignature.
    struct Parsed {
        LoadResult result;
        std::optional<ParsedOrderFile> file;
    };
    static Parsed parse(std::span<const uint8_t> bytes, const bookmarks::CatalogState& catalog,
                        bool merging = false);

    // Fills `order`, which must be new and empty, from a file image (parse,
    // then Order::load), and replaces the context's collection by the file's
    // bookmark sets; usage counters are kept for the current version only.
    // On any failure the collection is left untouched and the order must be
    // discarded. Older versions are returned as they were read: the caller
    // re-prices them (reconcileOldOrder) and then calls rebuildItemIndexes,
    // which a current version gets here.
    static LoadResult read(std::span<const uint8_t> bytes, Order& order,
                           const OrderFileContext& context);

    // The bytes of the whole file: the block with its present flags, the
    // bookmark block with the present stamp, the usage counters with the
    // fixed words refreshed, the lines with their note bits.
    static std::vector<uint8_t> write(const Order& order, const OrderFileContext& context);

    // Adds the lines (and compatible bookmark sets) of another file of the
    // current version ("QUELM+v2001" only). All or nothing: a damaged file,
    // or lines that mergeLines refuses, change neither the order nor the
    // collection.
    static MergeResult merge(std::span<const uint8_t> bytes, Order& order,
                             const OrderFileContext& context);

    // The information block of a file of any version, for "Copy from"; none
    // when the signature is unknown or the block incomplete.
    static std::optional<OrderInfo> readInfo(std::span<const uint8_t> bytes);
};

// The largest file this program writes, and so the largest it reads: the
// fixed parts with 65,535 lines that each carry a note of the note dialog's
// 500 characters, and room for the order's two texts and the bookmark block
// together (nothing limits those, so the room is far beyond any order a
// person types: 16 MiB). A save that would pass it is refused.
inline constexpr size_t kMaxLineNoteBytes = 500;
inline constexpr size_t kTextsAndBookmarksRoom = size_t(16) << 20;
inline constexpr size_t kMaxFileBytes =
    kSignatureBytes + OrderInfo::kBytes + kTextsAndBookmarksRoom + 4 + kUsageWords * 4 +
    size_t(kMaxLines) * (OrderLine::kBytes + 4 + kMaxLineNoteBytes);

// An order file into memory: refused unread when it is not a regular file
// or larger than kMaxFileBytes.
common::WholeFile readOrderFile(const std::string& path);

} // namespace kv::orders
