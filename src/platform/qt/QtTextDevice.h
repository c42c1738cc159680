#pragma once

#include "platform/TextDevice.h"

#include <QFont>
#include <QPainter>
#include <array>
#include <map>
#include <optional>

class QPaintDevice;

namespace kv::platform::qt {

// The catalog's text device over Qt: text is measured with QFontMetrics for
// a paint device (a widget, an image or a printer, so fonts take that
// device's resolution) and drawn with a QPainter between begin() and end().
// Faces map to their metric-compatible Liberation fonts. Icons and the two
// button images are drawn by the device itself.
class QtTextDevice : public platform::TextDevice {
public:
    // The metrics device is borrowed and must outlive this object.
    explicit QtTextDevice(QPaintDevice* metricsDevice);

    // Drawing goes to painter (borrowed) until end(); without a painter the
    // device only measures.
    void begin(QPainter* painter);
    void end();

    static QFont makeFont(const platform::FontSpec& spec, QPaintDevice* device);

    int bitsPerPixel() const override;
    platform::FontId createFont(const platform::FontSpec& spec) override;
    void releaseFont(platform::FontId font) override;
    platform::FontMetrics fontMetrics(platform::FontId font) override;
    int32_t measureText(platform::FontId font, std::string_view text) override;
    void selectFont(platform::FontId font) override;
    void setTextColour(platform::Rgb colour) override;
    void setBackgroundColour(platform::Rgb colour) override;
    void drawText(int32_t x, int32_t y, std::string_view text) override;
    void restoreFontAndColour() override;
    platform::Rgb nearestColour(platform::Rgb colour) override { return colour; }
    void fillRect(const platform::Rect& rect, platform::Rgb fill, platform::Rgb border) override;
    void frameRect(const platform::Rect& rect, platform::Rgb colour) override;
    void polygon(std::span<const platform::Point> points, std::optional<platform::Rgb> fill,
                 platform::Rgb pen) override;
    void line(platform::Point from, platform::Point to, platform::Rgb pen) override;
    bool hasIcon(int number) override;
    void drawIcon(int number, int32_t x, int32_t y) override;
    void drawSharedImage(platform::SharedImage image, int32_t x, int32_t y) override;
    void drawPixels(const platform::Rect& target, const platform::PixelView& pixels) override;

private:
    QPaintDevice* m_metricsDevice;
    QPainter* m_painter = nullptr;
    struct Font {
        QFont font;
        // Advances of the 256 bytes, filled on first use: measuring adds
        // them up rather than shaping the text, since the layout measures
        // every run again for each word it adds.
        std::array<qreal, 256> advances{};
        bool measured = false;
    };
    Font* find(platform::FontId font);
    std::map<platform::FontId, Font> m_fonts;
    platform::FontId m_next = 1;
    std::optional<platform::FontId> m_selected;
    QColor m_textColour = Qt::black;
    QColor m_background = Qt::white;
    std::optional<QFont> m_savedFont;
    std::optional<QPen> m_savedPen;
};

} // namespace kv::platform::qt
