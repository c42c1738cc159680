#include "common/ByteReader.h"
#include "common/ByteWriter.h"
#include "common/ItemSet.h"
#include "common/NumberFormat.h"
#include "common/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using kv::common::ByteReader;
using kv::common::ByteWriter;
using kv::common::formatNumber;
using kv::common::ItemSet;

TEST(ItemSet, RangesCountAndNextMemberAcrossWords) {
    ItemSet s(100);
    // Both ends belong to the range: 65 - 30 + 1 = 36 members.
    s.setRange(30, 65);
    EXPECT_EQ(s.count(), 36u);
    EXPECT_EQ(s.nextMember(0), 30u);
    EXPECT_EQ(s.nextMember(66), std::nullopt);
    s.clearRange(32, 63); // a whole empty word in the middle must be skipped
    EXPECT_EQ(s.count(), 4u);
    // Only 30, 31, 64 and 65 are left, so the search from 32 has to cross the gap.
    EXPECT_EQ(s.nextMember(32), 64u);
    s.setRange(90, 500); // past the size: clipped
    // Clipping adds 90 to 99, ten members on top of the four.
    EXPECT_EQ(s.count(), 14u);
    // The search includes its starting point, so a member is found from its own number.
    EXPECT_EQ(s.nextMember(99), 99u);
    EXPECT_FALSE(s.contains(100));
}

TEST(ItemSet, ResizeKeepsLowBitsAndClearsTail) {
    ItemSet s(64);
    s.setRange(0, 63);
    s.resize(40);
    EXPECT_EQ(s.count(), 40u);
    // Bits 40 to 63 were set before the shrink; if they were left in storage, growing would bring
    // them back as members.
    s.resize(64); // grown bits must come back clear
    EXPECT_EQ(s.count(), 40u);
    EXPECT_EQ(s.nextMember(40), std::nullopt);
}

TEST(ItemSet, IntersectAndUnite) {
    ItemSet a(70), b(70);
    a.setRange(0, 40);
    b.setRange(35, 69);
    ItemSet both = a;
    both.intersectWith(b);
    // The ranges share 35 to 40, which is six members. Working on a copy keeps `a` whole for the
    // union below.
    EXPECT_EQ(both.count(), 6u);
    a.uniteWith(b);
    EXPECT_EQ(a.count(), 70u);
}

// The operations the keyword scan and the word lookup build on.
TEST(ItemSet, ComplementHalfWordBitsAndErasingWhileVisiting) {
    ItemSet s(130); // three words, the last one holding two members
    s.setRange(60, 69);
    s.complement();
    EXPECT_EQ(s.count(), 120u);
    EXPECT_FALSE(s.contains(65));
    EXPECT_TRUE(s.contains(129));
    EXPECT_EQ(s.words().back(), 0b11u); // no stray bits past the size

    // 32-bit words as the kept search data holds them; only bits below the
    // size count and land.
    ItemSet w(40);
    const uint32_t bits[] = {0x80000001u, 0xFFFFFFFFu, 0xFFu};
    EXPECT_EQ(w.uniteWithBits(bits), 2u + 8u);
    EXPECT_EQ(w.count(), 10u);
    EXPECT_TRUE(w.contains(31));
    EXPECT_TRUE(w.contains(39));
    EXPECT_EQ(w.uniteWithBits(bits), 10u); // members already in count again
    EXPECT_EQ(w.count(), 10u);

    // Members in order; erasing the one visited keeps the walk going.
    std::vector<uint32_t> seen;
    s.forEach([&](uint32_t i) {
        seen.push_back(i);
        if (i % 2 == 1)
            s.erase(i);
    });
    EXPECT_EQ(seen.size(), 120u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(s.count(), 60u);
    EXPECT_EQ(s.nextMember(59), 70u);
}

TEST(FormatNumber, Table) {
    // The value counts units of the last decimal place, so 12345678 with 2 decimals is 123,456.78
    // and 5 is padded to 0.05. The sign has to survive a whole part of zero, as in -0.05.
    // INT64_MIN has no positive counterpart in 64 bits, so plain negation would overflow.
    struct Case {
        int64_t value;
        int decimals;
        bool grouping;
        const char* text;
    } cases[] = {
        {12345678, 2, true, "123,456.78"}, {5, 2, true, "0.05"},     {-5, 2, true, "-0.05"},
        {0, 2, true, "0.00"},              {100000, 2, true, "1,000.00"}, {999, 0, true, "999"},
        {1000, 0, true, "1,000"},          {1234567, 0, false, "1234567"},
        {-123456789, 2, true, "-1,234,567.89"},
        {INT64_MIN, 0, false, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.grouping), c.text) << c.value;
}

TEST(ByteReader, ReadsBigEndianAndFailsPastTheEnd) {
    ByteWriter w;
    w.u16(0x1234);
    w.u24(0xABCDEF);
    w.u32(0xDEADBEEF);
    w.cString("hi");
    const auto bytes = w.take();
    ByteReader r(bytes);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.u24(), 0xABCDEFu);
    EXPECT_EQ(r.u32(), 0xDEADBEEFu);
    EXPECT_EQ(r.cString(), "hi");
    EXPECT_TRUE(r.ok());
    // Reading the string also uses up its terminator, so nothing is left over.
    EXPECT_TRUE(r.atEnd());
    // A failed read returns 0, which is a valid value too; only failed() tells them apart.
    EXPECT_EQ(r.u8(), 0);
    EXPECT_TRUE(r.failed());
}

TEST(ByteReader, FailureIsStickyAndNothingIsReadOutside) {
    const uint8_t bytes[] = {1, 2, 3};
    ByteReader r(bytes, 2); // the third byte is outside the span
    // Three bytes are wanted and two are there: the read gives 0 and the position does not move.
    EXPECT_EQ(r.u24(), 0u);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 0u);
    EXPECT_EQ(r.u8(), 0); // even a read that would fit fails after a failure
    EXPECT_TRUE(r.take(1).empty());

    ByteReader unterminated(bytes, 3);
    // Without a terminator inside the span the text is refused as a whole, not returned in part.
    EXPECT_EQ(unterminated.cString(), "");
    EXPECT_TRUE(unterminated.failed());
    ByteReader huge(bytes, 3);
    EXPECT_FALSE(huge.skip(SIZE_MAX));
    EXPECT_FALSE(ByteReader(bytes, 3).seek(4));
}

TEST(ByteReader, SizedTextChecksItsLength) {
    ByteWriter w;
    w.sizedText(std::string("note"));
    // An absent text is stored as such and reads back as nullopt without a failure. A length past
    // the end also gives nullopt, so a caller must check failed() to tell the two apart.
    w.sizedText(std::nullopt);
    w.u32(1000); // a length past the end
    w.text("ab");
    const auto bytes = w.take();
    ByteReader r(bytes);
    EXPECT_EQ(r.sizedText(), "note");
    EXPECT_EQ(r.sizedText(), std::nullopt);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.sizedText(), std::nullopt);
    EXPECT_TRUE(r.failed());
}

// Only regular files within the limit are read; a FIFO or a device is
// refused at once (the FIFO has no writer: a blocking read would hang).
TEST(WholeFile, RefusesWhatIsNotARegularFileOrTooLarge) {
    namespace fs = std::filesystem;
    using Status = kv::common::WholeFile::Status;
    // The process id keeps parallel runs apart, and the removal below clears what an earlier run
    // with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("kv-wholefile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the reads.
    std::ofstream(dir / "small", std::ios::binary) << "abc";
    std::ofstream(dir / "large", std::ios::binary);
    fs::resize_file(dir / "large", 101); // sparse: nothing is written
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        Status status;
        std::string bytes;
    } cases[] = {
        {dir / "small", Status::Ok, "abc"},     {dir / "large", Status::TooLarge, ""},
        {dir / "fifo", Status::NotRegular, ""}, {"/dev/zero", Status::NotRegular, ""},
        {dir, Status::NotRegular, ""},          {dir / "missing", Status::Unreadable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto file = kv::common::readWholeFile(c.path.string(), 100);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.bytes);
    }
    EXPECT_EQ(kv::common::readWholeFile((dir / "missing").string(), 100).error, ENOENT);
    // The limit itself is allowed: 101 bytes pass with a limit of 101 and fail with 100.
    EXPECT_TRUE(kv::common::readWholeFile((dir / "large").string(), 101));
    fs::remove_all(dir);
}
