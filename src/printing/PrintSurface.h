#pragma once

#include <string>

namespace kv::printing {

// What a printed page is drawn on. Coordinates are thousandths of an inch
// from the top-left corner of the printable area, y growing downwards. Text
// is anchored at its top-left corner with a transparent background. Lines
// are black and one point wide; rectangles have a black border and, unless
// outlineOnly, a white fill.
class PrintSurface {
public:
    struct Size {
        int width = 0;  // W
        int height = 0; // H
    };

    // The two fixed-pitch fonts the printouts use.
    static constexpr int kLargeFont = 12; // 100 units a character
    static constexpr int kSmallFont = 8;  // 68 units a character

    virtual ~PrintSurface() = default;
    virtual Size pageSize() const = 0;
    virtual void rect(int x1, int y1, int x2, int y2, bool outlineOnly) = 0;
    virtual void hline(int y, int x1, int x2) = 0;
    virtual void vline(int x, int y1, int y2) = 0;
    virtual void text(int x, int y, const std::string& s) = 0;
    virtual void font(int size) = 0;

    // Draws s centred on the page at y, counting 100 units a character.
    void centred(int y, const std::string& s) {
        text(pageSize().width / 2 - static_cast<int>(s.size()) * 50, y, s);
    }
};

} // namespace kv::printing
