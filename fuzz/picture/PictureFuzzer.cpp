// The picture decoder over any bytes, in both colour modes. Input is a JPEG
// stream as stored before scrambling.
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"
#include "catalog/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace kv::catalog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stored(data, data + size);
    scrambleBytes(stored);
    CatalogStream stream = CatalogStream::fromOwnedBytes(std::move(stored));
    // The program's own caps, so what is fuzzed is what a catalog can make it do.
    const JpegLimits limits;
    for (PictureMode mode : {PictureMode::TrueColour, PictureMode::Palette}) {
        stream.clearFailure();
        stream.seek(0);
        decodeJpeg(stream, static_cast<uint32_t>(size), mode, limits);
    }
    return 0;
}
