#include "shell/MessageBand.h"

#include "shell/DesktopLook.h"
#include "shell/Pictures.h"
#include "shell/ShellAccessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kv::shell {

MessageBand::MessageBand(QWidget* parent) : QWidget(parent) {
    installShellAccessibility();
    // Two lines of a larger desktop font still fit.
    setFixedHeight(std::max(kHeight, 2 * QFontMetrics(font()).height() + 6));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MessageBand::setText(const QString& text) {
    // An unchanged text stops here, so repeated calls cause neither a repaint nor another
    // announcement.
    if (text == m_text)
        return;
    m_text = text;
    update();
    // A screen reader hears the change (QWidget sends the name-changed event).
    setAccessibleName(text);
    if (QAccessible::isActive() && !text.isEmpty()) {
        QAccessibleEvent event(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

void MessageBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A pale amber notice; on a dark theme the window's base, tinted.
    const QPalette& pal = palette();
    const QColor amber(0xfd, 0xf6, 0xe3);
    p.fillRect(rect(), look::themed(pal, amber, look::mix(pal.color(QPalette::Base), amber, 0.12)));
    p.setPen(look::themed(pal, QColor(0xe8, 0xd9, 0xa8), pal.color(QPalette::Mid)));
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.setPen(look::themed(pal, QColor(0x5a, 0x45, 0x10), pal.color(QPalette::Text)));
    const QRect r = rect().adjusted(10, 2, -10, -2);
    const QFontMetrics fm(font());
    // Word-wrapped lines that fit the band; the last one shown ends in an
    // ellipsis when text remains.
    QTextLayout layout(m_text, font());
    layout.beginLayout();
    QStringList lines;
    int y = 0;
    int used = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(r.width());
        if (y + fm.height() > r.height() && !lines.isEmpty()) {
            lines.last() =
                fm.elidedText(lines.last() + m_text.mid(used), Qt::ElideRight, r.width());
            used = int(m_text.size());
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength());
        used = line.textStart() + line.textLength();
        y += fm.height();
    }
    layout.endLayout();
    const int total = int(lines.size()) * fm.height();
    int ty = r.top() + (r.height() - total) / 2;
    for (const QString& l : lines) {
        p.drawText(QRect(r.left(), ty, r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   l.trimmed());
        ty += fm.height();
    }
}

} // namespace kv::shell
