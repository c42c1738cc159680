#pragma once

#include "catalog/LayoutElement.h"
#include "catalog/TextDevice.h"
#include "catalog/TextStyles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kv::catalog {

class ItemStatusProvider;
class PictureSource;

// What drawing an element needs beyond the renderer.
struct DrawContext {
    bool print = false;
    ItemStatusProvider* provider = nullptr; // quantities on order (screen)
    PictureSource* pictures = nullptr;
};

// The 64 text styles on one output device, and the drawing of every layout
// element kind. Fonts are made on first use of a style and kept until the
// renderer goes or the style is released, so a paint creates none. The
// renderer serves one device at a time: attaching another releases the fonts
// made on the first. The device may go before the renderer: its fonts go
// with it, and the renderer then forgets them without calling into it.
class StyleRenderer {
public:
    StyleRenderer() = default;
    ~StyleRenderer();
    StyleRenderer(const StyleRenderer&) = delete;
    StyleRenderer& operator=(const StyleRenderer&) = delete;

    void attach(TextDevice& device);
    // Restores the device's own font and colour if a style was selected.
    void detach();
    TextDevice* device() const { return m_device; }

    // Width of the bytes in the style's font; 0 without a device.
    int32_t measure(int style, std::string_view text);
    int32_t lineHeight(int style);
    int32_t ascent(int style);
    // Draws the bytes with (x, y) as the top-left corner.
    void drawText(int style, int32_t x, int32_t y, std::string_view text);
    void releaseFont(int style);

    // Draws one element (and its children) at its rectangle. Item lines
    // remember the quantity they showed.
    void drawElement(LayoutElement& element, const DrawContext& context);

private:
    struct Font {
        FontId id = 0;
        FontMetrics metrics;
    };
    const Font* font(int style);
    void select(int style);
    // The device the fonts were made on, or null once it is gone.
    TextDevice* fontDevice() const;
    void releaseAll();
    void drawRuns(const LayoutElement& element);
    void drawItem(LayoutElement& element, const DrawContext& context);
    void drawBookmark(const LayoutElement& element, const DrawContext& context);

    TextDevice* m_device = nullptr;
    TextDevice* m_fontDevice = nullptr;
    std::weak_ptr<const void> m_fontDeviceLifetime;
    std::array<std::optional<Font>, kStyleCount> m_fonts;
    int m_selected = -1;
};

} // namespace kv::catalog
