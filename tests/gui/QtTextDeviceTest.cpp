/*
 * Checks the Qt text device from its parts up to painted pixels: the byte codec, the fonts it
 * makes, the widths and heights measured through it and what it draws. A StyleRenderer attached to
 * the device does the measuring and the text drawing. Measuring needs just the device's metrics
 * image, while drawing needs a painter handed over between begin() and end().
 */
#include "platform/qt/QtTextDevice.h"

#include "catalog/StyleRenderer.h"
#include "catalog/TextStyles.h"
#include "platform/qt/TextCodec.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace kv;
using platform::qt::QtTextDevice;

class QtTextDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void codecMapsWindows1252() {
        using platform::qt::fromQString;
        using platform::qt::toQString;
        // The literal is split before the a, because a hex escape takes in every hex digit that
        // follows and would read \x81a as one number.
        QString s = toQString(std::string("\x80\xe9\x81"
                                          "a\x9f"));
        QCOMPARE(s.size(), 5);
        QCOMPARE(s.at(0).unicode(), char16_t(0x20AC));
        QCOMPARE(s.at(1).unicode(), char16_t(0xE9));
        // Byte 0x81 has no character in Windows-1252 and becomes the replacement character. That
        // one has no byte of its own either, so the way back gives a question mark.
        QCOMPARE(s.at(2).unicode(), char16_t(0xFFFD));
        QCOMPARE(s.at(4).unicode(), char16_t(0x0178));
        QCOMPARE(fromQString(s), std::string("\x80\xe9?a\x9f"));
        // These three bytes are the UTF-8 form of one character, so one question mark comes back
        // and not three.
        QCOMPARE(fromQString(QString::fromUtf8("\xe4\xb8\xad")), std::string("?"));
        // One character outside the 16-bit range (a surrogate pair) is one byte.
        QCOMPARE(fromQString(QString::fromUtf8("a\xf0\x9f\x94\xac" "b")), std::string("a?b"));
    }

    void facesAreTheLiberationFonts() {
        QImage metrics(1, 1, QImage::Format_RGB32);
        for (auto face :
             {catalog::Face::Arial, catalog::Face::TimesNewRoman, catalog::Face::CourierNew}) {
            QFont font = QtTextDevice::makeFont({face, 16, false, false, false}, &metrics);
            // QFontInfo tells which font was really found, not the one asked for, so a missing
            // font fails here with the name of its substitute.
            QVERIFY2(QFontInfo(font).family().startsWith(QStringLiteral("Liberation")),
                     qPrintable(QFontInfo(font).family()));
        }
    }

    void stylesMeasureLikeTheirCellHeight() {
        QImage metrics(1, 1, QImage::Format_RGB32);
        QtTextDevice device(&metrics);
        catalog::StyleRenderer renderer;
        renderer.attach(device);
        for (int style : {0, 8, 14, 20}) {
            int height = catalog::styleFont(style).height;
            // The line may be up to 2 pixels lower or 3 higher than the font's nominal height: a
            // height of 16 allows 14 to 19.
            QVERIFY(renderer.lineHeight(style) >= height - 2);
            QVERIFY(renderer.lineHeight(style) <= height + 3);
            QVERIFY(renderer.ascent(style) < renderer.lineHeight(style));
        }
        QVERIFY(renderer.measure(0, "Beaker") > renderer.measure(0, "Be"));
        // Measuring adds up byte advances; it must agree with Qt's own
        // shaping of the text to within a pixel or two.
        for (int style : {0, 8, 14, 21}) {
            // The last two bytes are an accented e and the euro sign, so the sum of advances also
            // covers bytes above ASCII.
            const std::string text = "Beaker, Berzelius Tall Form 100 mL \xe9\x80";
            QFont font = QtTextDevice::makeFont(catalog::styleFont(style), &metrics);
            int qt = QFontMetrics(font, &metrics).horizontalAdvance(platform::qt::toQString(text));
            QVERIFY2(std::abs(renderer.measure(style, text) - qt) <= 2,
                     qPrintable(QString::number(renderer.measure(style, text) - qt)));
        }
        QVERIFY(renderer.measure(14, "Beaker") > renderer.measure(0, "Beaker"));
        renderer.detach();
    }

    void textIsDrawnOpaqueAndPicturesUpright() {
        QImage metrics(1, 1, QImage::Format_RGB32);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QtTextDevice device(&metrics);
        catalog::StyleRenderer renderer;
        renderer.attach(device);
        {
            // The painter lives in its own block so that painting on the image has ended before
            // its pixels are read below.
            QPainter painter(&image);
            device.begin(&painter);
            device.setBackgroundColour({255, 255, 0});
            renderer.drawText(0, 10, 10, "Wide text");
            // Palette rows bottom-up: blue (index 5) first, then red (180).
            const uint8_t rows[8] = {5, 0, 0, 0, 180, 0, 0, 0};
            catalog::PixelView view;
            view.format = catalog::PixelView::Format::Indexed8;
            view.width = 1;
            view.height = 2;
            view.data = rows;
            view.stride = 4;
            std::vector<catalog::Rgb> palette(216);
            palette[5] = {0, 0, 255};
            palette[180] = {255, 0, 0};
            view.palette = palette;
            device.drawPixels({150, 0, 151, 2}, view);
            device.end();
        }
        renderer.detach();
        // The corner of the text cell has the background colour, which shows that the cell was
        // filled and not just the letters painted.
        QCOMPARE(image.pixelColor(10, 10), QColor(255, 255, 0));
        bool ink = false;
        // The yellow background has a grey value of about 215 and white has 255, so a value under
        // 100 can come from the letters alone.
        for (int x = 10; x < 80; ++x)
            for (int y = 10; y < 26; ++y)
                ink = ink || qGray(image.pixel(x, y)) < 100;
        QVERIFY(ink);
        QCOMPARE(image.pixelColor(150, 0), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(150, 1), QColor(0, 0, 255));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(QtTextDeviceTest)
#include "QtTextDeviceTest.moc"
