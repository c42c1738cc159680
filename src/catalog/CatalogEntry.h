#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::catalog {

// The signed 32-bit file position of a node record; it names an entry
// everywhere (history, links, bookmarks, the item index).
using EntryPosition = int32_t;
inline constexpr EntryPosition kNoEntry = -1;

// One orderable line of an entry.
struct EntryItemLine {
    enum Kind : uint8_t { Ordinary = 0, GroupHeading = 1, Recommended = 2 };
    static constexpr int32_t kLocalGroupFlag = 1 << 30;

    uint8_t kind = Ordinary;
    // Group flags for a heading, units required for a recommended line, else 0.
    int32_t value = 0;
    // Item token (item number, "local" or "note"), then the description.
    std::string text;
};

// A clickable rectangle on the picture, in picture pixels.
struct PictureHotspot {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    int16_t targetIndex = 0; // into CatalogEntry::targets
};

// The content record of an entry, as read from the catalog file. The caller
// that asked for it owns it; layouts point into its text and item lines, so
// it must outlive them.
struct CatalogEntry {
    std::vector<int16_t> icons;
    int16_t pictureNumber = 0; // below 1: no picture
    std::vector<EntryItemLine> itemLines;
    // Body text, then a line feed and the extension's extra text when both
    // are present. Byte 0x80 starts a style code; 10 ends a paragraph.
    std::string text;
    std::vector<EntryPosition> targets; // -1: undefined
    std::vector<PictureHotspot> hotspots;

    bool hasPicture() const { return pictureNumber >= 1; }
};

} // namespace kv::catalog
