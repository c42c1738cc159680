/*
 * Turns mouse and key events into a hover zone, a keyboard zone and a held-press flag, and asks
 * the subclass through virtual methods for geometry, texts and the action itself. Pointer moves go
 * through setHover(), which repaints the areas involved and updates the status text; keys go to
 * setFocusZone() or activateZone(). pressOnZone() sets the press flag and releaseOnZone() uses it
 * up, so a subclass that wants a click to need both must forward both events.
 */
#include "shell/ZoneStrip.h"

#include "shell/ButtonRowKeys.h"
#include "shell/StatusHover.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv::shell {

ZoneStrip::ZoneStrip(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events come only while a button is held, and plain hovering would
    // show nothing.
    setMouseTracking(true);
}

void ZoneStrip::setHover(int zone) {
    if (zone >= 0 && !hoverable(zone))
        zone = -1;
    if (zone == m_hover)
        return;
    if (m_hover >= 0)
        update(hoverArea(m_hover));
    m_hover = zone;
    if (zone >= 0) {
        update(hoverArea(zone));
        showHover(hoverText(zone));
    } else {
        // Ending the hover drops a held press too: going from a zone to a gap and back before the
        // release does not fire it.
        m_pressed = false;
        endHover();
    }
    hoverChanged(zone);
}

void ZoneStrip::setFocusZone(int index, bool announce) {
    if (index == m_focus)
        return;
    update(focusArea(m_focus));
    m_focus = index;
    update(focusArea(m_focus));
    if (announce && QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void ZoneStrip::pressOnZone(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    setHover(zoneAt(e->position()));
    if (m_hover >= 0) {
        m_pressed = true;
        update(hoverArea(m_hover));
    }
}

void ZoneStrip::releaseOnZone(QMouseEvent* e, bool endHover) {
    if (e->button() != Qt::LeftButton)
        return;
    const int zone = zoneAt(e->position());
    // Decided first, because the lines below clear the flag and may end the hover. The action runs
    // last, once the strip's own state is settled.
    const bool fire = m_pressed && zone >= 0 && zone == m_hover;
    m_pressed = false;
    if (m_hover >= 0)
        update(hoverArea(m_hover));
    if (zone >= 0 && zone != m_hover)
        update(hoverArea(zone));
    if (endHover)
        setHover(-1);
    if (fire)
        activateZone(zone);
}

namespace {
template <class Rect> void drawMark(QPainter& p, const Rect& r, const QColor& colour, qreal width) {
    p.save();
    p.setPen(QPen(colour, width, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}
} // namespace

void ZoneStrip::drawFocusMark(QPainter& p, const QRect& r, const QColor& colour,
                              qreal width) const {
    drawMark(p, r, colour, width);
}

void ZoneStrip::drawFocusMark(QPainter& p, const QRectF& r, const QColor& colour,
                              qreal width) const {
    drawMark(p, r, colour, width);
}

void ZoneStrip::mouseMoveEvent(QMouseEvent* e) {
    setHover(zoneAt(e->position()));
}

void ZoneStrip::leaveEvent(QEvent*) {
    if (!holdsHover())
        setHover(-1);
}

void ZoneStrip::keyPressEvent(QKeyEvent* e) {
    // Keys that a child (the bar's item field) left alone come up here too:
    // they are not meant for the zones. An Enter in the field would press
    // the zone the keyboard last stood on (New).
    if (!hasFocus())
        return QWidget::keyPressEvent(e);
    // The step is tried before the press; a focus zone at or past keyZoneCount() is not pressed,
    // and its key is offered to otherKey().
    if (const int to = steppedIndex(e->key(), m_focus, keyZoneCount()); to >= 0)
        setFocusZone(to);
    else if (isPressKey(e->key()) && m_focus < keyZoneCount())
        activateZone(m_focus);
    else if (!otherKey(e->key()))
        return QWidget::keyPressEvent(e);
    e->accept();
}

void ZoneStrip::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update(focusArea(m_focus));
}

void ZoneStrip::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update(focusArea(m_focus));
}

} // namespace kv::shell
