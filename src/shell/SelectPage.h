#pragma once

#include <QImage>
#include <QWidget>

namespace kv::shell {

// The Select page: one picture centred in the page, margins in the colour
// of its top-left pixel, and six zones. Over a zone it gets a one-pixel
// green frame (red while the button is held) inside a white one, and the
// status bar shows the zone's hover text. A release over zone i emits
// zoneClicked(i); the view counts and follows the zone's link.
class SelectPage : public QWidget {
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
    // The zone the keyboard is on (arrows, Home and End move it; Enter or
    // Space opens it).
    int focusZone() const { return m_focus; }

signals:
    void zoneClicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void setFocusZone(int zone);
    const QImage& picture();
    QPoint origin() const;
    int zoneAt(QPoint pos) const;
    void setHover(int zone);

    QImage m_picture;
    qreal m_pictureRatio = 0;
    int m_hover = -1;
    bool m_pressed = false;
    int m_focus = 0;
};

} // namespace kv::shell
