#pragma once

#include <QWidget>

class QPainter;

namespace kv::shell {

// A widget that paints its own row of zones (tabs, picture buttons, column
// headings, the Select page's areas) and shares how they behave: the zone
// under the pointer and its status-bar text, the zone the keyboard is on
// (Left/Right/Home/End move it, Enter or Space presses it) and repainting
// its mark as the widget gains or loses focus. Each widget keeps its own
// geometry, painting and what a press does.
class ZoneStrip : public QWidget {
    Q_OBJECT
public:
    explicit ZoneStrip(QWidget* parent = nullptr);

    int hoveredZone() const { return m_hover; }
    int focusZone() const { return m_focus; }
    // Does what a click on the zone does (a screen reader's press).
    void pressZone(int index) { activateZone(index); }

protected:
    // The zones the keyboard steps over, 0 to count - 1.
    virtual int keyZoneCount() const = 0;
    // The zone under a point, -1 for none (it may be one the keyboard skips).
    virtual int zoneAt(QPointF pos) const = 0;
    // A click on a zone, or Enter/Space on the focus zone.
    virtual void activateZone(int index) = 0;
    virtual QString hoverText(int index) const = 0;
    virtual bool hoverable(int) const { return true; }
    // What to repaint when a zone's hover or focus mark changes.
    virtual QRect hoverArea(int) const { return rect(); }
    virtual QRect focusArea(int) const { return rect(); }
    // After the hover zone changed (to -1 when it ended).
    virtual void hoverChanged(int) {}
    // Whether leaving the widget keeps the hover zone: while a zone is held.
    virtual bool holdsHover() const { return m_pressed; }
    // Keys other than the stepping and pressing ones; true when handled.
    virtual bool otherKey(int) { return false; }

    bool zonePressed() const { return m_pressed; }
    void setHover(int zone);
    // Moves the keyboard's zone; `announce` tells a screen reader.
    void setFocusZone(int index, bool announce = true);
    // A press that a release over the same zone completes; moving off the
    // zone cancels it. `endHover`: the release also ends the hover.
    void pressOnZone(QMouseEvent* e);
    void releaseOnZone(QMouseEvent* e, bool endHover);
    // The dotted focus mark (a whole-pixel rectangle or a fractional one).
    void drawFocusMark(QPainter& p, const QRect& r, const QColor& colour, qreal width = 1) const;
    void drawFocusMark(QPainter& p, const QRectF& r, const QColor& colour,
                       qreal width = 1) const;

    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int m_hover = -1;
    int m_focus = 0;
    bool m_pressed = false;
};

} // namespace kv::shell
