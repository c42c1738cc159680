#include "shell/TabStrip.h"

#include "shell/ButtonRowKeys.h"
#include "shell/DesktopLook.h"
#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"
#include "shell/StatusHover.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kv::shell {

namespace {
// The labels' face: 10 pixels of cell in the original's system font, which
// reads like 12 pixels of today's faces.
constexpr int kFontPixels = 12;
constexpr int kPadding = 16;
} // namespace

TabStrip::TabStrip(std::span<const TabInfo> tabs, QWidget* parent) : QWidget(parent), m_tabs(tabs) {
    m_font = font();
    // A larger desktop font enlarges the labels; the strip never gets
    // smaller than its drawn size.
    m_font.setPixelSize(std::max(kFontPixels, QFontInfo(QApplication::font()).pixelSize()));
    m_font.setBold(true);
    QFontMetrics fm(m_font);
    for (const TabInfo& t : m_tabs)
        m_widths.push_back(fm.horizontalAdvance(QString::fromLatin1(t.label)) + 2 * kPadding);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    installShellAccessibility();
    setAccessibleName(QStringLiteral("Tabs"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(fm.height() + 5); // 5 pixels higher than the label font
}

QSize TabStrip::sizeHint() const {
    int w = kHelpWidth;
    for (int x : m_widths)
        w += x;
    return {w, height()};
}

void TabStrip::setCurrent(int index) {
    if (index == m_current)
        return;
    m_current = index;
    m_focus = index;
    update();
    if (QAccessible::isActive() && index >= 0 && index < count()) {
        QAccessibleEvent event(this, QAccessible::Selection);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QString TabStrip::label(int index) const {
    return QString::fromLatin1(m_tabs[static_cast<size_t>(index)].label);
}

QString TabStrip::prompt(int index) const {
    return QString::fromLatin1(m_tabs[static_cast<size_t>(index)].prompt);
}

void TabStrip::press(int index) {
    if (index >= 0 && index < count())
        emit command(m_tabs[static_cast<size_t>(index)].command);
}

void TabStrip::pressHelp() {
    emit helpRequested(m_tabs[static_cast<size_t>(m_current)].helpTopic);
}

void TabStrip::setFocusTab(int index) {
    index = std::clamp(index, 0, count() - 1);
    if (index == m_focus)
        return;
    m_focus = index;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
    if (const int to = steppedIndex(e->key(), m_focus, count()); to >= 0)
        setFocusTab(to);
    else if (isPressKey(e->key()))
        press(m_focus);
    else if (e->key() == Qt::Key_F1)
        pressHelp();
    else
        return QWidget::keyPressEvent(e);
    e->accept();
}

void TabStrip::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
}

void TabStrip::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    m_focus = m_current;
    update();
}

QRect TabStrip::tabRect(int index) const {
    // In a narrow window the tabs share what the help button leaves, each in
    // proportion to its label, so the last never runs under the button.
    int natural = 0;
    for (int w : m_widths)
        natural += w;
    const int room = std::max(0, width() - kHelpWidth - 4);
    const auto fitted = [&](int i) {
        const int w = m_widths[static_cast<size_t>(i)];
        return natural <= room ? w : w * room / natural;
    };
    int x = 4;
    for (int i = 0; i < index; ++i)
        x += fitted(i);
    return {x, 0, fitted(index), height()};
}

QRect TabStrip::helpRect() const {
    return {width() - kHelpWidth, 0, kHelpWidth, height()};
}

int TabStrip::hitTest(QPoint pos) const {
    if (helpRect().contains(pos))
        return count();
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(pos))
            return i;
    return -1;
}

void TabStrip::paintEvent(QPaintEvent*) {
    using namespace pictures;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    p.fillRect(rect(), look::themed(pal, QColor(0xdf, 0xe6, 0xed), pal.color(QPalette::Window)));
    p.setPen(colour::Line);
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    p.setFont(m_font);
    for (int i = 0; i < count(); ++i) {
        const QRectF r = QRectF(tabRect(i)).adjusted(1, 2, -1, 0);
        const bool cur = i == m_current;
        if (cur || i == m_hover) {
            QPainterPath path;
            path.addRoundedRect(r.adjusted(0, 0, 0, 6), 5, 5);
            p.save();
            p.setClipRect(r);
            p.fillPath(path, cur ? look::themed(pal, Qt::white, pal.color(QPalette::Base))
                                 : look::themed(pal, QColor(0xec, 0xf1, 0xf5),
                                                pal.color(QPalette::Button)));
            if (cur) {
                p.setPen(QPen(colour::Line, 1));
                p.drawPath(path);
                p.fillRect(QRectF(r.left() + 4, r.top(), r.width() - 8, 2.5), colour::Accent);
            }
            p.restore();
        }
        p.setPen(
            cur ? look::themed(pal, colour::BarBottom, pal.color(QPalette::Text))
                : look::themed(pal, QColor(0x4b, 0x57, 0x63), pal.color(QPalette::WindowText)));
        p.drawText(r, Qt::AlignCenter,
                   p.fontMetrics().elidedText(label(i), Qt::ElideRight, int(r.width()) - 4));
        if (hasFocus() && i == m_focus) {
            p.save();
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(3.5, 2.5, -3.5, -2.5));
            p.restore();
        }
    }
    // Help button.
    const QRectF h = QRectF(helpRect()).adjusted(10, 2, -10, -2);
    const qreal d = std::min(h.width(), h.height());
    const QRectF c(h.center().x() - d / 2, h.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(m_hover == count() ? colour::Hover.darker(115) : colour::Accent);
    p.drawEllipse(c);
    p.setPen(Qt::white);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("?"));
}

void TabStrip::setHover(int index) {
    if (index == m_hover)
        return;
    m_hover = index;
    update();
    if (index < 0) {
        endHover();
    } else if (index == count()) {
        showHover(QStringLiteral("Display help for \"%1\"")
                      .arg(QString::fromLatin1(m_tabs[static_cast<size_t>(m_current)].label)));
    } else {
        showHover(QString::fromLatin1(m_tabs[static_cast<size_t>(index)].prompt));
    }
}

void TabStrip::mouseMoveEvent(QMouseEvent* e) {
    setHover(hitTest(e->position().toPoint()));
}

void TabStrip::leaveEvent(QEvent*) {
    setHover(-1);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int hit = hitTest(e->position().toPoint());
    if (hit == count())
        pressHelp();
    else
        press(hit);
}

} // namespace kv::shell
