#pragma once

#include <QImage>

#include "shell/ZoneStrip.h"

namespace kv::shell {

// The Select page: one picture centred in the page, margins in the colour
// of its top-left pixel, and six zones. Over a zone it gets a one-pixel
// green frame (red while the button is held) inside a white one, and the
// status bar shows the zone's hover text. A release over zone i emits
// zoneClicked(i); the view counts and follows the zone's link.
class SelectPage : public ZoneStrip {
    Q_OBJECT
public:
    struct Zone {
        QRect rect; // in picture pixels
        const char* link;
        const char* hover;
    };
    static const Zone kZones[6];

    explicit SelectPage(QWidget* parent = nullptr);

    // Zone i in widget coordinates.
    QRect zoneRect(int index) const;
    // A zone's name for a screen reader ("Full Line Catalog") and its hover text.
    static QString zoneName(int index);
    static QString zoneHover(int index) { return QString::fromLatin1(kZones[index].hover); }
    // The zone the keyboard is on is focusZone() (arrows, Home and End move
    // it; Enter or Space opens it).

signals:
    void zoneClicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { pressOnZone(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { releaseOnZone(e, false); }

    int keyZoneCount() const override { return 6; }
    int zoneAt(QPointF pos) const override;
    void activateZone(int index) override { emit zoneClicked(index); }
    QString hoverText(int index) const override { return zoneHover(index); }
    QRect hoverArea(int index) const override { return zoneRect(index).adjusted(-2, -2, 2, 2); }
    QRect focusArea(int index) const override { return zoneRect(index).adjusted(-4, -4, 4, 4); }
    bool holdsHover() const override { return false; }

private:
    const QImage& picture();
    // Where the picture is drawn, and at what scale (1 unless the page is
    // smaller than the picture).
    QRectF pictureRect() const;
    qreal scale() const;

    QImage m_picture;
    qreal m_pictureRatio = 0;
};

} // namespace kv::shell
