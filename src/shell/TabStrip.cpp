#include "shell/TabStrip.h"

#include "shell/DesktopLook.h"
#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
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
// The least padding on each side of a label: the focus frame's dotted line
// runs 4 pixels in from the tab's edge, and a clear pixel keeps it off the
// label's first and last letters.
constexpr int kLeastPadding = 6;
// The focus frame within the tab's drawn box (a tab's rectangle less a
// pixel at each side and two at the top).
constexpr qreal kFrameInset = 3.5;
} // namespace

TabStrip::TabStrip(std::span<const TabInfo> tabs, QWidget* parent)
    : ZoneStrip(parent), m_tabs(tabs) {
    m_font = font();
    // A larger desktop font enlarges the labels; the strip never gets
    // smaller than its drawn size.
    m_font.setPixelSize(std::max(kFontPixels, QFontInfo(QApplication::font()).pixelSize()));
    m_font.setBold(true);
    QFontMetrics fm(m_font);
    for (const TabInfo& t : m_tabs)
        m_widths.push_back(fm.horizontalAdvance(QString::fromLatin1(t.label)) + 2 * kPadding);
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
    setFocusZone(index, false);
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

void TabStrip::activateZone(int index) {
    if (index == count())
        pressHelp();
    else
        press(index);
}

bool TabStrip::otherKey(int key) {
    if (key != Qt::Key_F1)
        return false;
    pressHelp();
    return true;
}

void TabStrip::focusOutEvent(QFocusEvent* e) {
    // The keyboard comes back to the current tab.
    setFocusZone(m_current, false);
    ZoneStrip::focusOutEvent(e);
}

QRect TabStrip::tabRect(int index) const {
    // In a narrow window the tabs first give up their padding, evenly, down
    // to the least that keeps the focus frame off the labels; narrower still
    // they share what the help button leaves in proportion to their labels,
    // so the last never runs under the button.
    const int n = count();
    int natural = 0;
    for (int w : m_widths)
        natural += w;
    const int labels = natural - n * 2 * kPadding;
    const int least = labels + n * 2 * kLeastPadding;
    const int room = std::max(0, width() - kHelpWidth - 4);
    // x of the left edge of tab i (of the strip's end for i = n), from 4.
    const auto left = [&](int i) {
        int before = 0;
        for (int j = 0; j < i; ++j)
            before += m_widths[static_cast<size_t>(j)];
        if (natural <= room)
            return before;
        const int labelsBefore = before - i * 2 * kPadding;
        if (least <= room)
            return labelsBefore + (room - labels) * i / n;
        return (labelsBefore + i * 2 * kLeastPadding) * room / least;
    };
    const int x = left(index);
    return {4 + x, 0, left(index + 1) - x, height()};
}

QRect TabStrip::helpRect() const {
    return {width() - kHelpWidth, 0, kHelpWidth, height()};
}

int TabStrip::zoneAt(QPointF at) const {
    const QPoint pos = at.toPoint();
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
        if (cur || i == hoveredZone()) {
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
        // The label stays inside the focus frame, cut with "..." when the
        // tab is narrower than it.
        const QRectF text = r.adjusted(kLeastPadding - 1, 0, 1 - kLeastPadding, 0);
        p.drawText(text, Qt::AlignCenter,
                   p.fontMetrics().elidedText(label(i), Qt::ElideRight, int(text.width())));
        // Its lower edge on the strip's last row, below the letters' tails.
        if (hasFocus() && i == focusZone())
            drawFocusMark(p, r.adjusted(kFrameInset, 2.5, -kFrameInset, -0.5),
                          palette().color(QPalette::Highlight));
    }
    // Help button.
    const QRectF h = QRectF(helpRect()).adjusted(10, 2, -10, -2);
    const qreal d = std::min(h.width(), h.height());
    const QRectF c(h.center().x() - d / 2, h.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(hoveredZone() == count() ? colour::Hover.darker(115) : colour::Accent);
    p.drawEllipse(c);
    p.setPen(Qt::white);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("?"));
}

QString TabStrip::hoverText(int index) const {
    if (index == count())
        return QStringLiteral("Display help for \"%1\"").arg(label(m_current));
    return prompt(index);
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    activateZone(zoneAt(e->position()));
}

} // namespace kv::shell
