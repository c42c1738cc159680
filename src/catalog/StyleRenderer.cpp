/*
 * Draws laid-out elements in numbered styles, making a font when a style is first needed and
 * keeping it in a per-style slot. A caller attaches a device, measures and draws, then detaches;
 * the fonts survive that and are reused if the same device comes back. drawElement picks the work
 * by kind, and text goes through drawText, which selects font and colour only when the style
 * changes. Text is opaque, so each kind that draws text sets the background colour first.
 */
#include "catalog/StyleRenderer.h"

#include "catalog/ItemStatusProvider.h"
#include "catalog/PictureSource.h"
#include "common/NumberFormat.h"

#include <string>

namespace kv::catalog {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kGreen{0, 255, 0};

// A number outside 0 to kStyleCount - 1 becomes style 0, so the result can index m_fonts and never
// equals the -1 that marks no selection.
int clampStyle(int style) {
    return style >= 0 && style < kStyleCount ? style : 0;
}

} // namespace

StyleRenderer::~StyleRenderer() {
    releaseAll();
}

// The stored address alone can't show that the device is gone, so an expired lifetime token turns
// it into null before it is called through.
TextDevice* StyleRenderer::fontDevice() const {
    return m_fontDeviceLifetime.expired() ? nullptr : m_fontDevice;
}

void StyleRenderer::releaseAll() {
    TextDevice* device = fontDevice();
    for (auto& f : m_fonts) {
        if (f && device)
            device->releaseFont(f->id);
        f.reset();
    }
    m_selected = -1;
}

void StyleRenderer::attach(TextDevice& device) {
    // A device at the address of a destroyed one is a new device: the old
    // font ids mean nothing to it.
    if (fontDevice() != &device) {
        releaseAll();
        m_fontDevice = &device;
        m_fontDeviceLifetime = device.lifetime();
    }
    m_device = &device;
    // Makes the next draw send font and colour again, even when the same device is attached twice.
    m_selected = -1;
}

// Keeps the font slots. Call it while the device still exists, because m_device is used without
// the lifetime check.
void StyleRenderer::detach() {
    if (m_device && m_selected >= 0)
        m_device->restoreFontAndColour();
    m_selected = -1;
    m_device = nullptr;
}

// Null only when the slot is empty and no device is attached to make the font. The pointer leads
// into m_fonts, so it holds until that style is released.
const StyleRenderer::Font* StyleRenderer::font(int style) {
    style = clampStyle(style);
    auto& slot = m_fonts[static_cast<size_t>(style)];
    if (!slot) {
        if (!m_device)
            return nullptr;
        Font f;
        f.id = m_device->createFont(styleFont(style));
        f.metrics = m_device->fontMetrics(f.id);
        slot = f;
    }
    return &*slot;
}

void StyleRenderer::releaseFont(int style) {
    style = clampStyle(style);
    auto& slot = m_fonts[static_cast<size_t>(style)];
    if (TextDevice* device = fontDevice(); slot && device)
        device->releaseFont(slot->id);
    slot.reset();
    // Otherwise the next draw in this style would make a new font, but select would return early
    // and never hand it to the device.
    if (m_selected == style)
        m_selected = -1;
}

int32_t StyleRenderer::measure(int style, std::string_view text) {
    const Font* f = font(style);
    return f && !text.empty() ? m_device->measureText(f->id, text) : 0;
}

int32_t StyleRenderer::lineHeight(int style) {
    const Font* f = font(style);
    return f ? f->metrics.lineHeight : 0;
}

int32_t StyleRenderer::ascent(int style) {
    const Font* f = font(style);
    return f ? f->metrics.ascent : 0;
}

void StyleRenderer::select(int style) {
    style = clampStyle(style);
    const Font* f = font(style);
    if (!f || m_selected == style)
        return;
    m_device->selectFont(f->id);
    m_device->setTextColour(styleColour(style));
    m_selected = style;
}

void StyleRenderer::drawText(int style, int32_t x, int32_t y, std::string_view text) {
    if (!m_device)
        return;
    select(style);
    m_device->drawText(x, y, text);
}

// Draws direct Text children only, over the background the caller has set.
void StyleRenderer::drawRuns(const LayoutElement& element) {
    for (const auto& child : element.children)
        if (child->kind == ElementKind::Text)
            drawText(child->style, child->rect.left, child->rect.top, child->text);
}

void StyleRenderer::drawElement(LayoutElement& element, const DrawContext& context) {
    if (!m_device)
        return;
    const Rect& r = element.rect;
    switch (element.kind) {
    case ElementKind::Text:
        m_device->setBackgroundColour(kWhite);
        drawText(element.style, r.left, r.top, element.text);
        break;
    case ElementKind::Capt: {
        // Fill and text background must be the same device colour, or the opaque text would show
        // as boxes on the caption.
        Rgb fill = m_device->nearestColour(kWhite);
        m_device->fillRect(r, fill, kBlack);
        m_device->setBackgroundColour(fill);
        drawText(style::Caption, r.left + 2, r.top + 1, element.caption);
        m_device->setBackgroundColour(kWhite);
        break;
    }
    case ElementKind::Graf:
        if (context.pictures)
            context.pictures->drawPicture(element.number, r);
        break;
    case ElementKind::Thmb:
        break;
    case ElementKind::Icon:
        if (element.iconLoaded)
            m_device->drawIcon(element.number, r.left, r.top);
        break;
    case ElementKind::Item:
        drawItem(element, context);
        break;
    case ElementKind::Link:
        m_device->setBackgroundColour(kWhite);
        drawRuns(element);
        break;
    case ElementKind::Bkmk:
        drawBookmark(element, context);
        break;
    }
}

void StyleRenderer::drawItem(LayoutElement& element, const DrawContext& context) {
    const Rect& r = element.rect;
    bool heading = element.isGroupHeading();
    if (context.print) {
        m_device->frameRect(r, kBlack);
        m_device->setBackgroundColour(kWhite);
    } else {
        Rgb fill = m_device->nearestColour(heading ? kCyan : kYellow);
        m_device->fillRect(r, fill, kGreen);
        m_device->setBackgroundColour(fill);
    }
    drawRuns(element);
    // A negative price leaves out price and order status; a price of 0 shows both but not the
    // button.
    if (!heading && element.status.price >= 0) {
        drawText(style::Price, r.left + 10, r.top + 5,
                 "$" + common::formatNumber(element.status.price, 2, true));
        if (!context.print) {
            int32_t quantity =
                context.provider ? context.provider->quantityOnOrder(element.status) : 0;
            element.status.quantityDrawn = quantity;
            std::string text = quantity == 0
                                   ? std::string("Click to order")
                                   : common::formatNumber(quantity, 0, true) + " on order";
            drawText(style::OrderStatus, r.left + 10, r.top + 5 + lineHeight(style::Price), text);
            // The 33 x 22 image ends 4 pixels inside the right and bottom edges: with right 400
            // and bottom 100 it covers x 363 to 395 and y 74 to 95.
            if (element.status.price > 0)
                m_device->drawSharedImage(SharedImage::RelatedItemsButton, r.right - 37,
                                          r.bottom - 26);
        }
    }
    m_device->setBackgroundColour(kWhite);
}

void StyleRenderer::drawBookmark(const LayoutElement& element, const DrawContext& context) {
    const Rect& r = element.rect;
    // A rectangle with its top-right corner cut off by 12 pixels. For a 100 x 60 tag at the origin
    // the cut runs from (88, 0) to (100, 12), and the two lines below meet at (88, 12) to draw the
    // fold.
    const Point tag[] = {{r.left, r.top},
                         {r.right - 12, r.top},
                         {r.right, r.top + 12},
                         {r.right, r.bottom},
                         {r.left, r.bottom}};
    std::optional<Rgb> fill;
    if (!context.print)
        fill = element.mark.colour;
    m_device->polygon(tag, fill, kBlack);
    m_device->line({r.right - 12, r.top}, {r.right - 12, r.top + 12}, kBlack);
    m_device->line({r.right - 12, r.top + 12}, {r.right, r.top + 12}, kBlack);
    if (!context.print)
        m_device->drawSharedImage(SharedImage::BookmarkButtons, r.left + 4, r.top + 4);
    m_device->setBackgroundColour(context.print ? kWhite : element.mark.colour);
    drawRuns(element);
    m_device->setBackgroundColour(kWhite);
}

} // namespace kv::catalog
