/*
 * Paints a row of buttons from one picture and turns mouse and key input into command() signals.
 * The mouse handlers go through setHover(), which keeps the lit zone, the status text and the
 * mouse grab in step; the keyboard moves its own index, m_focus, and leaves the hover alone.
 * Painting draws the whole picture, then the same picture in another colour clipped to the hovered
 * zone, so both layers line up at any width. The coloured pictures are made on demand and kept
 * until the device pixel ratio changes.
 */
#include "shell/PictureButtonBar.h"

#include "shell/ButtonRowKeys.h"
#include "shell/ShellAccessible.h"

#include "shell/Pictures.h"
#include "shell/StatusHover.h"

#include <QMouseEvent>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace kv::shell {

PictureButtonBar::PictureButtonBar(Painter painter, QSize pictureSize, int leftStretch,
                                   int rightStretch, std::vector<Zone> zones, QWidget* parent)
    : QWidget(parent), m_painter(std::move(painter)), m_size(pictureSize), m_left(leftStretch),
      m_right(rightStretch), m_zones(std::move(zones)) {
    // Without tracking, move events come only while a button is held, and zones would not light up
    // under the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before paintEvent(), so the picture has to cover the
    // whole bar.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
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

QRect PictureButtonBar::zoneRect(int index) const {
    QRect r = m_zones[static_cast<size_t>(index)].rect;
    // With a picture 500 wide, a left column at 200 and a bar of 650, a zone at 300 moves to 450
    // and one at 50 stays. A bar narrower than the picture moves nothing.
    const int extra = width() - m_size.width();
    if (extra > 0 && r.x() >= stretchX(m_left))
        r.translate(extra, 0);
    return r;
}

const QImage& PictureButtonBar::variant(int which) {
    const qreal dpr = devicePixelRatioF();
    // Pictures made for another ratio would be drawn scaled, so all three are dropped. m_dpr
    // starts at 0, which makes the first call set it.
    if (dpr != m_dpr) {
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

void PictureButtonBar::drawStretched(QPainter& p, const QImage& img, const QRect& clip) const {
    const int w = width();
    const int h = m_size.height();
    const qreal dpr = img.devicePixelRatio();
    // Source rectangles count image pixels, targets count logical units: at ratio 2, column 100
    // starts at pixel 200.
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
    // A span of zero or less would never move x to the right, and the loop would not end. Picture
    // 500, columns 100 and 140, bar 600: spans start at 100, 140 and 180, the gap from 220 to 240
    // is stretched, and the tail fills 240 to 600.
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
    if (m_hover >= 0)
        drawStretched(p, variant(m_pressed ? 2 : 1), zoneRect(m_hover));
    if (hasFocus() && m_focus < zoneCount()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(zoneRect(m_focus).adjusted(-2, -2, 1, 1));
    }
}

void PictureButtonBar::keyPressEvent(QKeyEvent* e) {
    if (const int to = steppedIndex(e->key(), m_focus, zoneCount()); to >= 0) {
        m_focus = to;
        update();
        // The zones are not widgets, so Qt reports no focus change between them; the event names
        // the zone as a child of the bar.
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::Focus);
            event.setChild(to);
            QAccessible::updateAccessibility(&event);
        }
    } else if (isPressKey(e->key()) && m_focus < zoneCount()) {
        emit command(zoneCommand(m_focus));
    } else {
        return QWidget::keyPressEvent(e);
    }
    e->accept();
}

void PictureButtonBar::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void PictureButtonBar::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

int PictureButtonBar::zoneAt(QPoint pos) const {
    for (int i = 0; i < zoneCount(); ++i)
        if (zoneRect(i).contains(pos))
            return i;
    return -1;
}

void PictureButtonBar::setHover(int zone) {
    if (zone == m_hover)
        return;
    if (m_hover >= 0)
        update(zoneRect(m_hover));
    m_hover = zone;
    if (zone >= 0) {
        update(zoneRect(zone));
        showHover(m_zones[static_cast<size_t>(zone)].hover);
        // The grab keeps move events coming once the pointer is off the bar, so the hover can end
        // there.
        grabMouse();
    } else {
        m_pressed = false;
        endHover();
        releaseMouse();
    }
}

void PictureButtonBar::mouseMoveEvent(QMouseEvent* e) {
    setHover(zoneAt(e->position().toPoint()));
}

void PictureButtonBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    setHover(zoneAt(e->position().toPoint()));
    if (m_hover >= 0) {
        m_pressed = true;
        update(zoneRect(m_hover));
    }
}

void PictureButtonBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int zone = zoneAt(e->position().toPoint());
    // Sliding straight from one zone to another keeps m_pressed, so the zone under the pointer at
    // release counts. Sliding off the zones clears it in setHover(), and nothing fires.
    const bool fire = m_pressed && zone >= 0 && zone == m_hover;
    m_pressed = false;
    if (m_hover >= 0)
        update(zoneRect(m_hover));
    setHover(-1);
    // Sent last, after setHover(-1) gave up the mouse grab, because a slot may open a dialog that
    // needs the mouse.
    if (fire)
        emit command(m_zones[static_cast<size_t>(zone)].command);
}

void PictureButtonBar::leaveEvent(QEvent*) {
    if (!m_pressed)
        setHover(-1);
}

} // namespace kv::shell
