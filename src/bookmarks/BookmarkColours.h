#pragma once

#include <array>
#include <cstdint>

namespace kv::bookmarks {

// The six colours a bookmark set can take, by index.
struct BookmarkColour {
    const char* name;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

inline constexpr int kColourCount = 6;

inline constexpr std::array<BookmarkColour, kColourCount> kBookmarkColours{{
    {"Yellow", 255, 255, 0},
    {"Green", 0, 255, 0},
    {"Blue", 0, 255, 255},
    {"Purple", 255, 0, 255},
    {"Red", 255, 0, 0},
    {"Gray", 192, 192, 192},
}};

// A colour read from a file outside 0 to 5 falls back to the default
// set's Yellow rather than indexing past the table.
inline int foldColour(uint32_t colour) {
    return colour < static_cast<uint32_t>(kColourCount) ? static_cast<int>(colour) : 0;
}

} // namespace kv::bookmarks
