/*
 * Builds small JPEGs in memory and checks what comes back as pixels, captions and refusals, first
 * from decodeJpeg() alone and then through a picture reader over a whole catalog. The decoder
 * tests share decode(), which scrambles the bytes the way a catalog stream expects them before
 * handing them on. The reader tests put the same kind of pictures into a fixture catalog, whose
 * build() has to run after the pictures and shortened lengths are set and before its streams are
 * taken. Pictures are numbered from 1 there, and the damage tests measure error offsets from a
 * picture's own start.
 */
#include "CatalogFileFixture.h"
#include "JpegFixture.h"
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/JpegDecoder.h"
#include "catalog/testing/RecordingTextDevice.h"

#include <gtest/gtest.h>

namespace kv::catalog {
namespace {

using testing::makeJpeg;

std::optional<DecodedPicture> decode(const std::vector<uint8_t>& jpeg, PictureMode mode,
                                     std::optional<uint32_t> length = {}, JpegLimits limits = {}) {
    std::vector<uint8_t> stored = jpeg;
    scrambleBytes(stored);
    CatalogStream stream = CatalogStream::fromOwnedBytes(stored);
    // A length of 0 is a value too, so value_or() passes it on; leaving the argument out means the
    // whole JPEG.
    return decodeJpeg(stream, length.value_or(uint32_t(jpeg.size())), mode, limits);
}

TEST(PictureTest, CaptionsFromCommentMarkers) {
    struct Case {
        std::vector<std::string> comments;
        std::vector<PictureCaption> captions;
    };
    // Two numbers, each followed by one space, must come directly after the '~'. A comment that
    // breaks this gives no caption but does not spoil the picture, and in the last case "plain"
    // drops out while its neighbours keep their order.
    const std::vector<Case> cases = {
        {{"~10 20 Flask"}, {{10, 20, "Flask"}}},
        {{"~10,20 Flask"}, {}},
        {{"~ 10 20 Flask"}, {}},
        {{"10 20 Flask"}, {}},
        {{"~1 2 first", "plain", "~3 4 second words"}, {{1, 2, "first"}, {3, 4, "second words"}}},
    };
    for (const auto& c : cases) {
        auto picture = decode(makeJpeg(16, 16, c.comments), PictureMode::TrueColour);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->captions, c.captions) << c.comments[0];
    }
}

TEST(PictureTest, TrueColourAndPaletteRows) {
    auto jpeg = makeJpeg(24, 16, {});
    auto rgb = decode(jpeg, PictureMode::TrueColour);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->width, 24);
    EXPECT_EQ(rgb->height, 16);
    // Three bytes a pixel, 24 * 3 = 72, already a multiple of 4.
    EXPECT_EQ(rgb->stride, 72u);
    // Top rows red, bottom rows blue, within JPEG's tolerance.
    EXPECT_GT(rgb->pixels[0], 200);
    EXPECT_LT(rgb->pixels[2], 60);
    // First pixel of the last row, third byte: rows run top-down here and bytes go red, green,
    // blue.
    EXPECT_GT(rgb->pixels[15 * 72 + 2], 200);

    auto indexed = decode(makeJpeg(22, 16, {}), PictureMode::Palette);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->stride, 24u); // padded to 4
    // Bottom-up: the first row in memory is the picture's bottom (blue).
    EXPECT_EQ(indexed->pixels[0], 5);         // r 0, g 0, b 5
    // Row 15 in memory is the picture's top. The index is 36 * r + 6 * g + b with levels 0 to 5,
    // so full red is 36 * 5 = 180.
    EXPECT_EQ(indexed->pixels[15 * 24], 180); // r 5, g 0, b 0
    // Six levels for three colours make 6 * 6 * 6 = 216 entries; the bytes that pad a row must
    // stay below that as well.
    for (uint8_t p : indexed->pixels)
        ASSERT_LT(p, 216);
    // Levels 2, 3 and 4 in steps of 51 give 102, 153 and 204.
    EXPECT_EQ(fixedPalette()[36 * 2 + 6 * 3 + 4], (Rgb{102, 153, 204}));
}

TEST(PictureTest, BrokenStreamsAreNotAvailable) {
    auto jpeg = makeJpeg(32, 32, {"~1 1 x"});
    std::vector<uint8_t> notJpeg(200, 0x41);
    // The first 30 bytes closed by an end-of-image marker: the stream starts and ends properly but
    // has no frame in between.
    std::vector<uint8_t> badHeader(jpeg.begin(), jpeg.begin() + 30);
    badHeader.push_back(0xFF);
    badHeader.push_back(0xD9);
    EXPECT_FALSE(decode(jpeg, PictureMode::TrueColour, 0u));
    EXPECT_FALSE(decode(notJpeg, PictureMode::TrueColour));
    EXPECT_FALSE(decode(badHeader, PictureMode::Palette));
    // One pixel wider than the default limit of 4096.
    EXPECT_FALSE(decode(makeJpeg(4097, 8, {}), PictureMode::TrueColour));
    JpegLimits fewScans;
    fewScans.maxScans = 2;
    auto progressive = makeJpeg(32, 32, {}, true);
    // The same bytes decode under the default limits just below, so the scan limit is what refuses
    // them here.
    EXPECT_FALSE(decode(progressive, PictureMode::TrueColour, {}, fewScans));
    EXPECT_TRUE(decode(progressive, PictureMode::TrueColour));
    // The stream stays usable: the next picture decodes.
    EXPECT_TRUE(decode(jpeg, PictureMode::TrueColour));
}

TEST(PictureTest, CutShortPictureIsCompletedByTheDecoder) {
    // About 600 bytes of header and tables, then the scan: cut into the scan.
    auto jpeg = makeJpeg(256, 256, {});
    // Over 1200 bytes less 400 leaves more than 800, which is past the header. The stream still
    // holds the missing bytes; the length alone tells the decoder to stop.
    ASSERT_GT(jpeg.size(), 1200u);
    auto picture = decode(jpeg, PictureMode::TrueColour, uint32_t(jpeg.size() - 400));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 256);
}

TEST(PictureTest, ReaderKeepsOnePictureAndItsCaptions) {
    testing::FixtureCatalog c;
    c.nodes.resize(1);
    c.nodes[0].title = "Root";
    c.pictures = {makeJpeg(40, 30, {"~5 6 one"}), makeJpeg(20, 10, {}), makeJpeg(30, 30, {})};
    // Keyed by picture number: the third picture gets a stored length of 0.
    c.shortenPicture[3] = 0;
    c.build();
    CatalogTextFile file(c.textStream(), c.imageStream(), true);
    CatalogImageFile reader(file, false);
    testing::RecordingTextDevice device;
    reader.attach(&device);

    auto first = reader.loadPicture(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 40);
    EXPECT_EQ(first->height, 30);
    EXPECT_TRUE(reader.loadPicture(1));
    // The second request for picture 1 is answered from the one held, without decoding again.
    EXPECT_EQ(reader.decodeCount(), 1);
    EXPECT_EQ(reader.captions(), (std::vector<PictureCaption>{{5, 6, "one"}}));

    reader.drawPicture(2, {0, 0, 40, 30}); // not the one held: nothing
    reader.drawPicture(1, {0, 0, 40, 30});
    ASSERT_EQ(device.callsOf("pixels").size(), 1u);
    EXPECT_EQ(device.callsOf("pixels")[0].text, "40x30");

    // 0, 4 and -1 lie outside the numbers 1 to 3, and 3 has no bytes. A failed load also lets go
    // of picture 1 and its captions, as the checks below show.
    for (int32_t n : {0, 4, -1, 3})
        EXPECT_FALSE(reader.loadPicture(n)) << n;
    EXPECT_EQ(reader.heldPicture(), -1);
    EXPECT_TRUE(reader.captions().empty());
    EXPECT_EQ(reader.loadPicture(2)->width, 20);

    // Print readers and 8-bit devices use the palette.
    CatalogImageFile print(file, true);
    ASSERT_TRUE(print.loadPicture(2));
    EXPECT_EQ(print.held()->mode, PictureMode::Palette);
    device.bits = 8;
    CatalogImageFile screen8(file, false);
    screen8.attach(&device);
    ASSERT_TRUE(screen8.loadPicture(2));
    EXPECT_EQ(screen8.held()->mode, PictureMode::Palette);

    CatalogTextFile noImages(c.textStream(), std::nullopt, true);
    CatalogImageFile none(noImages, false);
    EXPECT_FALSE(none.loadPicture(1));
}

// Each damaged picture is refused with what is wrong and where in the
// picture file; a sound one beside them still loads.
TEST(PictureTest, DamagedPicturesSayWhyTheyAreRefused) {
    auto jpeg = makeJpeg(32, 32, {"~1 1 x"});
    // 30 bytes and the two of the marker make 32, the offset expected for this row.
    std::vector<uint8_t> cutHeader(jpeg.begin(), jpeg.begin() + 30);
    cutHeader.push_back(0xFF);
    cutHeader.push_back(0xD9);
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        std::optional<uint32_t> storedLength;
        std::string what; // after "picture <n>: " ('*' the picture's offset); empty: it loads
        int64_t offset;   // from the picture's start; -1: anywhere inside it
    };
    const Row rows[] = {
        {"sound", jpeg, {}, "", 0},
        {"not a JPEG",
         std::vector<uint8_t>(200, 0x41),
         {},
         "Not a JPEG file: starts with 0x41 0x41",
         0},
        // Read to its end (the end-of-image marker) without a frame.
        {"header cut short", cutHeader, {}, "JPEG datastream contains no image", 32},
        {"stored length 0", jpeg, 0u, "the picture index gives offset * and length 0", 0},
        {"too wide",
         makeJpeg(4097, 8, {}),
         {},
         "a picture of 4097 x 8 pixels is empty or beyond the limit of 4096 x 4096",
         -1},
        {"too many scans", makeJpeg(32, 32, {}, true), {}, "more than 2 progressive scans", -1},
    };
    testing::FixtureCatalog c;
    c.nodes.resize(1);
    c.nodes[0].title = "Root";
    for (size_t i = 0; i < std::size(rows); ++i) {
        c.pictures.push_back(rows[i].bytes);
        if (rows[i].storedLength)
            c.shortenPicture[int(i) + 1] = *rows[i].storedLength;
    }
    c.build();
    CatalogTextFile file(c.textStream(), c.imageStream(), true);
    JpegLimits fewScans;
    fewScans.maxScans = 2;
    // The scan limit holds for the whole table, and the sound picture must load under it too.
    CatalogImageFile reader(file, false, fewScans);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const int32_t number = int32_t(i) + 1;
        const auto location = file.pictureLocation(number);
        ASSERT_TRUE(location);
        const bool loaded = reader.loadPicture(number).has_value();
        std::string what = row.what;
        // The offset is known only after the catalog is built, so the '*' is filled in here.
        if (auto star = what.find('*'); star != std::string::npos)
            what.replace(star, 1, std::to_string(location->offset));
        if (row.what.empty()) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(reader.problem(), common::ReadProblem{});
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(reader.problem().what, "picture " + std::to_string(number) + ": " + what);
        // The problem gives a position in the picture file; taking off the picture's start makes
        // it comparable with the row.
        const int64_t at = int64_t(reader.problem().offset) - location->offset;
        if (row.offset >= 0)
            EXPECT_EQ(at, row.offset);
        else
            EXPECT_TRUE(at > 0 && at <= int64_t(row.bytes.size())) << at;
    }
    // A number the index lacks is no damage of the picture file.
    EXPECT_FALSE(reader.loadPicture(int32_t(std::size(rows)) + 1));
    // The last row left a problem behind, so this also shows that a new request clears it.
    EXPECT_TRUE(reader.problem().what.empty());
}

} // namespace
} // namespace kv::catalog
