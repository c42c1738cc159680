/*
 * Paints one line of bold text on a gradient and shortens it with an ellipsis when the widget is
 * too narrow. Painting and tool tip both use shownText(), so the tip appears exactly when text is
 * cut off.
 */
#include "shell/SummaryLine.h"

#include "shell/DesktopLook.h"
#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace kv::shell {

SummaryLine::SummaryLine(QWidget* parent) : QWidget(parent) {
    installShellAccessibility();
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setPixelSize(look::pixelsAtLeast(12));
    m_font.setBold(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SummaryLine::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateToolTip();
    update();
    // A screen reader hears the change (QWidget sends the name-changed event).
    setAccessibleName(text);
}

QString SummaryLine::shownText() const {
    return QFontMetrics(m_font).elidedText(m_text, Qt::ElideRight, std::max(0, width() - 4));
}

int SummaryLine::neededHeight() const {
    // Must match paintEvent: 4 pixels above the text, then one spare row and the bottom line. A
    // font height of 15 gives 21, with the line on row 20.
    return 4 + QFontMetrics(m_font).height() + 2;
}

void SummaryLine::updateToolTip() {
    // An empty tip removes the old one once the text fits again.
    setToolTip(shownText() == m_text ? QString() : m_text);
}

void SummaryLine::resizeEvent(QResizeEvent*) {
    // The width decides what is cut off, so the tip is checked again.
    updateToolTip();
}

void SummaryLine::paintEvent(QPaintEvent*) {
    using namespace pictures;
    QPainter p(this);
    // Continues the button bar's colours so the top row reads as one band.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, colour::BarTop);
    g.setColorAt(1, colour::BarBottom);
    p.fillRect(rect(), g);
    p.setFont(m_font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 4, width() - 4, height() - 5), Qt::AlignLeft | Qt::AlignTop, shownText());
    p.setPen(colour::BarBottom.darker(140));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace kv::shell
