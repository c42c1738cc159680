#pragma once

#include "catalog/CatalogStream.h"
#include "catalog/JpegDecoder.h"
#include "catalog/PictureSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::catalog {

class CatalogTextFile;

// The picture reader of one display or printout. It locates pictures
// through the catalog's picture index, decodes them from KVR01IMG.DAT and
// holds the last one decoded (with its captions) until another replaces it,
// so laying out the same entry again decodes nothing.
//
// On a device of 8 bits per pixel, and always in print mode, pictures are
// reduced once, when decoded, to the fixed 216-colour palette with error
// diffusion; otherwise they are kept as true-colour rows.
class CatalogImageFile : public PictureSource {
public:
    // The catalog must outlive the reader.
    CatalogImageFile(CatalogTextFile& catalog, bool print, JpegLimits limits = {});

    void attach(TextDevice* device) override { m_device = device; }
    std::optional<PictureSize> loadPicture(int32_t number) override;
    const std::vector<PictureCaption>& captions() const override;
    void drawPicture(int32_t number, const Rect& rect) override;

    // The picture held, -1 when none.
    int32_t heldPicture() const { return m_held; }
    const DecodedPicture* held() const { return m_picture ? &*m_picture : nullptr; }
    int decodeCount() const { return m_decodes; }
    // Why the last picture asked for was refused, offset counted in the
    // picture file; empty after a picture that loaded and for a number the
    // picture index does not hold.
    const common::ReadProblem& problem() const { return m_problem; }

private:
    CatalogTextFile& m_catalog;
    std::optional<CatalogStream> m_stream;
    bool m_print;
    JpegLimits m_limits;
    TextDevice* m_device = nullptr;
    int32_t m_held = -1;
    std::optional<DecodedPicture> m_picture;
    int m_decodes = 0;
    common::ReadProblem m_problem;
};

} // namespace kv::catalog
