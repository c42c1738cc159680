/*
 * Cuts one glyph out of a picture strip and builds a small row around it that reads "Click",
 * glyph, text.
 */
#include "shell/ClickLegend.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace kv::shell {

QPixmap glyphPixmap(const QImage& glyphs, int glyph) {
    const qreal dpr = glyphs.devicePixelRatio();
    // The strip is measured in device pixels: at ratio 2, glyph 3 starts at 16 * 3 * 2 = 96 and is
    // 32 wide.
    QImage g = glyphs.copy(QRect(int(16 * glyph * dpr), 0, int(16 * dpr), int(16 * dpr)));
    g.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(g);
}

QWidget* clickLegend(const QImage& glyphs, int glyph, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new QLabel(QStringLiteral("Click"), box));
    auto* icon = new QLabel(box);
    icon->setPixmap(glyphPixmap(glyphs, glyph));
    row->addWidget(icon);
    row->addWidget(new QLabel(text, box));
    box->setAccessibleName(QStringLiteral("Click %1").arg(text));
    return box;
}

} // namespace kv::shell
