// Redraws the pictures kept as PNG files in this folder, at 1x and 2x:
//   kv_draw_pictures src/shell/resources
// The window loads those files rather than drawing them, so its first paint
// does not wait for the drawing.
#include "shell/Pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kv_draw_pictures FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        // The Select page is opaque: kept without an alpha channel it loads
        // as RGB32 and is drawn on the window as it is, with no conversion
        // (which Qt spreads over threads it would start for the first paint).
        ok &= kv::shell::pictures::selectPage(scale)
                  .convertToFormat(QImage::Format_RGB32)
                  .save(out.filePath(QStringLiteral("select%1.png").arg(suffix)));
        ok &= kv::shell::pictures::splash(scale).save(
            out.filePath(QStringLiteral("splash%1.png").arg(suffix)));
        ok &= kv::shell::pictures::buttonBar(scale).save(
            out.filePath(QStringLiteral("buttonbar%1.png").arg(suffix)));
    }
    return ok ? 0 : 1;
}
