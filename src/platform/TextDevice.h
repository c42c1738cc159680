#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace kv::platform {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Device pixels. 32-bit so an entry taller than 32767 pixels still lays out.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

// left and top are inside, right and bottom outside.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool intersects(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    Rect moved(int32_t dx, int32_t dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const Rect&) const = default;
};

enum class Face { CourierNew, TimesNewRoman, Arial };

struct FontSpec {
    Face face = Face::TimesNewRoman;
    int height = 16; // cell height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct FontMetrics {
    int32_t lineHeight = 0;
    int32_t ascent = 0;
};

using FontId = int;

// The catalog's icons the program provides (program icons 6001..6021).
inline constexpr int kFirstIcon = 1;
inline constexpr int kLastIcon = 21;

// Images the program itself provides to the entry elements.
enum class SharedImage {
    RelatedItemsButton, // 33 x 22
    BookmarkButtons,    // 34 x 13: previous, next, delete at 11 pixels each
};

// Pixels handed to the device. Rgb24 rows run top-down, 3 bytes per pixel
// in red-green-blue order; Indexed8 rows run bottom-up (the first row in
// memory is the bottom of the picture) and index into palette.
struct PixelView {
    enum class Format { Rgb24, Indexed8 };
    Format format = Format::Rgb24;
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* data = nullptr;
    size_t stride = 0; // bytes per row
    std::span<const Rgb> palette;
};

// What the catalog layout measures and draws with: a screen widget, an
// image, a printer, or a recording double in tests. Text is Windows-1252
// bytes. Coordinates are device pixels; (x, y) of text is its top-left
// corner. Fonts are created by the caller and stay valid until released.
class TextDevice {
public:
    TextDevice() = default;
    // A copy is another device: it gets its own lifetime, not the original's.
    TextDevice(const TextDevice&) {}
    TextDevice& operator=(const TextDevice&) { return *this; }
    virtual ~TextDevice() = default;

    // Expires when this device is destroyed, so a holder of its fonts can
    // tell whether the fonts (and the device) still exist.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

    // 8 means the pictures are reduced to the fixed 216-colour palette.
    virtual int bitsPerPixel() const = 0;

    virtual FontId createFont(const FontSpec& spec) = 0;
    virtual void releaseFont(FontId font) = 0;
    virtual FontMetrics fontMetrics(FontId font) = 0;
    virtual int32_t measureText(FontId font, std::string_view text) = 0;

    virtual void selectFont(FontId font) = 0;
    virtual void setTextColour(Rgb colour) = 0;
    // Text is drawn opaque over this colour.
    virtual void setBackgroundColour(Rgb colour) = 0;
    virtual void drawText(int32_t x, int32_t y, std::string_view text) = 0;
    // Puts back the font and text colour the device had before the first
    // selectFont.
    virtual void restoreFontAndColour() = 0;

    virtual Rgb nearestColour(Rgb colour) = 0;
    // A filled rectangle with a 1-pixel border of the given colour.
    virtual void fillRect(const Rect& rect, Rgb fill, Rgb border) = 0;
    virtual void frameRect(const Rect& rect, Rgb colour) = 0;
    // A closed polygon outlined with a 1-pixel pen, filled when asked.
    virtual void polygon(std::span<const Point> points, std::optional<Rgb> fill, Rgb pen) = 0;
    virtual void line(Point from, Point to, Rgb pen) = 0;

    // Icon n of the catalog (the program's icon 6000 + n, kFirstIcon to
    // kLastIcon), 32 x 32.
    virtual bool hasIcon(int number) = 0;
    virtual void drawIcon(int number, int32_t x, int32_t y) = 0;
    virtual void drawSharedImage(SharedImage image, int32_t x, int32_t y) = 0;
    // Draws the pixels into target (stretched if the sizes differ).
    virtual void drawPixels(const Rect& target, const PixelView& pixels) = 0;

private:
    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
};

} // namespace kv::platform
