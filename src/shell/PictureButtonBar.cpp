/*
 * Paints a bar of hot zones from one picture and finds the zone under the pointer. Painting, hit
 * testing and the hover and focus marks share zoneRect(), so a zone answers where it is drawn when
 * a wide bar moves it. Hover and pressed looks are whole copies of the picture in another colour,
 * made on first use and clipped to one zone.
 */
#include "shell/PictureButtonBar.h"

#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QPainter>

namespace kv::shell {

PictureButtonBar::PictureButtonBar(Painter painter, QSize pictureSize, int leftStretch,
                                   int rightStretch, std::vector<Zone> zones, QWidget* parent)
    : ZoneStrip(parent), m_painter(std::move(painter)), m_size(pictureSize), m_left(leftStretch),
      m_right(rightStretch), m_zones(std::move(zones)) {
    // Qt does not clear the background, so paintEvent() must cover every pixel; the fixed height
    // below keeps the bar as high as the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab; a click runs its command and leaves the keyboard where
    // it was (in the list or field the command works on), as tool bars do.
    setFocusPolicy(Qt::TabFocus);
    installShellAccessibility();
    setAccessibleName(QStringLiteral("Buttons"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(m_size.height());
}

QSize PictureButtonBar::sizeHint() const {
    return m_size;
}

int PictureButtonBar::stretchX(int column) const {
    return column < 0 ? m_size.width() + column : column;
}

// With a 372-pixel picture, a bar 472 wide and a left column of 100, a zone at x 300 moves to 400
// and one at 40 stays.
QRect PictureButtonBar::zoneRect(int index) const {
    QRect r = m_zones[static_cast<size_t>(index)].rect;
    const int extra = width() - m_size.width();
    if (extra > 0 && r.x() >= stretchX(m_left))
        r.translate(extra, 0);
    return r;
}

const QImage& PictureButtonBar::variant(int which) {
    const qreal dpr = devicePixelRatioF();
    if (dpr != m_dpr) {
        // All three copies belong to the old ratio; each is drawn again when next asked for.
        for (QImage& img : m_images)
            img = QImage();
        m_dpr = dpr;
    }
    if (m_images[which].isNull()) {
        static const QColor colours[3] = {pictures::colour::Foreground, pictures::colour::Hover,
                                          pictures::colour::Pressed};
        m_images[which] = m_painter(dpr, colours[which]);
    }
    return m_images[which];
}

// For a 372-pixel picture with columns 100 and -50 (322) in a bar 700 wide, the 222-pixel span is
// drawn at 100 and 322, the column at 322 fills 544 to 650, and the last 50 pixels end at 700.
void PictureButtonBar::drawStretched(QPainter& p, const QImage& img, const QRect& clip) const {
    const int w = width();
    const int h = m_size.height();
    const qreal dpr = img.devicePixelRatio();
    // Source rectangles count image pixels, target rectangles logical ones.
    auto source = [&](int x, int width) { return QRectF(x * dpr, 0, width * dpr, h * dpr); };
    p.save();
    p.setClipRect(clip);
    if (w <= m_size.width()) {
        p.drawImage(QRectF(0, 0, m_size.width(), h), img, source(0, m_size.width()));
        p.restore();
        return;
    }
    const int left = stretchX(m_left);
    const int right = stretchX(m_right);
    const int tail = m_size.width() - right;
    p.drawImage(QRectF(0, 0, left, h), img, source(0, left));
    int x = left;
    const int span = right - left;
    // A span of zero would never advance x, and the loop would not end.
    if (span > 0) {
        while (x + span <= w - tail) {
            p.drawImage(QRectF(x, 0, span, h), img, source(left, span));
            x += span;
        }
    }
    if (w - tail > x)
        p.drawImage(QRectF(x, 0, w - tail - x, h), img, source(right, 1));
    p.drawImage(QRectF(w - tail, 0, tail, h), img, source(right, tail));
    p.restore();
}

void PictureButtonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawStretched(p, variant(0), rect());
    if (hoveredZone() >= 0)
        drawStretched(p, variant(zonePressed() ? 2 : 1), zoneRect(hoveredZone()));
    if (hasFocus() && focusZone() < zoneCount())
        drawFocusMark(p, zoneRect(focusZone()).adjusted(-2, -2, 1, 1),
                      palette().color(QPalette::Highlight));
}

int PictureButtonBar::zoneAt(QPointF pos) const {
    for (int i = 0; i < zoneCount(); ++i)
        if (zoneRect(i).contains(pos.toPoint()))
            return i;
    return -1;
}

void PictureButtonBar::hoverChanged(int index) {
    if (index >= 0)
        grabMouse();
    else
        releaseMouse();
}

} // namespace kv::shell
