// Build step: turns the stored PNG pictures into raw pixel files for the
// program's resources:
//   kv_raw_pictures OUT_FOLDER PICTURE.png...
// writes OUT_FOLDER/PICTURE.raw for each. Decoding a PNG costs the first
// paint a few milliseconds (and Qt's image plugin scan); a raw file is one
// copy. Layout (native byte order, read back by pictures::storedSelectPage
// and storedSplash on the machine that built them): "KVPX", then uint32
// width, height and QImage::Format, then height rows of width * 4 bytes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kv_raw_pictures OUT_FOLDER PICTURE.png...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QImage img(path);
        if (img.isNull()) {
            std::fprintf(stderr, "kv_raw_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
        QFile file(out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".raw")));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "kv_raw_pictures: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const uint32_t head[3] = {uint32_t(img.width()), uint32_t(img.height()),
                                  uint32_t(img.format())};
        bool ok = file.write("KVPX", 4) == 4 &&
                  file.write(reinterpret_cast<const char*>(head), sizeof head) == sizeof head;
        for (int y = 0; ok && y < img.height(); ++y)
            ok = file.write(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4) ==
                 img.width() * 4;
        if (!ok || !file.flush()) {
            std::fprintf(stderr, "kv_raw_pictures: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
