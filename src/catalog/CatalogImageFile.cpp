/*
 * Turns a picture number into pixels in two steps: loadPicture locates and decodes, then
 * drawPicture paints what is held without reading the file. Both share the held number and the
 * decoded picture, so a caller loads a picture before drawing it. A load that gets past the early
 * checks drops the old picture first, so a failure leaves nothing to draw.
 */
#include "catalog/CatalogImageFile.h"

#include "catalog/CatalogTextFile.h"

#include <algorithm>
#include <string>

namespace kv::catalog {

namespace {
// captions() returns a reference, so the empty list must outlive the call.
const std::vector<PictureCaption> kNoCaptions;
}

CatalogImageFile::CatalogImageFile(CatalogTextFile& catalog, bool print, JpegLimits limits)
    : m_catalog(catalog), m_stream(catalog.pictureStream()), m_print(print), m_limits(limits) {
    catalog.pictureCount(); // the index header is read once, now
}

std::optional<PictureSize> CatalogImageFile::loadPicture(int32_t number) {
    // Leaves the held picture and the last problem as they were.
    if (!m_stream || number < 1)
        return std::nullopt;
    if (number == m_held && m_picture)
        return PictureSize{m_picture->width, m_picture->height};
    m_held = -1;
    m_picture.reset();
    m_problem = {};
    // A number the index lacks is a wrong reference, not a damaged picture.
    auto location = m_catalog.pictureLocation(number);
    if (!location)
        return std::nullopt;
    const std::string which = "picture " + std::to_string(number) + ": ";
    if (location->offset < 0 || location->length <= 0) {
        // A negative offset is reported as 0, since size_t would wrap -1 to a huge value.
        m_problem = {size_t(std::max(location->offset, 0)),
                     which + "the picture index gives offset " + std::to_string(location->offset) +
                         " and length " + std::to_string(location->length)};
        return std::nullopt;
    }
    m_stream->clearFailure();
    if (!m_stream->seek(location->offset)) {
        m_problem = {size_t(location->offset), which + "starts past the end of the picture file (" +
                                                   std::to_string(m_stream->size()) + " bytes)"};
        return std::nullopt;
    }
    bool palette = m_print || (m_device && m_device->bitsPerPixel() == 8);
    ++m_decodes;
    common::ReadProblem decoding;
    m_picture =
        decodeJpeg(*m_stream, static_cast<uint32_t>(location->length),
                   palette ? PictureMode::Palette : PictureMode::TrueColour, m_limits, &decoding);
    if (!m_picture) {
        // The decoder counts from the picture's start: a picture at 5000 failing at 120 reports
        // 5120.
        m_problem = {size_t(location->offset) + decoding.offset, which + decoding.what};
        return std::nullopt;
    }
    // Set only on success, so a refused picture is tried again next time.
    m_held = number;
    return PictureSize{m_picture->width, m_picture->height};
}

const std::vector<PictureCaption>& CatalogImageFile::captions() const {
    return m_picture ? m_picture->captions : kNoCaptions;
}

void CatalogImageFile::drawPicture(int32_t number, const Rect& rect) {
    if (!m_device || !m_picture || number != m_held)
        return;
    PixelView view;
    view.width = m_picture->width;
    view.height = m_picture->height;
    view.data = m_picture->pixels.data();
    view.stride = m_picture->stride;
    // The format follows the decoded picture, not the device's current depth.
    if (m_picture->mode == PictureMode::Palette) {
        view.format = PixelView::Format::Indexed8;
        view.palette = fixedPalette();
    }
    m_device->drawPixels(rect, view);
}

} // namespace kv::catalog
