#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include "shell/ZoneStrip.h"

#include <functional>
#include <vector>

namespace kv::shell {

// A button bar drawn from one picture with hot zones.
//
// The picture has a left and a right stretch column (a negative position
// counts from the picture's right edge). A bar wider than the picture is
// drawn in four steps: the part left of the left column; the span between
// the columns repeated while it fits; the one-pixel column at the right
// stretch column stretched over the gap; the rest of the picture against the
// bar's right edge. A zone at or right of the left stretch column keeps its
// distance from the bar's right edge.
//
// Over a zone its white parts show green (red while the button is held), the
// status bar shows its hover text and the pointer is captured; a release
// over the zone emits command().
class PictureButtonBar : public ZoneStrip {
    Q_OBJECT
public:
    struct Zone {
        QRect rect; // in picture pixels
        int command;
        QString hover;
    };
    // Draws the picture at a device pixel ratio in a foreground colour.
    using Painter = std::function<QImage(qreal dpr, const QColor& foreground)>;

    PictureButtonBar(Painter painter, QSize pictureSize, int leftStretch, int rightStretch,
                     std::vector<Zone> zones, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // A zone's rectangle in widget coordinates at the current width.
    QRect zoneRect(int index) const;
    int zoneCount() const { return static_cast<int>(m_zones.size()); }
    int zoneCommand(int index) const { return m_zones[static_cast<size_t>(index)].command; }
    const Zone& zone(int index) const { return m_zones[static_cast<size_t>(index)]; }
    // What a screen reader calls each button (unset: its hover text).
    void setZoneNames(QStringList names) { m_names = std::move(names); }
    QString zoneName(int index) const {
        return index < m_names.size() ? m_names[index] : zone(index).hover;
    }
    // The zone the keyboard is on: focusZone() (Left/Right/Home/End move
    // it, Enter or Space presses it).

signals:
    void command(int id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { pressOnZone(e); }
    // The pointer is captured while over a zone, so a release ends the hover.
    void mouseReleaseEvent(QMouseEvent* e) override { releaseOnZone(e, true); }

    int keyZoneCount() const override { return zoneCount(); }
    int zoneAt(QPointF pos) const override;
    void activateZone(int index) override { emit command(zoneCommand(index)); }
    QString hoverText(int index) const override { return zone(index).hover; }
    QRect hoverArea(int index) const override { return zoneRect(index); }
    void hoverChanged(int index) override;

private:
    int stretchX(int column) const;
    const QImage& variant(int which); // 0 normal, 1 hover, 2 pressed
    void drawStretched(QPainter& p, const QImage& img, const QRect& clip) const;

    Painter m_painter;
    QSize m_size;
    int m_left;
    int m_right;
    std::vector<Zone> m_zones;
    QStringList m_names;
    QImage m_images[3];
    qreal m_dpr = 0;
};

} // namespace kv::shell
