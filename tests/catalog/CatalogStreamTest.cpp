/*
 * Checks the scrambling key, the stream that undoes it while reading, and two helpers of the
 * catalog format. Most stream tests build plain bytes, scramble them, open a stream over the
 * result and compare what it returns with the plain bytes. Reads that cannot be met must give zero
 * or empty results and mark the stream as failed, without moving the position past the end. The
 * table source goes through a global object, so that test puts its source back to null before it
 * ends.
 */
#include "catalog/CatalogStream.h"

#include "catalog/CatalogFormat.h"
#include "common/ByteWriter.h"
#include "formats/TableSet.h"
#include "itemdb/CatalogTables.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>

using kv::catalog::CatalogStream;
using kv::catalog::keyByteAt;
using kv::catalog::scrambleBytes;

namespace {

// Plain bytes scrambled as a file would hold them.
std::vector<uint8_t> scrambled(std::vector<uint8_t> plain) {
    // Works in place on the by-value parameter, so the caller's plain bytes stay available for
    // comparison.
    scrambleBytes(plain);
    return plain;
}

// The i / 251 term keeps the pattern from repeating every 256 bytes: index 0 gives 0, while index
// 256 gives 1792 + 1, which is 1 as a byte. A read that is off by 256 therefore shows up.
std::vector<uint8_t> counting(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return v;
}

} // namespace

// 65280 is 256 times 255. The two numbers share no factor, so tables of these lengths line up
// again only after that many bytes.
TEST(CatalogKeys, CombinedKeyRepeatsOnlyEvery65280Bytes) {
    EXPECT_EQ(keyByteAt(0), kv::catalog::kKey1[0] ^ kv::catalog::kKey2[0]);
    EXPECT_EQ(keyByteAt(65280 + 12345), keyByteAt(12345));
    // Neither table alone decides the key: 256 and 255 apart differ somewhere.
    int differing256 = 0, differing255 = 0;
    // A key that repeated every 256 or 255 bytes would leave one of the counters at zero. The
    // limit of 900 leaves room for bytes that happen to be equal.
    for (uint32_t p = 0; p < 1000; ++p) {
        differing256 += keyByteAt(p) != keyByteAt(p + 256);
        differing255 += keyByteAt(p) != keyByteAt(p + 255);
    }
    EXPECT_GT(differing256, 900);
    EXPECT_GT(differing255, 900);
}

TEST(CatalogStream, ByteReadsTheSameBySeekAndBySequence) {
    // Long enough to wrap both key phases many times and pass the combined period.
    auto plain = counting(70000);
    auto stored = scrambled(plain);
    auto stream = CatalogStream::fromBytes(stored);
    // These places lie on both sides of the 255, 256 and 65280 wraps, where a key phase worked out
    // by seeking could differ from one stepped along byte by byte.
    for (uint32_t p : {0u, 1u, 254u, 255u, 256u, 510u, 65279u, 65280u, 65281u, 69999u}) {
        ASSERT_TRUE(stream.seek(p));
        EXPECT_EQ(stream.byte(), plain[p]) << p;
    }
    ASSERT_TRUE(stream.seek(0));
    // Stops at the first mismatch, since one wrong key phase would otherwise report thousands of
    // bytes.
    for (uint32_t p = 0; p < plain.size(); ++p)
        ASSERT_EQ(stream.byte(), plain[p]) << p;
    EXPECT_TRUE(stream.ok());
    // A block started at an odd place unscrambles with the bytes' own keys.
    ASSERT_TRUE(stream.seek(65000));
    // The block crosses the combined period after 280 bytes.
    auto block = stream.block(1000);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), plain.begin() + 65000));
}

// The reads below must follow the order of the writes, because each starts where the last one
// stopped.
TEST(CatalogStream, PrimitiveReads) {
    kv::common::ByteWriter w;
    w.i32(-123456789);
    w.i16(-2);
    w.u16(0x8001); // a count with the top bit set
    w.u16(7);      // a count
    w.u16(0);      // empty string
    w.u16(5);
    w.text("Glass");
    w.u16(0xFFFF); // string length above 32767
    auto stream = CatalogStream::fromOwnedBytes(scrambled(w.take()));
    EXPECT_EQ(stream.i32(), -123456789);
    EXPECT_EQ(stream.i16(), -2);
    // 0x8001 is negative as a signed 16-bit number and is read as a count of 0. This is not an
    // error, as the ok() check further down shows.
    EXPECT_EQ(stream.count16(), 0);
    EXPECT_EQ(stream.count16(), 7);
    EXPECT_EQ(stream.string(), "");
    EXPECT_EQ(stream.string(), "Glass");
    EXPECT_TRUE(stream.ok());
    // The result is the same as for a true empty string, so only failed() tells the two apart.
    EXPECT_EQ(stream.string(), "");
    EXPECT_TRUE(stream.failed());
}

TEST(CatalogStream, ReadsPastTheEndFailAndStayInside) {
    kv::common::ByteWriter w;
    w.u16(10); // claims ten bytes, three follow
    w.text("abc");
    // Five bytes in all: two for the length and three for the text.
    const auto stored = scrambled(w.take());

    struct Case {
        const char* name;
        int64_t seekTo;
        // Null in the cases where the seek itself must fail.
        std::function<bool(CatalogStream&)> read; // true when the result is as expected
    };
    const Case cases[] = {
        {"string longer than the data", 0, [](CatalogStream& s) { return s.string().empty(); }},
        {"int32 across the end", 3, [](CatalogStream& s) { return s.i32() == 0; }},
        {"byte at the end", 5, [](CatalogStream& s) { return s.byte() == 0; }},
        {"block fills the rest with zeros", 2,
         [](CatalogStream& s) {
             auto b = s.block(6);
             return b == std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0} && s.position() == 5;
         }},
        {"seek before the start", -1, nullptr},
        {"seek past the end", 6, nullptr},
    };
    for (const auto& c : cases) {
        // A new stream for each case, so that a failure does not carry over to the next.
        auto stream = CatalogStream::fromBytes(stored);
        bool seeked = stream.seek(c.seekTo);
        if (c.read) {
            ASSERT_TRUE(seeked) << c.name;
            EXPECT_TRUE(c.read(stream)) << c.name;
        } else {
            EXPECT_FALSE(seeked) << c.name;
        }
        EXPECT_TRUE(stream.failed()) << c.name;
        EXPECT_LE(stream.position(), stream.size()) << c.name;
    }
    // Seeking to the very end is allowed; reading there is not.
    auto stream = CatalogStream::fromBytes(stored);
    EXPECT_TRUE(stream.seek(5));
    EXPECT_TRUE(stream.ok());
    // A stream without data answers like one at its end.
    EXPECT_EQ(CatalogStream().byte(), 0);
}

TEST(CatalogStream, FileAndTableSources) {
    auto plain = counting(300);
    auto stored = scrambled(plain);
    auto path = std::filesystem::temp_directory_path() / "kv-catalogstream-test.dat";
    {
        // The inner scope closes the file, so all bytes are written before it is opened for
        // reading.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(stored.data()),
                  static_cast<std::streamsize>(stored.size()));
    }
    auto file = CatalogStream::openFile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(file.has_value()); // the mapping outlives the name
    EXPECT_EQ(file->size(), 300u);
    auto copy = *file; // copies share the data, not the position
    file->seek(299);
    EXPECT_EQ(file->byte(), plain[299]);
    EXPECT_EQ(copy.position(), 0u);
    EXPECT_EQ(copy.byte(), plain[0]);
    EXPECT_FALSE(CatalogStream::openFile((path / "missing").string()).has_value());

    kv::build::TableSet set;
    // builtInTable() reads table 1023, as the reference count below shows.
    set[1023] = stored;
    auto& tables = kv::itemdb::CatalogTables::global();
    tables.setSource(&set);
    {
        auto table = CatalogStream::builtInTable();
        EXPECT_EQ(tables.referenceCount(1023), 1);
        EXPECT_EQ(table.size(), 300u);
        table.seek(123);
        EXPECT_EQ(table.byte(), plain[123]);
    }
    // The stream held the reference and gave it back when its scope ended.
    EXPECT_EQ(tables.referenceCount(1023), 0);
    // The global object would otherwise keep a pointer to the local set after this test returns.
    tables.setSource(nullptr);
}

// Each step rotates the hash left by 13 and adds the next byte as a signed number. In the last
// check 0xFFFFFFFF rotates to itself and adding 97 wraps to 96, where a plain shift would give
// 0xFFFFE061. Its literal is split because "\xFFa" would be read as one hex escape.
TEST(CatalogFormat, NameHashTakesBytesAsSigned) {
    using kv::catalog::targetNameHash;
    EXPECT_EQ(targetNameHash(""), 0u);
    EXPECT_EQ(targetNameHash("ab"), (97u << 13) + 98u);
    EXPECT_EQ(targetNameHash("\xE9"), 0xFFFFFFE9u); // -23
    // Rotation, not shift: the top bits come round again.
    EXPECT_EQ(targetNameHash("\xFF"
                             "a"),
              ((0xFFFFFFFFu << 13) | (0xFFFFFFFFu >> 19)) + 97u);
}

// A caption is a tilde, two numbers up to 65535 and a text, with one space after each number. The
// second space is needed even when the text is empty, so "~65535 7 " parses and "~10 20" does not.
TEST(CatalogFormat, CaptionComments) {
    using kv::catalog::CaptionComment;
    using kv::catalog::parseCaptionComment;
    struct Case {
        const char* comment;
        std::optional<CaptionComment> caption;
    };
    const Case cases[] = {
        {"~10 20 Beaker", CaptionComment{10, 20, "Beaker"}},
        {"~0 0 two words", CaptionComment{0, 0, "two words"}},
        {"~65535 7 ", CaptionComment{65535, 7, ""}},
        {"~10,20 Beaker", std::nullopt},
        {"~ 10 20 Beaker", std::nullopt},
        {"10 20 Beaker", std::nullopt},
        {"~10 20", std::nullopt},
        {"~65536 1 x", std::nullopt},
        {"~1x 2 y", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCaptionComment(c.comment), c.caption) << c.comment;
    const CaptionComment round{12, 34, "Lens"};
    EXPECT_EQ(parseCaptionComment(kv::catalog::formatCaptionComment(round)), round);
}
