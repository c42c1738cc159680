#pragma once

#include "catalog/TextDevice.h"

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
class QtTextDevice : public catalog::TextDevice {
public:
    // The metrics device is borrowed and must outlive this object.
    explicit QtTextDevice(QPaintDevice* metricsDevice);

    // Drawing goes to painter (borrowed) until end(); without a painter the
    // device only measures.
    void begin(QPainter* painter);
    void end();

    static QFont makeFont(const catalog::FontSpec& spec, QPaintDevice* device);

    int bitsPerPixel() const override;
    catalog::FontId createFont(const catalog::FontSpec& spec) override;
    void releaseFont(catalog::FontId font) override;
    catalog::FontMetrics fontMetrics(catalog::FontId font) override;
    int32_t measureText(catalog::FontId font, std::string_view text) override;
    void selectFont(catalog::FontId font) override;
    void setTextColour(catalog::Rgb colour) override;
    void setBackgroundColour(catalog::Rgb colour) override;
    void drawText(int32_t x, int32_t y, std::string_view text) override;
    void restoreFontAndColour() override;
    catalog::Rgb nearestColour(catalog::Rgb colour) override { return colour; }
    void fillRect(const catalog::Rect& rect, catalog::Rgb fill, catalog::Rgb border) override;
    void frameRect(const catalog::Rect& rect, catalog::Rgb colour) override;
    void polygon(std::span<const catalog::Point> points, std::optional<catalog::Rgb> fill,
                 catalog::Rgb pen) override;
    void line(catalog::Point from, catalog::Point to, catalog::Rgb pen) override;
    bool hasIcon(int number) override;
    void drawIcon(int number, int32_t x, int32_t y) override;
    void drawSharedImage(catalog::SharedImage image, int32_t x, int32_t y) override;
    void drawPixels(const catalog::Rect& target, const catalog::PixelView& pixels) override;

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
    Font* find(catalog::FontId font);
    std::map<catalog::FontId, Font> m_fonts;
    catalog::FontId m_next = 1;
    std::optional<catalog::FontId> m_selected;
    QColor m_textColour = Qt::black;
    QColor m_background = Qt::white;
    std::optional<QFont> m_savedFont;
    std::optional<QPen> m_savedPen;
};

} // namespace kv::platform::qt
