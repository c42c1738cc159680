/*
 * Builds JPEG test pictures in memory with libjpeg, so that tests need no picture files. One
 * function sets up the compressor, writes the comment markers and then the rows, and returns the
 * finished bytes as a vector.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace kv::catalog::testing {

// A small JPEG made in code: the top half of the picture in one colour, the
// bottom half in another, with the given comment markers.
inline std::vector<uint8_t> makeJpeg(int width, int height,
                                     const std::vector<std::string>& comments,
                                     bool progressive = false, uint32_t top = 0xff0000,
                                     uint32_t bottom = 0x0000ff) {
    jpeg_compress_struct c;
    // The standard handler ends the process on a fatal libjpeg error, so bad arguments stop the
    // test run.
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs the input colour space to be set already, because the defaults are derived from it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Markers are accepted only between the start of compression and the first row.
    for (const auto& text : comments)
        jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(text.data()),
                          static_cast<unsigned>(text.size()));
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    while (c.next_scanline < c.image_height) {
        // Height 16 gives 8 rows of each colour; with an odd height the bottom half gets the extra
        // row.
        uint32_t colour = c.next_scanline < c.image_height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = uint8_t(colour >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(colour >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(colour);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    // libjpeg allocated this buffer with malloc and leaves it to the caller, so it is freed once
    // the bytes are copied.
    std::free(out);
    return bytes;
}

} // namespace kv::catalog::testing
