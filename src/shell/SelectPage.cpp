/*
 * Draws the Select page and maps pointer positions to its six zones. Everything goes through
 * scale() and pictureRect(), worked out afresh from the widget's current size, so the picture, the
 * hit areas and the frames stay aligned after a resize. Only the picture is cached, for one device
 * pixel ratio.
 */
#include "shell/SelectPage.h"

#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QPainter>
#include <algorithm>

namespace kv::shell {

// The position in this table is the index zoneClicked() emits, so reordering the rows changes what
// a click means to its receiver. keyZoneCount() repeats the count of 6.
const SelectPage::Zone SelectPage::kZones[6] = {
    {{54, 49, 134, 179}, ":sect_main", "go to Full Line Catalog"},
    {{201, 49, 135, 166}, ":pos_multi:sect_multi", "go to Multimedia Catalog"},
    {{347, 49, 141, 166}, ":pos_elem:sect_elem", "go to Elementary Catalog"},
    {{49, 235, 114, 73}, ":pos_new:sect_new", "go to New Products"},
    {{201, 223, 133, 90}, ":pos_rml:sect_rml", "go to Recommended Materials Lists"},
    {{334, 217, 195, 96}, "Q", "Quickly add items to your order"},
};

SelectPage::SelectPage(QWidget* parent) : ZoneStrip(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    installShellAccessibility();
    setAccessibleName(QStringLiteral("Select"));
}

// Drops the six characters of "go to ", so "go to New Products" becomes "New Products"; the last
// zone's text has no such start and stays whole.
QString SelectPage::zoneName(int index) {
    QString text = zoneHover(index);
    if (text.startsWith(QLatin1String("go to ")))
        text.remove(0, 6);
    return text;
}

const QImage& SelectPage::picture() {
    // Drawn on first paint, not at start-up: the page is hidden until then.
    if (m_picture.isNull() || m_pictureRatio != devicePixelRatioF()) {
        m_pictureRatio = devicePixelRatioF();
        m_picture = pictures::storedSelectPage(m_pictureRatio);
    }
    return m_picture;
}

qreal SelectPage::scale() const {
    // Shown at its size, or smaller where the page is narrower or lower
    // than the picture (a 500-pixel window), so no zone is cut off.
    const QSize s = pictures::kSelectPageSize;
    // A page 500 wide and 400 high gives 500/540, about 0.93; the 1.0 keeps a large page from
    // enlarging the picture.
    return std::min({1.0, qreal(width()) / s.width(), qreal(height()) / s.height()});
}

QRectF SelectPage::pictureRect() const {
    const QSizeF s = QSizeF(pictures::kSelectPageSize) * scale();
    return {(width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()};
}

// On a page of 740 x 530 the picture starts at (100, 100), so the first zone, at (54, 49), lands
// at (154, 149).
QRect SelectPage::zoneRect(int index) const {
    const QRectF picture = pictureRect();
    const qreal k = scale();
    const QRect& r = kZones[index].rect;
    return QRectF(picture.left() + r.x() * k, picture.top() + r.y() * k, r.width() * k,
                  r.height() * k)
        .toRect();
}

int SelectPage::zoneAt(QPointF pos) const {
    for (int i = 0; i < int(std::size(kZones)); ++i)
        if (zoneRect(i).contains(pos.toPoint()))
            return i;
    return -1;
}

void SelectPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& img = picture();
    const QImage& base = img;
    // The margin colour is the picture's top-left pixel.
    p.fillRect(rect(), base.pixelColor(0, 0));
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale() < 1.0);
    p.drawImage(pictureRect(), img);
    if (hoveredZone() >= 0) {
        const QRect r = zoneRect(hoveredZone());
        p.setPen(Qt::white);
        // A one-pixel pen outlines one pixel more than the rectangle's width and height. These
        // adjustments put white lines just outside and just inside the zone's edge pixels, which
        // the coloured frame then takes.
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(zonePressed() ? pictures::colour::Pressed : pictures::colour::Hover.darker(110));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasFocus())
        drawFocusMark(p, zoneRect(focusZone()).adjusted(-3, -3, 2, 2),
                      palette().color(QPalette::Highlight), 2);
}

} // namespace kv::shell
