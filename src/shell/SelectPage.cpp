#include "shell/SelectPage.h"

#include "shell/ButtonRowKeys.h"
#include "shell/ShellAccessible.h"
#include "shell/Pictures.h"
#include "shell/StatusHover.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv::shell {

const SelectPage::Zone SelectPage::kZones[6] = {
    {{54, 49, 134, 179}, ":sect_main", "go to Full Line Catalog"},
    {{201, 49, 135, 166}, ":pos_multi:sect_multi", "go to Multimedia Catalog"},
    {{347, 49, 141, 166}, ":pos_elem:sect_elem", "go to Elementary Catalog"},
    {{49, 235, 114, 73}, ":pos_new:sect_new", "go to New Products"},
    {{201, 223, 133, 90}, ":pos_rml:sect_rml", "go to Recommended Materials Lists"},
    {{334, 217, 195, 96}, "Q", "Quickly add items to your order"},
};

SelectPage::SelectPage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    installShellAccessibility();
    setAccessibleName(QStringLiteral("Select"));
}

QString SelectPage::zoneName(int index) {
    QString text = zoneHover(index);
    if (text.startsWith(QLatin1String("go to ")))
        text.remove(0, 6);
    return text;
}

void SelectPage::setFocusZone(int zone) {
    if (zone == m_focus)
        return;
    update(zoneRect(m_focus).adjusted(-4, -4, 4, 4));
    m_focus = zone;
    update(zoneRect(m_focus).adjusted(-4, -4, 4, 4));
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(zone);
        QAccessible::updateAccessibility(&event);
    }
}

void SelectPage::keyPressEvent(QKeyEvent* e) {
    if (const int to = steppedIndex(e->key(), m_focus, 6); to >= 0)
        setFocusZone(to);
    else if (isPressKey(e->key()))
        emit zoneClicked(m_focus);
    else
        return QWidget::keyPressEvent(e);
    e->accept();
}

void SelectPage::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update(zoneRect(m_focus).adjusted(-4, -4, 4, 4));
}

void SelectPage::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update(zoneRect(m_focus).adjusted(-4, -4, 4, 4));
}

const QImage& SelectPage::picture() {
    // Drawn on first paint, not at start-up: the page is hidden until then.
    if (m_picture.isNull() || m_pictureRatio != devicePixelRatioF()) {
        m_pictureRatio = devicePixelRatioF();
        m_picture = pictures::storedSelectPage(m_pictureRatio);
    }
    return m_picture;
}

QPoint SelectPage::origin() const {
    const QSize s = pictures::kSelectPageSize;
    return {(width() - s.width()) / 2, (height() - s.height()) / 2};
}

QRect SelectPage::zoneRect(int index) const {
    return kZones[index].rect.translated(origin());
}

int SelectPage::zoneAt(QPoint pos) const {
    for (int i = 0; i < 6; ++i)
        if (zoneRect(i).contains(pos))
            return i;
    return -1;
}

void SelectPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage& img = picture();
    const QImage& base = img;
    // The margin colour is the picture's top-left pixel.
    p.fillRect(rect(), base.pixelColor(0, 0));
    p.drawImage(QRectF(origin(), QSizeF(pictures::kSelectPageSize)), img);
    if (m_hover >= 0) {
        const QRect r = zoneRect(m_hover);
        p.setPen(Qt::white);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(m_pressed ? pictures::colour::Pressed : pictures::colour::Hover.darker(110));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(zoneRect(m_focus).adjusted(-3, -3, 2, 2));
    }
}

void SelectPage::setHover(int zone) {
    if (zone == m_hover)
        return;
    if (m_hover >= 0)
        update(zoneRect(m_hover).adjusted(-2, -2, 2, 2));
    m_hover = zone;
    if (zone >= 0) {
        update(zoneRect(zone).adjusted(-2, -2, 2, 2));
        showHover(QString::fromLatin1(kZones[zone].hover));
    } else {
        m_pressed = false;
        endHover();
    }
}

void SelectPage::mouseMoveEvent(QMouseEvent* e) {
    setHover(zoneAt(e->position().toPoint()));
}

void SelectPage::leaveEvent(QEvent*) {
    setHover(-1);
}

void SelectPage::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    setHover(zoneAt(e->position().toPoint()));
    if (m_hover >= 0) {
        m_pressed = true;
        update(zoneRect(m_hover).adjusted(-2, -2, 2, 2));
    }
}

void SelectPage::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int zone = zoneAt(e->position().toPoint());
    const bool fire = m_pressed && zone >= 0 && zone == m_hover;
    m_pressed = false;
    if (zone >= 0)
        update(zoneRect(zone).adjusted(-2, -2, 2, 2));
    if (fire)
        emit zoneClicked(zone);
}

} // namespace kv::shell
