/*
 * Describes each text style as one packed 32-bit word and unpacks it on request. styleWord finds
 * the word for a style number, styleFont reads face, height and the font flags from it, and
 * styleColour takes its colour index through colourAt. The packing in word and the shifts in the
 * readers must change together.
 */
#include "catalog/TextStyles.h"

#include <array>

namespace kv::catalog {

namespace {

constexpr uint32_t kCourier = 0, kTimes = 1, kArial = 2;

// Height takes bits 0 to 5, so it must stay below 64 or it spills into the face at bits 6 and 7.
// Bold, italic and underline are bits 8 to 10, and colour starts at bit 12. Style 14 packs as 22 +
// 128 + 256 + 512 + 12288 = 13206.
constexpr uint32_t word(uint32_t face, uint32_t height, bool bold, bool italic, bool underline,
                        uint32_t colour) {
    return height | face << 6 | (bold ? 1u << 8 : 0) | (italic ? 1u << 9 : 0) |
           (underline ? 1u << 10 : 0) | colour << 12;
}

// The position is the style number, so inserting a row would renumber the styles after it.
constexpr std::array<uint32_t, 25> kNamedStyles = {
    word(kTimes, 16, false, false, false, 0), // 0 body
    word(kTimes, 16, false, false, false, 1),
    word(kTimes, 16, false, true, false, 6),
    word(kTimes, 16, false, true, false, 1),
    word(kTimes, 16, false, false, false, 5),
    word(kTimes, 16, true, false, false, 5),
    word(kTimes, 16, false, true, false, 5),
    word(kTimes, 16, true, true, false, 5),
    word(kArial, 14, true, false, false, 5), // 8 item line text
    word(kArial, 14, false, false, false, 3),
    word(kArial, 18, false, true, false, 1),  // 10 item and link headings
    word(kArial, 14, false, false, false, 6), // 11 order status
    word(kArial, 14, false, false, false, 6), // 12 price
    word(kArial, 16, false, false, true, 1),  // 13 child links
    word(kArial, 22, true, true, false, 3),   // 14 title
    word(kArial, 14, true, false, false, 6),  // 15 package text
    word(kArial, 14, true, true, false, 1),   // 16 item message
    word(kArial, 12, false, true, false, 6),
    word(kArial, 14, true, false, false, 6), // 18 group heading
    word(kArial, 14, true, false, false, 1),
    word(kArial, 12, false, false, false, 0), // 20 captions
    word(kArial, 16, true, false, true, 7),   // 21 links
    word(kArial, 14, true, false, true, 7),   // 22 links
    word(kArial, 16, true, false, false, 0),  // 23 bookmark set name
    word(kArial, 14, false, false, false, 0), // 24 bookmark note
};

constexpr std::array<Rgb, 8> kColours = {{
    {0, 0, 0},
    {255, 0, 0},
    {0, 192, 0},
    {0, 0, 192},
    {255, 255, 0},
    {0, 0, 128},
    {0, 128, 0},
    {128, 0, 128},
}};

} // namespace

uint32_t styleWord(int style) {
    if (style < 0 || style >= kStyleCount)
        style = 0;
    // Numbers from 25 up to kStyleCount have no row and get the body style, as out-of-range
    // numbers do.
    if (static_cast<size_t>(style) < kNamedStyles.size())
        return kNamedStyles[static_cast<size_t>(style)];
    return kNamedStyles[0];
}

FontSpec styleFont(int style) {
    uint32_t w = styleWord(style);
    FontSpec spec;
    spec.height = static_cast<int>(w & 0x3f);
    switch ((w >> 6) & 3) {
    case kCourier:
        spec.face = Face::CourierNew;
        break;
    case kTimes:
        spec.face = Face::TimesNewRoman;
        break;
    default:
        spec.face = Face::Arial;
        break;
    }
    spec.bold = (w >> 8) & 1;
    spec.italic = (w >> 9) & 1;
    spec.underline = (w >> 10) & 1;
    return spec;
}

// The colour field can hold 0 to 15 but the table has eight entries, so 8 and above give black.
Rgb colourAt(unsigned index) {
    return index < kColours.size() ? kColours[index] : Rgb{0, 0, 0};
}

Rgb styleColour(int style) {
    return colourAt((styleWord(style) >> 12) & 0xf);
}

} // namespace kv::catalog
