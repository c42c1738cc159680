#pragma once

#include "catalog/TextDevice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::catalog {

// A caption written in a picture's comment markers, centred on (x, y) in
// picture pixels.
struct PictureCaption {
    uint16_t x = 0;
    uint16_t y = 0;
    std::string text;
    bool operator==(const PictureCaption&) const = default;
};

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Where an entry layout gets its picture from (the catalog picture reader,
// or a double in tests).
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The device the next decode and draw are for.
    virtual void attach(TextDevice* device) = 0;
    // Decodes picture n unless it is the one held; nothing when it is not
    // available.
    virtual std::optional<PictureSize> loadPicture(int32_t number) = 0;
    // The captions of the picture last loaded.
    virtual const std::vector<PictureCaption>& captions() const = 0;
    // Draws the held picture into rect, only when it is picture n.
    virtual void drawPicture(int32_t number, const Rect& rect) = 0;
};

} // namespace kv::catalog
