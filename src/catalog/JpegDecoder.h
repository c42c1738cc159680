#pragma once

#include "catalog/PictureSource.h"
#include "catalog/TextDevice.h"
#include "common/ReadProblem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::catalog {

class CatalogStream;

// What a picture may cost before it is decoded at all.
struct JpegLimits {
    uint32_t maxWidth = 4096;
    uint32_t maxHeight = 4096;
    int maxScans = 100;                 // progressive scans
    long maxMemory = 64L * 1024 * 1024; // the decoder's working memory
};

enum class PictureMode {
    TrueColour, // rgb rows, top-down, 3 bytes a pixel
    Palette,    // indexes into fixedPalette(), rows bottom-up, padded to 4 bytes
};

struct DecodedPicture {
    PictureMode mode = PictureMode::TrueColour;
    int32_t width = 0;
    int32_t height = 0;
    size_t stride = 0;
    std::vector<uint8_t> pixels;
    std::vector<PictureCaption> captions; // in the order of their comments
};

// The 216 colours of palette mode: levels 0, 51, ..., 255 of red, green and
// blue, index 36 r + 6 g + b.
const std::array<Rgb, 216>& fixedPalette();

// Decodes the JPEG stream of `length` bytes at the stream's position.
// Nothing when the stream is not a usable picture: empty, not a JPEG, a
// corrupt header, larger than the limits, or a fatal error on the way. A
// stream cut short decodes up to the cut and the decoder completes the rest.
// Warnings are never shown and nothing here ends the program. When nothing
// is decoded, `problem` (if given) says why, its offset counted from the
// stream's position at the call.
std::optional<DecodedPicture> decodeJpeg(CatalogStream& stream, uint32_t length, PictureMode mode,
                                         const JpegLimits& limits = {},
                                         common::ReadProblem* problem = nullptr);

} // namespace kv::catalog
