#pragma once

#include "catalogfile/CatalogTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// Draws the catalog's pictures: clean catalog-style drawings (glassware,
// microscopes, specimens, ...) on a light background, compressed as baseline
// JPEG at quality 80, with one comment marker "~x y text" per caption.
// The output depends only on the picture's description.
class PictureGenerator {
public:
    // The drawing kinds the generator knows.
    static const std::vector<std::string>& kinds();
    static bool knows(const std::string& kind);

    // The JPEG stream, or nothing with a message when the kind is unknown or
    // the compressor fails.
    std::optional<std::vector<uint8_t>> draw(const TreePicture& picture, std::string& error) const;
};

} // namespace kv::build
