#pragma once

#include "catalog/CatalogFormat.h"
#include "catalog/TextDevice.h"

#include <cstdint>

namespace kv::catalog {

// Styles the layout sets itself.
namespace style {
inline constexpr int Body = 0;
inline constexpr int ItemText = 8;
inline constexpr int Heading = 10;
inline constexpr int OrderStatus = 11;
inline constexpr int Price = 12;
inline constexpr int ChildLink = 13;
inline constexpr int Title = 14;
inline constexpr int PackageText = 15;
inline constexpr int ItemMessage = 16;
inline constexpr int GroupHeading = 18;
inline constexpr int Caption = 20;
inline constexpr int Link = 21;
inline constexpr int SmallLink = 22;
inline constexpr int BookmarkSet = 23;
inline constexpr int BookmarkNote = 24;
inline constexpr int Fallback = 63;
} // namespace style

// The 32-bit style word: bits 0-5 font height in pixels; bits 6-7 face
// (0 Courier New, 1 Times New Roman, 2 Arial); bit 8 bold; bit 9 italic;
// bit 10 underline; bits 12-15 colour index. Styles outside 0..63 read as 0.
uint32_t styleWord(int style);
FontSpec styleFont(int style);
Rgb styleColour(int style);
// The colour table of the style words; indexes 8-15 are black.
Rgb colourAt(unsigned index);

} // namespace kv::catalog
