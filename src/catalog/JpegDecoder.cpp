/*
 * Decodes one JPEG picture from a catalog stream with libjpeg, into RGB rows or indexes into a
 * fixed palette, and gathers captions from its comment markers on the way. decodeJpeg owns the
 * result and one DecodeState; runDecode sets up the library over that state and pulls rows from
 * it, while the library calls back for input, comments, progress and errors. Library errors and
 * the refusals made here both store a reason and end in giveUp, which jumps back to the setjmp in
 * runDecode. decodeJpeg then drops the partial picture and reports the reason.
 */
#include "catalog/JpegDecoder.h"

#include "catalog/CatalogFormat.h"
#include "catalog/CatalogStream.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>
#include <new>

namespace kv::catalog {

namespace {

constexpr size_t kBlock = 4096;
// Handed to the library as input once the real data has run out, so that a truncated picture still
// ends in a proper marker.
constexpr const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Everything the decoding touches lives here, in plain C structures owned by
// decodeJpeg's caller frame: a longjmp from the library then skips no C++
// destructor.
struct DecodeState {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    jmp_buf jump;
    jpeg_source_mgr src;
    jpeg_progress_mgr progress;
    CatalogStream* stream;
    uint32_t length;
    // Bytes of the picture not yet asked of the stream; it starts at length and only falls.
    uint32_t remaining;
    // Set once a block has arrived; it tells an empty stream, which is fatal, from one cut short,
    // which is not.
    bool delivered;
    int maxScans;
    JOCTET buffer[kBlock];
    // A marker's 16-bit length counts its own two bytes, so a comment has at most 65533 bytes and
    // fits without a check.
    char comment[65536];
    DecodedPicture* out;
    // Why the decoding gave up, and how far into the stream it had read.
    char reason[JMSG_LENGTH_MAX + 96];
    uint32_t failedAt;
};

DecodeState* stateOf(j_common_ptr cinfo) {
    return static_cast<DecodeState*>(cinfo->client_data);
}

// Bytes of the stream the library has taken (read and not still buffered).
uint32_t taken(const DecodeState* st) {
    // With length 10000, one block of 4096 read and 1000 bytes still buffered, the result is 3096.
    // The comparison keeps the subtraction from wrapping when the two made-up end bytes outnumber
    // what was read.
    const uint64_t read = uint64_t{st->length} - st->remaining;
    return read > st->src.bytes_in_buffer ? static_cast<uint32_t>(read - st->src.bytes_in_buffer)
                                          : 0;
}

// The reason must be written before this call, since nothing after it runs.
[[noreturn]] void giveUp(DecodeState* st) {
    st->failedAt = taken(st);
    std::longjmp(st->jump, 1);
}

// The library requires that its error exit never returns, hence the jump.
void errorExit(j_common_ptr cinfo) {
    DecodeState* st = stateOf(cinfo);
    (*cinfo->err->format_message)(cinfo, st->reason);
    giveUp(st);
}
// Warnings and trace messages both arrive here; dropping them replaces the library's default of
// printing to stderr.
void emitMessage(j_common_ptr, int) {}
void outputMessage(j_common_ptr) {}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// Always returns TRUE or leaves by the error exit, so the library never suspends; nextByte relies
// on this when it ignores the result.
boolean fillInput(j_decompress_ptr cinfo) {
    DecodeState* st = stateOf(reinterpret_cast<j_common_ptr>(cinfo));
    // The request is capped by what remains of the picture, so data that follows it in the stream
    // is not consumed.
    size_t want = st->remaining < kBlock ? st->remaining : kBlock;
    size_t got = 0;
    if (want > 0) {
        got = st->stream->block(std::span<uint8_t>(st->buffer, want));
        st->remaining -= static_cast<uint32_t>(want);
    }
    if (got == 0) {
        if (!st->delivered)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        st->remaining = 0;
        st->src.next_input_byte = kEndOfImage;
        st->src.bytes_in_buffer = 2;
        return TRUE;
    }
    st->delivered = true;
    st->src.next_input_byte = st->buffer;
    st->src.bytes_in_buffer = got;
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count) {
    DecodeState* st = stateOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (count <= 0)
        return;
    // A skip may span several blocks. Past the end of the data each refill supplies two bytes, so
    // the loop still finishes.
    while (count > static_cast<long>(st->src.bytes_in_buffer)) {
        count -= static_cast<long>(st->src.bytes_in_buffer);
        fillInput(cinfo);
    }
    st->src.next_input_byte += count;
    st->src.bytes_in_buffer -= static_cast<size_t>(count);
}

int nextByte(j_decompress_ptr cinfo) {
    jpeg_source_mgr* src = cinfo->src;
    if (src->bytes_in_buffer == 0)
        src->fill_input_buffer(cinfo);
    --src->bytes_in_buffer;
    return *src->next_input_byte++;
}

// A comment marker: its text is gathered in the state's own buffer first,
// so a fatal end of data in the middle leaves nothing half-built.
boolean readComment(j_decompress_ptr cinfo) {
    DecodeState* st = stateOf(reinterpret_cast<j_common_ptr>(cinfo));
    // The length is big-endian and includes itself: bytes 01 02 give 258, so 256 bytes of text
    // follow. A length below 2 leaves nothing to read.
    int length = nextByte(cinfo) << 8;
    length += nextByte(cinfo);
    length -= 2;
    int n = 0;
    for (; n < length; ++n)
        st->comment[n] = static_cast<char>(nextByte(cinfo));
    if (n > 0 && st->comment[0] == kCaptionMark) {
        // No exception may cross the library's C frames.
        try {
            // A comment that does not parse as a caption is ignored, and a caption that cannot be
            // stored is lost without failing the picture.
            if (auto c = parseCaptionComment(std::string_view(st->comment, static_cast<size_t>(n))))
                st->out->captions.push_back({c->x, c->y, std::move(c->text)});
        } catch (...) {
        }
    }
    return TRUE;
}

void progress(j_common_ptr cinfo) {
    DecodeState* st = stateOf(cinfo);
    // A progressive file can repeat scans over the whole picture at little cost in bytes, so the
    // work is bounded here. With a limit of 100, scan 101 ends the decoding.
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > st->maxScans) {
        std::snprintf(st->reason, sizeof st->reason, "more than %d progressive scans",
                      st->maxScans);
        giveUp(st);
    }
}

// The C-style core: no object with a destructor lives in this frame, so the
// library's error exit may longjmp back into it.
bool runDecode(DecodeState* st, PictureMode mode, const JpegLimits* limits) {
    jpeg_decompress_struct* cinfo = &st->cinfo;
    cinfo->err = jpeg_std_error(&st->err);
    st->err.error_exit = errorExit;
    st->err.emit_message = emitMessage;
    st->err.output_message = outputMessage;
    // Returns 0 on the direct call and 1 when giveUp jumps here, at any later point of the
    // decoding.
    if (setjmp(st->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->client_data = st;
    cinfo->mem->max_memory_to_use = limits->maxMemory;
    st->src.init_source = initSource;
    st->src.fill_input_buffer = fillInput;
    st->src.skip_input_data = skipInput;
    st->src.resync_to_restart = jpeg_resync_to_restart;
    st->src.term_source = termSource;
    st->src.bytes_in_buffer = 0;
    st->src.next_input_byte = nullptr;
    cinfo->src = &st->src;
    st->progress.progress_monitor = progress;
    cinfo->progress = &st->progress;
    // Must precede jpeg_read_header, which already meets the comments placed before the first
    // scan.
    jpeg_set_marker_processor(cinfo, JPEG_COM, readComment);

    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        std::snprintf(st->reason, sizeof st->reason, "the stream holds tables but no picture");
        giveUp(st);
    }
    // The limits are inclusive: with 4096 a width of 4096 passes and 4097 is refused, before any
    // row storage is allocated.
    if (cinfo->image_width == 0 || cinfo->image_height == 0 ||
        cinfo->image_width > limits->maxWidth || cinfo->image_height > limits->maxHeight) {
        std::snprintf(st->reason, sizeof st->reason,
                      "a picture of %u x %u pixels is empty or beyond the limit of %u x %u",
                      unsigned{cinfo->image_width}, unsigned{cinfo->image_height},
                      unsigned{limits->maxWidth}, unsigned{limits->maxHeight});
        giveUp(st);
    }
    // Set after the header, because reading it resets this to a default. It makes greyscale
    // pictures come out with three components too.
    cinfo->out_color_space = JCS_RGB;

    JSAMPARRAY map = nullptr;
    if (mode == PictureMode::Palette) {
        // The map comes from the library's image pool, so destroying the decompression object
        // frees it on every path. Its entries keep the order of fixedPalette(), which makes the
        // decoded bytes valid indexes into that table.
        map = cinfo->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, 216, 3);
        const auto& palette = fixedPalette();
        for (int i = 0; i < 216; ++i) {
            map[0][i] = palette[static_cast<size_t>(i)].r;
            map[1][i] = palette[static_cast<size_t>(i)].g;
            map[2][i] = palette[static_cast<size_t>(i)].b;
        }
        cinfo->quantize_colors = TRUE;
        cinfo->two_pass_quantize = FALSE;
        cinfo->dither_mode = JDITHER_FS;
        cinfo->colormap = map;
        cinfo->actual_number_of_colors = 216;
    }
    jpeg_start_decompress(cinfo);

    DecodedPicture* out = st->out;
    const uint32_t width = cinfo->output_width, height = cinfo->output_height;
    const size_t rowBytes = mode == PictureMode::Palette ? width : size_t{width} * 3;
    // The size is stored before the pixels are allocated because decodeJpeg quotes it when that
    // allocation fails.
    out->mode = mode;
    out->width = static_cast<int32_t>(width);
    out->height = static_cast<int32_t>(height);
    // A palette row of 5 pixels takes (5 + 3) / 4 * 4 = 8 bytes; a true-colour row of 5 takes 15,
    // without padding.
    out->stride = mode == PictureMode::Palette ? (rowBytes + 3) / 4 * 4 : rowBytes;
    if (cinfo->output_components != (mode == PictureMode::Palette ? 1 : 3)) {
        std::snprintf(st->reason, sizeof st->reason, "the picture decodes to %d colour components",
                      cinfo->output_components);
        giveUp(st);
    }
    // May throw std::bad_alloc, which decodeJpeg catches; no library frame is on the stack at this
    // point.
    out->pixels.assign(out->stride * height, 0);

    JSAMPROW rows[8];
    // The library may deliver fewer rows than asked for, so each round starts again from
    // output_scanline. A height of 20 asks for at most 8 rows at a time.
    while (cinfo->output_scanline < height) {
        JDIMENSION first = cinfo->output_scanline;
        JDIMENSION count = height - first < 8 ? height - first : 8;
        for (JDIMENSION i = 0; i < count; ++i) {
            JDIMENSION row = first + i;
            // Palette rows are kept bottom-up: the first scanline is the last row.
            size_t at = mode == PictureMode::Palette ? size_t{height - 1 - row} : size_t{row};
            rows[i] = out->pixels.data() + at * out->stride;
        }
        if (jpeg_read_scanlines(cinfo, rows, count) == 0)
            break;
    }
    // Reads on to the end marker, so comments after the last scan can still add captions, and a
    // fatal error here still discards the picture.
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

const std::array<Rgb, 216>& fixedPalette() {
    // Built once, on first use. Index 51 is r 1, g 2, b 3 (36 + 12 + 3), giving the colour 51,
    // 102, 153.
    static const std::array<Rgb, 216> palette = [] {
        std::array<Rgb, 216> p{};
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p[static_cast<size_t>(36 * r + 6 * g + b)] = {static_cast<uint8_t>(51 * r),
                                                                  static_cast<uint8_t>(51 * g),
                                                                  static_cast<uint8_t>(51 * b)};
        return p;
    }();
    return palette;
}

std::optional<DecodedPicture> decodeJpeg(CatalogStream& stream, uint32_t length, PictureMode mode,
                                         const JpegLimits& limits, common::ReadProblem* problem) {
    if (length == 0) {
        if (problem)
            *problem = {0, "the picture's stored length is 0"};
        return std::nullopt;
    }
    DecodedPicture picture;
    // Kept on the heap because its buffers alone take almost 70 KB.
    auto state = std::make_unique<DecodeState>();
    std::memset(static_cast<void*>(state.get()), 0, sizeof(DecodeState));
    state->stream = &stream;
    state->length = length;
    state->remaining = length;
    state->maxScans = limits.maxScans;
    state->out = &picture;
    bool ok = false;
    try {
        ok = runDecode(state.get(), mode, &limits);
    } catch (const std::bad_alloc&) {
        // The row store could not be had; the library's memory is bounded by
        // its own limit. The decompression object is given up with the state.
        jpeg_destroy_decompress(&state->cinfo);
        std::snprintf(state->reason, sizeof state->reason, "no memory for %d x %d pixels",
                      picture.width, picture.height);
        state->failedAt = taken(state.get());
        ok = false;
    }
    if (!ok) {
        if (problem)
            *problem = {state->failedAt, state->reason};
        return std::nullopt;
    }
    return picture;
}

} // namespace kv::catalog
