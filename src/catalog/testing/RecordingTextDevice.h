/*
 * Turns drawing into data that a test can inspect: draw calls are appended to one public log in
 * the order they arrive, and text is measured by arithmetic on the font height instead of by a
 * real font. A font has to be created before it is measured or selected, and the selected font and
 * colours stay in force until they are replaced. Each text entry carries the state of its moment,
 * so a test can check colour and font as well as position. The bit depth and the icon set are
 * plain fields that a test may change before it draws.
 */
#pragma once

#include "catalog/TextDevice.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv::catalog::testing {

// A TextDevice for tests with fixed metrics and a log of what was drawn.
// Every byte is half the font height wide; a font's line height is its
// height and its ascent three quarters of it.
class RecordingTextDevice : public TextDevice {
public:
    struct Call {
        std::string op; // "text", "fill", "frame", "polygon", "line", "icon", "image", "pixels"
        Rect rect;      // text: x, y in left/top
        std::string text;
        FontSpec font;
        Rgb colour; // text colour, fill or pen
        Rgb background;
    };

    int bits = 24;
    std::set<int> icons{1, 2, 3, 4, 5};
    std::vector<Call> calls;
    int fontsCreated = 0;
    int fontsSelected = 0;
    int restores = 0;

    // Integer division drops the half pixel: a height of 13 gives 6 per byte, not 6.5.
    static int32_t byteWidth(const FontSpec& f) { return f.height / 2; }

    int bitsPerPixel() const override { return bits; }
    FontId createFont(const FontSpec& spec) override {
        ++fontsCreated;
        // Ids count up from 1 and are not handed out again after a release, so an old id cannot
        // come to mean a newer font.
        m_fonts[m_next] = spec;
        return m_next++;
    }
    void releaseFont(FontId font) override { m_fonts.erase(font); }
    FontMetrics fontMetrics(FontId font) override {
        // at() throws std::out_of_range for an id that was released or never created, so such a
        // use ends the test instead of giving made-up metrics.
        const FontSpec& f = m_fonts.at(font);
        return {f.height, f.height * 3 / 4};
    }
    int32_t measureText(FontId font, std::string_view text) override {
        return static_cast<int32_t>(text.size()) * byteWidth(m_fonts.at(font));
    }
    void selectFont(FontId font) override {
        ++fontsSelected;
        // The spec is copied, so releasing the font later leaves the current selection usable.
        m_selected = m_fonts.at(font);
    }
    void setTextColour(Rgb colour) override { m_textColour = colour; }
    void setBackgroundColour(Rgb colour) override { m_background = colour; }
    void drawText(int32_t x, int32_t y, std::string_view text) override {
        // The extent of the text is not logged: right and bottom repeat x and y, and a test that
        // needs the width has to call measureText.
        calls.push_back(
            {"text", {x, y, x, y}, std::string(text), m_selected, m_textColour, m_background});
    }
    void restoreFontAndColour() override { ++restores; }
    Rgb nearestColour(Rgb colour) override { return colour; }
    void fillRect(const Rect& rect, Rgb fill, Rgb border) override {
        // The border colour travels in the background field, as Call has no field of its own for
        // it.
        calls.push_back({"fill", rect, {}, {}, fill, border});
    }
    void frameRect(const Rect& rect, Rgb colour) override {
        calls.push_back({"frame", rect, {}, {}, colour, {}});
    }
    void polygon(std::span<const Point> points, std::optional<Rgb> fill, Rgb pen) override {
        // The box starts at the first point and grows from there, so points needs at least one
        // element. Points (2,5), (8,1) and (4,9) give the box 2,1,8,9.
        Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (Point p : points) {
            box.left = std::min(box.left, p.x);
            box.top = std::min(box.top, p.y);
            box.right = std::max(box.right, p.x);
            box.bottom = std::max(box.bottom, p.y);
        }
        // An outline is told from a filled shape by the text field, "filled" or empty; colour
        // alone cannot tell, because it falls back to the pen when there is no fill.
        calls.push_back({"polygon", box, fill ? "filled" : "", {}, fill.value_or(pen), pen});
    }
    void line(Point from, Point to, Rgb pen) override {
        calls.push_back({"line", {from.x, from.y, to.x, to.y}, {}, {}, pen, {}});
    }
    bool hasIcon(int number) override { return icons.count(number) != 0; }
    void drawIcon(int number, int32_t x, int32_t y) override {
        calls.push_back({"icon", {x, y, x + 32, y + 32}, std::to_string(number), {}, {}, {}});
    }
    void drawSharedImage(SharedImage image, int32_t x, int32_t y) override {
        calls.push_back({"image",
                         {x, y, x, y},
                         image == SharedImage::RelatedItemsButton ? "related" : "bookmark",
                         {},
                         {},
                         {}});
    }
    void drawPixels(const Rect& target, const PixelView& pixels) override {
        calls.push_back({"pixels",
                         target,
                         std::to_string(pixels.width) + "x" + std::to_string(pixels.height),
                         {},
                         {},
                         {}});
    }

    std::vector<Call> callsOf(const std::string& op) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }

private:
    std::map<FontId, FontSpec> m_fonts;
    FontId m_next = 1;
    FontSpec m_selected;
    Rgb m_textColour;
    Rgb m_background{255, 255, 255};
};

} // namespace kv::catalog::testing
