// The shared controls on their own: the grid's scrolling and selection, the
// column header's sort code, the picture bar's zones, the command line.
#include "platform/qt/QtHost.h"
#include "shell/QtUi.h"
#include "orders/Order.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/OrderPrinting.h"
#include "shell/CommandLine.h"
#include "shell/GridList.h"
#include "shell/GridRowPainter.h"
#include "shell/LazyIconStyle.h"
#include "shell/PictureButtonBar.h"
#include "shell/PrintSetupDialog.h"
#include "printing/qt/PrintJob.h"
#include "shell/Pictures.h"
#include "shell/SplashDialog.h"
#include "shell/StatusHover.h"
#include "shell/TabStrip.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QPainter>
#include <QTimer>

using namespace kv::shell;

namespace {

// Records hover texts the way the status bar shows them.
class RecordingHover : public StatusHoverTarget {
public:
    // Registers this object as the one place hover texts go. The destructor sets the target to
    // null instead of restoring an earlier one, so two of these must not overlap in one scope.
    RecordingHover() { setStatusHoverTarget(this); }
    ~RecordingHover() override { setStatusHoverTarget(nullptr); }
    void showHover(const QString& t) override { text = t; }
    // Falls back to the idle text that the tests compare with once the pointer has left a
    // sensitive area.
    void endHover() override { text = QStringLiteral("Ready"); }
    QString currentText() const override { return text; }
    QString text = QStringLiteral("Ready");
};

// Delivers a mouse move straight to the widget with no button held. The event is handled before
// sendEvent returns, so a test can look at the hover text on its next line, and the real cursor
// stays where it is.
void moveTo(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Where the keyboard's frame on zone `index` of a strip (Home, then Right
// to it) meets the zone's label: empty when the frame touches none of the
// label's pixels and holds them all. The frame is what focus changes; the
// label is what differs from the zone's background, read per row one pixel
// in from its left edge; the left edge (a heading's separator) and the last
// row (a line under every zone) are no label's.
QString focusFrameFault(QWidget& strip, int index, const QRect& zone) {
    strip.clearFocus();
    const QImage plain = strip.grab().toImage();
    strip.activateWindow();
    strip.setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([&strip] { return strip.hasFocus(); }))
        return QStringLiteral("no focus");
    QTest::keyClick(&strip, Qt::Key_Home);
    for (int k = 0; k < index; ++k)
        QTest::keyClick(&strip, Qt::Key_Right);
    const QImage focused = strip.grab().toImage();
    if (plain.size() != focused.size())
        return QStringLiteral("the two pictures differ in size");
    QRect ink, frame;
    bool overlap = false;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const bool isInk = y < plain.height() - 1 && x > zone.left() &&
                               plain.pixel(x, y) != plain.pixel(zone.left() + 1, y);
            const bool isFrame = focused.pixel(x, y) != plain.pixel(x, y);
            if (isInk)
                ink |= QRect(x, y, 1, 1);
            if (isFrame)
                frame |= QRect(x, y, 1, 1);
            overlap = overlap || (isInk && isFrame);
        }
    const QString where = QStringLiteral("label %1,%2 %3x%4, frame %5,%6 %7x%8")
                              .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (ink.isEmpty() || frame.isEmpty())
        return QStringLiteral("no label or no frame: ") + where;
    if (overlap)
        return QStringLiteral("the frame is on the label: ") + where;
    if (!frame.adjusted(1, 1, -1, -1).contains(ink))
        return QStringLiteral("the label runs out of the frame: ") + where;
    return {};
}

// Stands in for the picture bar's artwork: one flat colour, 100 x 20 logical pixels. The pixel
// size grows with the ratio (200 x 40 at 2.0), and setting the ratio on the image keeps its
// logical size equal to the QSize(100, 20) handed to the bar.
QImage plainBar(qreal dpr, const QColor& fg) {
    QImage img(QSize(int(100 * dpr), int(20 * dpr)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(fg);
    return img;
}

} // namespace

class ShellControlsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config;

private slots:
    // Runs once before the first test, so the variable is in place before a QtHost is created.
    // Without it the run would read and write the settings of the user who starts it.
    void initTestCase() {
        // Settings and Kestrava.INI of this run live in a folder of its own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    // Covers the cap of six, the newest-first order, the handling of a file added twice and what
    // reaches the disk.
    void recentFilesKeepTheSixNewest() {
        kv::platform::qt::QtHost host;
        // Adding order7 pushes order1 out, which leaves 7, 6, 5, 4, 3, 2.
        for (int i = 1; i <= 7; ++i)
            host.addRecentFile(config.filePath(QStringLiteral("order%1.qlm").arg(i)));
        // A file already on the list moves to the front instead of being entered twice: the list
        // becomes 3, 7, 6, 5, 4, 2 and nothing drops off its end.
        host.addRecentFile(config.filePath(QStringLiteral("order3.qlm")));
        const QStringList files = host.recentFiles();
        QCOMPARE(files.size(), 6);
        QCOMPARE(files.first(), config.filePath(QStringLiteral("order3.qlm")));
        QCOMPARE(files[1], config.filePath(QStringLiteral("order7.qlm")));
        QVERIFY(!files.contains(config.filePath(QStringLiteral("order1.qlm"))));
        QCOMPARE(files.count(config.filePath(QStringLiteral("order3.qlm"))), 1);
        // A second host (the next run) reads the same list, kept in the
        // user's Kestrava folder and nowhere else.
        QCOMPARE(kv::platform::qt::QtHost().recentFiles(), files);
        QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Kestrava")});
        // This exact match holds while no INI file has been written yet, so the test has to stay
        // ahead of the one that creates it.
        QCOMPARE(QDir(config.filePath(QStringLiteral("Kestrava"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("Kestrava.conf")});
        // The list in files is a copy taken earlier, so its first entry can still name what to
        // remove after the host's own list changes.
        host.removeRecentFile(files.first());
        QCOMPARE(host.recentFiles().size(), 5);
    }

    // The window's style reads the overflow icons late; when they are used
    // they are the style's own, for every size and scale, with or without a
    // widget, and the other icons are the style's too.
    void lateStandardIconsAreTheStylesOwn() {
        kv::shell::LazyIconStyle style;
        QWidget widget;
        const QStyle* own = QApplication::style();
        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                 QStyle::SP_ToolBarVerticalExtensionButton,
                                 QStyle::SP_MessageBoxWarning}) {
            for (const QWidget* on : {static_cast<const QWidget*>(nullptr),
                                      static_cast<const QWidget*>(&widget)}) {
                const QIcon late = style.standardIcon(which, nullptr, on);
                const QIcon direct = own->standardIcon(which, nullptr, on);
                QCOMPARE(late.isNull(), direct.isNull());
                QCOMPARE(late.availableSizes(), direct.availableSizes());
                for (const int size : {16, 32})
                    for (const qreal scale : {1.0, 2.0})
                        QCOMPARE(late.pixmap(QSize(size, size), scale).toImage(),
                                 direct.pixmap(QSize(size, size), scale).toImage());
                QCOMPARE(QIcon(late).pixmap(24, QIcon::Disabled).toImage(),
                         direct.pixmap(24, QIcon::Disabled).toImage());
            }
        }
        QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarExtensionExtent),
                 own->pixelMetric(QStyle::PM_ToolBarExtensionExtent));
    }

    void iniIsReadFromTheConfigurationFolder() {
        // With no INI file at all, a lookup gives an empty string and not an error.
        QCOMPARE(kv::platform::qt::QtHost().iniValue("KVR01", "InstallMediaData"), std::string());
        // mkpath also succeeds when the folder is already there, so this works whether or not an
        // earlier test has saved settings.
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Kestrava")));
        QFile ini(config.filePath(QStringLiteral("Kestrava/Kestrava.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[KVR01]\nInstallMediaData=/media/cd/DATA/\n");
        // Closing flushes the text to disk, which has to happen before the next host reads it.
        ini.close();
        // The settings are read once per run: the next run sees the new file.
        kv::platform::qt::QtHost host;
        QCOMPARE(host.iniValue("KVR01", "InstallMediaData"), std::string("/media/cd/DATA/"));
        // A key missing from a section that does exist gives an empty string too, so callers
        // cannot tell the two cases apart by the value.
        QCOMPARE(host.iniValue("KVR01", "InstallMediaExtras"), std::string());
    }

    void orderFormRefusesPaperTooSmallForIt() {
        // The first page is drawn at fixed places: on A5 its blocks overlap.
        OrderPrinting printing(nullptr);
        printing.printer().setOutputFileName(config.filePath(QStringLiteral("form.pdf")));
        printing.printer().setPageSize(QPageSize(QPageSize::A5));
        kv::platform::testing::ScopedScriptedUi ui;
        kv::orders::Order order(0);
        QVERIFY(!printing.printOrder(order, true));
        QCOMPARE(ui.lastText(), std::string("The order form needs a Letter, Legal or A4 page. "
                                            "Please choose a larger paper size with File > "
                                            "Print Setup."));
    }

    // A direct print (the command line's /p and /pt) names what stops it:
    // no printer at all, or none of the name asked for.
    void directPrintWithoutThePrinterSaysWhy() {
        kv::platform::testing::ScopedScriptedUi ui;
        OrderPrinting printing(nullptr);
        QVERIFY(!printing.setPrinterName(QStringLiteral("No Such Printer 7")));
        QCOMPARE(ui.lastText(), std::string("There is no printer named \"No Such Printer 7\"."));
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed here");
        kv::orders::Order order(0);
        QVERIFY(!printing.printOrder(order, true));
        const std::string noPrinter = "No printer is installed, so the order cannot be printed.";
        QCOMPARE(ui.lastText(), noPrinter);
        // The window program prints without a window and ends: the reason
        // goes to standard error, and no message box waits for a click.
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(KV_KESTRAVA),
                  {QStringLiteral("/p"), QStringLiteral(KV_FIXTURES_DIR "/orders/v2001.qlm")});
        QVERIFY(run.waitForStarted());
        if (!run.waitForFinished(20000)) {
            run.kill();
            run.waitForFinished();
            QFAIL("kestrava /p did not end");
        }
        QCOMPARE(run.exitCode(), 1);
        QVERIFY2(run.readAllStandardError().contains("kestrava: " + QByteArray(noPrinter.c_str())),
                 "no reason on standard error");
    }

    // Walks through the dialog three times on one printer: cancelled, accepted, and opened again
    // to see that the accepted choices are read back. The printer object is the only thing that
    // carries state from one dialog to the next.
    void printSetupChoosesThePrinterAndItsPaper() {
        QPrinter printer(QPrinter::HighResolution);
        // PDF output needs no installed printer, so everything up to the last block runs on a
        // machine that has none.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        {
            // Cancel leaves the printer as it was.
            PrintSetupDialog dialog(printer);
            dialog.paperList()->setCurrentIndex(dialog.paperList()->findText(
                QPageSize::name(QPageSize::A4)));
            // The A4 choice above lives in the dialog's list alone. It may reach the printer in
            // accept and nowhere earlier, or Cancel could not leave Letter in place.
            dialog.reject();
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        }
        PrintSetupDialog dialog(printer);
        QComboBox* printers = dialog.printerList();
        // Every installed printer is offered, and the PDF file last; a PDF
        // printer opens on that choice.
        QCOMPARE(printers->count(), QPrinterInfo::availablePrinterNames().size() + 1);
        QCOMPARE(printers->currentText(), PrintSetupDialog::pdfChoice());
        QCOMPARE(dialog.paperList()->currentText(), QPageSize::name(QPageSize::Letter));
        dialog.paperList()->setCurrentIndex(dialog.paperList()->findText(
            QPageSize::name(QPageSize::A4)));
        // The button is found by position, the second radio button in the dialog. Adding or
        // reordering radio buttons there changes what this line selects, here and in the check
        // further down.
        dialog.findChildren<QRadioButton*>().value(1)->setChecked(true); // Landscape
        dialog.accept();
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // Opened again, the dialog shows what was chosen.
        PrintSetupDialog again(printer);
        QCOMPARE(again.paperList()->currentText(), QPageSize::name(QPageSize::A4));
        QVERIFY(again.findChildren<QRadioButton*>().value(1)->isChecked());
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            // An installed printer takes over from the PDF file.
            again.printerList()->setCurrentIndex(0);
            again.accept();
            QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
            // Index 0 of the dialog's list is expected to be the first name Qt reports, so the
            // dialog has to keep Qt's order and put its PDF entry after the printers.
            QCOMPARE(printer.printerName(), QPrinterInfo::availablePrinterNames().value(0));
        }
    }

    // Page sizes travel as int so that the column needs no registered enum type; the test casts
    // its result the same way.
    void paperDefaultsToTheLocales_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("paper");
        QTest::newRow("US") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("Canada") << "fr_CA" << int(QPageSize::Letter);
        QTest::newRow("Mexico") << "es_MX" << int(QPageSize::Letter);
        QTest::newRow("C") << "C" << int(QPageSize::Letter);
        QTest::newRow("UK") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
        QTest::newRow("Japan") << "ja_JP" << int(QPageSize::A4);
    }
    void paperDefaultsToTheLocales() {
        QFETCH(QString, locale);
        QFETCH(int, paper);
        QCOMPARE(int(kv::printing::localePageSize(QLocale(locale))), paper);
    }

    void previewShowsTwoPagesSideBySide() {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer);
        OrderPrinting::showPagesSideBySide(dialog);
        auto* view = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(view);
        QCOMPARE(view->viewMode(), QPrintPreviewWidget::AllPagesView);
        // Shown, the two pages fit the dialog rather than coming up at the
        // printer's resolution (1200 dpi on the screen's 96: 1250 %).
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [](QPrinter* p) {
            QPainter painter(p);
            p->newPage();
        });
        qreal zoom = 0;
        int pages = 0;
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, &dialog, [&] {
                zoom = view->zoomFactor();
                pages = view->pageCount();
                dialog.reject();
            });
        });
        dialog.exec();
        QCOMPARE(pages, 2);
        QVERIFY2(zoom > 0 && zoom < 1, qPrintable(QString::number(zoom)));
    }

    // The expected positions agree with top * 1000 / (count - 1), held to at most 999. Row 90 of
    // 100 gives 90000 / 99 = 909, and row 6 of 7 would give 1000, so it stops at 999.
    void scrollFormulas_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("top row 0") << 0 << 100 << 0;
        QTest::newRow("top row 90 of 100") << 90 << 100 << 909;
        QTest::newRow("last of 7") << 6 << 7 << 999;
    }
    void scrollFormulas() {
        QFETCH(int, top);
        QFETCH(int, count);
        QFETCH(int, position);
        QCOMPARE(GridList::scrollPosition(top, count), position);
    }

    void scrollingToTheBottomShowsTheLastVisibleRows() {
        GridList grid(GridList::Selection::None, 16);
        // The frame is added on both sides so that exactly 160 pixels remain for rows. At 16
        // pixels a row that is 10 visible rows, the number the rest of the test counts with.
        grid.resize(300, 160 + 2 * grid.frameWidth());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setRowCount(100);
        QCOMPARE(grid.visibleRows(), 10);
        // Going to the end puts row 100 - 10 = 90 on top and the thumb at 909. The thumb does not
        // go to the end of its range, since its position follows the top row.
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(grid.topRow(), 90);
        QCOMPARE(grid.verticalScrollBar()->value(), 909);
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(grid.topRow(), 89);
        // A page is the 10 visible rows, so the top goes from 89 to 79.
        grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(grid.topRow(), 79);
        // A dragged thumb maps back through p * (count + 1) / 1000.
        grid.verticalScrollBar()->setValue(500);
        // 500 * 101 / 1000 is 50.5, cut to 50.
        QCOMPARE(grid.topRow(), 50);
        // Deleting rows clamps the top row to the rows left.
        grid.deleteRows(40, 60);
        // Rows 0 to 39 remain, so the former top row 50 no longer exists.
        QVERIFY(grid.topRow() <= 39);
    }

    // Scrolling moves the drawn rows instead of drawing them again; what the
    // window shows afterwards must be what a fresh paint gives, also with a
    // part row left at the bottom of a list whose height is no whole number
    // of rows.
    void scrolledRowsShowWhatAFreshPaintShows() {
        GridList grid(GridList::Selection::None, 16);
        grid.resize(300, 160 + 9 + 2 * grid.frameWidth());
        grid.drawRow = [](GridRowPainter& row, int r, bool) {
            row.painter().fillRect(QRect(0, row.top(), 300, row.height()),
                                   QColor::fromHsv((r * 37) % 360, 200, 220));
            row.textAt(20, QString::number(r));
        };
        grid.setRowCount(100);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.visibleRows(), 10);
        for (int top : {3, 1, 6, 2, 9, 4, 5, 0, 7}) {
            grid.scrollTo(top);
            QCoreApplication::processEvents();
        }
        QWidget* view = grid.viewport();
        const QPoint at = view->mapTo(&grid, QPoint(0, 0));
        const QImage shown = grid.screen()
                                 ->grabWindow(grid.winId(), at.x(), at.y(), view->width(),
                                              view->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), fresh.size());
        QVERIFY(shown == fresh);
    }

    void rowsAddedToAHiddenListLeaveItAtTheTop() {
        QWidget holder;
        holder.resize(300, 300);
        auto* grid = new GridList(GridList::Selection::None, 16, &holder);
        grid->setGeometry(0, 0, 300, 300);
        // An explicit hide keeps the grid hidden when its parent is shown, which is why it gets a
        // show call of its own below. The rows are inserted before either call.
        grid->hide();
        for (int i = 0; i < 4; ++i)
            grid->insertRows(i, 1);
        holder.show();
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QCOMPARE(grid->topRow(), 0);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }

    // The bar shows exactly when the rows overflow, also when the count
    // changes while the list is on a page out of view.
    void scrollBarFollowsTheRowCount_data() {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<bool>("hiddenWhileSet");
        for (bool hidden : {false, true}) {
            const QString where = hidden ? QStringLiteral(" (hidden)") : QString();
            QTest::newRow(qPrintable(QStringLiteral("many then few%1").arg(where)))
                << QList<int>{100, 3} << hidden;
            QTest::newRow(qPrintable(QStringLiteral("few then many%1").arg(where)))
                << QList<int>{3, 100} << hidden;
            QTest::newRow(qPrintable(QStringLiteral("few, many, few%1").arg(where)))
                << QList<int>{3, 12, 2} << hidden;
        }
    }
    void scrollBarFollowsTheRowCount() {
        QFETCH(QList<int>, counts);
        QFETCH(bool, hiddenWhileSet);
        QWidget holder;
        holder.resize(300, 160);
        auto* grid = new GridList(GridList::Selection::None, 16, &holder);
        grid->setGeometry(0, 0, 300, 160 + 2 * grid->frameWidth());
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        for (int count : counts) {
            if (hiddenWhileSet)
                grid->hide();
            grid->setRowCount(count);
            grid->show();
            QCoreApplication::processEvents();
            QCOMPARE(grid->verticalScrollBar()->isVisible(), count > grid->visibleRows());
        }
    }

    void clicksApplyTheSelectionBeforeTheCallback() {
        for (auto mode : {GridList::Selection::Single, GridList::Selection::Multiple}) {
            GridList grid(mode, 16);
            grid.resize(300, 200);
            grid.show();
            QVERIFY(QTest::qWaitForWindowExposed(&grid));
            grid.setRowCount(5);
            QList<QPair<int, bool>> clicks;
            // Asks for the selection from inside the callback. Were the callback run first, the
            // first click would be recorded as not selected.
            grid.clickRow = [&](int row, int) { clicks.append({row, grid.isSelected(row)}); };
            // y = 36 falls in row 2, which covers 32 to 47. The same spot is clicked twice to tell
            // the two modes apart.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 16 + 4));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 2 * 16 + 4));
            // Below the last row nothing is hit.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 7 * 16 + 4));
            QCOMPARE(clicks.size(), 2);
            QCOMPARE(clicks[0], qMakePair(2, true));
            // Single keeps the row; multiple toggles it off again.
            QCOMPARE(clicks[1].second, mode == GridList::Selection::Single);
            if (mode == GridList::Selection::Multiple) {
                // Row 0 has not been touched before, so a double click has to leave it selected
                // and not toggle it on and off again.
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, 4));
                QVERIFY(grid.isSelected(0));
            }
        }
    }

    void headerClicksFlipAndMoveTheSortColumn() {
        // Declared before the bar, so the target is registered by the time the bar first reports a
        // hover.
        RecordingHover hover;
        ColumnHeaderBar bar({{QStringLiteral("Line"), 40, ColumnHeaderBar::AlignCenter},
                             {QStringLiteral("Description"), -1, 0},
                             {QStringLiteral("Qty"), 68, ColumnHeaderBar::AlignCenter},
                             {QString(), 15, ColumnHeaderBar::NotSortable}},
                            1284);
        bar.resize(400, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The stretching column takes what the fixed ones leave, from x = 1.
        QCOMPARE(bar.columnRect(1), QRect(41, 0, 400 - 2 - 40 - 68 - 15, bar.height()));
        // The expected rectangle above starts at 1 + 40 = 41 and is 275 wide: 400 less one pixel
        // at each side and the fixed 40, 68 and 15.
        QSignalSpy sent(&bar, &ColumnHeaderBar::sortRequested);
        const QPoint qty = bar.columnRect(2).center();
        moveTo(&bar, qty);
        QCOMPARE(hover.text, QStringLiteral("Sort by this column"));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, qty);
        // A sort code is the column's position counted from 1, with a minus sign for descending.
        // The column at index 2 therefore gives 3, then -3 on the second click.
        QCOMPARE(bar.sortCode(), 3);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, qty);
        QCOMPARE(bar.sortCode(), -3);
        QCOMPARE(sent.size(), 2);
        // The signal carries the command number given to the constructor and not the sort code, so
        // a receiver asks the bar for the code.
        QCOMPARE(sent.last().first().toInt(), 1284);
        // The last column is not sortable: no hover, no command, no change.
        const QPoint last = bar.columnRect(3).center();
        moveTo(&bar, last);
        QCOMPARE(hover.text, QStringLiteral("Ready"));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, last);
        QCOMPARE(bar.sortCode(), -3);
        QCOMPARE(sent.size(), 2);
        // Another column becomes the sort column, ascending.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.columnRect(0).center());
        QCOMPARE(bar.sortCode(), 1);
        bar.setSortCode(-2);
        QCOMPARE(bar.sortCode(), -2);
    }

    // The columns are laid out once for a width and font: a new width or a
    // new font alone lays them out again.
    void headerColumnsFollowTheBarsWidthAndFont() {
        ColumnHeaderBar bar({{QStringLiteral("Line"), 40, ColumnHeaderBar::AlignCenter},
                             {QStringLiteral("Description"), -1, 0},
                             {QStringLiteral("Qty"), 68, ColumnHeaderBar::AlignCenter},
                             {QString(), 15, ColumnHeaderBar::NotSortable}},
                            1284);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const auto laidOutAsTheWidthsSay = [&bar] {
            const std::vector<int> widths = ColumnHeaderBar::columnWidths(
                bar.columns(), bar.width(), bar.stretchCap(), bar.widthScale());
            int x = 1;
            for (int c = 0; c < bar.columnCount(); ++c) {
                const QRect r = bar.columnRect(c);
                if (r.left() != x || r.width() != widths[size_t(c)] || bar.columnAt(r.center().x()) != c)
                    return false;
                x += r.width();
            }
            return true;
        };
        const unsigned first = bar.layoutSerial();
        bar.resize(1900, bar.height());
        QVERIFY(laidOutAsTheWidthsSay());
        QCOMPARE(bar.columnRect(1).width(), bar.stretchCap());
        QCOMPARE(bar.layoutSerial(), first + 1);
        bar.resize(500, bar.height());
        QVERIFY(laidOutAsTheWidthsSay());
        QFont big = bar.font();
        big.setPixelSize(24);
        bar.setFont(big);
        QVERIFY(laidOutAsTheWidthsSay());
        QCOMPARE(bar.columnRect(0).width(), 80);
        // Asked again at the same width and font: the same layout.
        const unsigned now = bar.layoutSerial();
        bar.columnRect(2);
        QCOMPARE(bar.layoutSerial(), now);
    }

    // The keyboard's dotted frame lies around the label of its tab, never
    // on a letter, in a narrow window (labels given room first, then cut)
    // and a wide one: the pixels the frame changes are none of the label's
    // and the label's all lie within the frame.
    void tabFocusFrameStaysOffTheLabel_data() {
        QTest::addColumn<int>("tabs"); // 0 main, 1 search, 2 order info
        QTest::addColumn<int>("width");
        QTest::newRow("main 500") << 0 << 500;
        QTest::newRow("main 420") << 0 << 420;
        QTest::newRow("main 1920") << 0 << 1920;
        QTest::newRow("search 500") << 1 << 500;
        QTest::newRow("order info 500") << 2 << 500;
    }
    void tabFocusFrameStaysOffTheLabel() {
        QFETCH(int, tabs);
        QFETCH(int, width);
        TabStrip strip(tabs == 0 ? mainTabs() : tabs == 1 ? searchSubTabs() : orderInfoSubTabs());
        strip.resize(width, strip.height());
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const int n = strip.count();
        for (int i = 0; i < n; ++i) {
            // The tab under test is never the current one, whose box and
            // accent are drawn around it.
            strip.setCurrent((i + 1) % n);
            const QString fault = focusFrameFault(strip, i, strip.tabRect(i));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("tab %1 \"%2\": %3")
                                                     .arg(i)
                                                     .arg(strip.label(i), fault)));
        }
    }

    // The same for the column headings' frame, over both kinds of label
    // (centred and right-aligned) and the letters' tails ("Qty").
    void headingFocusFrameStaysOffTheLabel() {
        ColumnHeaderBar bar({{QStringLiteral("Line"), 40, ColumnHeaderBar::AlignCenter},
                             {QStringLiteral("Description"), -1, 0},
                             {QStringLiteral("Qty"), 68, ColumnHeaderBar::AlignCenter},
                             {QStringLiteral("Extended"), 68, ColumnHeaderBar::AlignRight},
                             {QString(), 15, ColumnHeaderBar::NotSortable}},
                            1284);
        bar.resize(600, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        for (int c = 0; c < bar.namedColumnCount(); ++c) {
            const QString fault = focusFrameFault(bar, c, bar.columnRect(c));
            QVERIFY2(fault.isEmpty(), qPrintable(bar.label(c) + QStringLiteral(": ") + fault));
        }
    }

    void pictureBarZonesFollowTheRightEdge() {
        RecordingHover hover;
        // Stretch columns at 60; one zone left of them, one right.
        PictureButtonBar bar(plainBar, QSize(100, 20), 60, 60,
                             {{{10, 2, 20, 16}, 1, QStringLiteral("left")},
                              {{70, 2, 20, 16}, 2, QStringLiteral("right")}});
        // The artwork is 100 wide and the bar 300, so 200 extra pixels are inserted at x = 60. The
        // zone at 10 stays, and the one at 70 moves to 270.
        bar.resize(300, 20);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.zoneRect(0), QRect(10, 2, 20, 16));
        QCOMPARE(bar.zoneRect(1), QRect(270, 2, 20, 16));
        QSignalSpy sent(&bar, &PictureButtonBar::command);
        moveTo(&bar, bar.zoneRect(1).center());
        QCOMPARE(hover.text, QStringLiteral("right"));
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.zoneRect(1).center());
        QCOMPARE(sent.size(), 1);
        // The value sent is the zone's command, 2, and not its index, 1.
        QCOMPARE(sent.first().first().toInt(), 2);
        // Pressed on a zone and released elsewhere sends nothing.
        QTest::mousePress(&bar, Qt::LeftButton, {}, bar.zoneRect(0).center());
        // x = 150 lies in the stretched middle, outside both zones. Leaving the pressed zone also
        // ends its hover text.
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(150, 10));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(hover.text, QStringLiteral("Ready"));
    }

    void splashClosesByItselfAndAboutOnlyOnContinue() {
        SplashDialog splash(SplashDialog::Mode::Splash);
        QVERIFY(splash.timer());
        QCOMPARE(splash.timer()->interval(), 5000);
        QVERIFY(splash.timer()->isSingleShot());
        QVERIFY(splash.width() >= 420 + 16);
        splash.show();
        // Fires the timer's signal through the meta-object, so the test need not wait out the five
        // seconds.
        QMetaObject::invokeMethod(splash.timer(), "timeout");
        QVERIFY(!splash.isVisible());
        SplashDialog about(SplashDialog::Mode::About);
        QVERIFY(!about.timer());
    }

    void splashIsOnTheScreenBeforeTheWindow() {
        SplashDialog splash(SplashDialog::Mode::Splash);
        QWidget window;
        // What the window finds when it is shown.
        struct Watch : QObject {
            // Watches two objects with one filter: paints of the splash are counted, and when the
            // window's Show event arrives the state of the splash at that moment is noted.
            // Checking after showBefore returns could not tell which of the two came first.
            SplashDialog* splash;
            int splashPaints = 0;
            bool splashUpAtShow = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (o == splash && e->type() == QEvent::Paint)
                    ++splashPaints;
                else if (o != splash && e->type() == QEvent::Show)
                    splashUpAtShow = splash->isVisible() && splashPaints > 0;
                // False lets each event go on to its widget. True would swallow the paint and show
                // events being observed.
                return false;
            }
        } watch;
        watch.splash = &splash;
        splash.installEventFilter(&watch);
        window.installEventFilter(&watch);
        splash.showBefore(window);
        QVERIFY(window.isVisible());
        QVERIFY(watch.splashUpAtShow);
    }

    void storedPicturesComeFromTheResources_data() {
        QTest::addColumn<bool>("select");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("select 1x") << true << 1.0;
        QTest::newRow("select 2x") << true << 2.0;
        QTest::newRow("splash 1x") << false << 1.0;
        QTest::newRow("splash 2x") << false << 2.0;
    }
    void storedPicturesComeFromTheResources() {
        // A missing or damaged raw copy would silently fall back to drawing
        // the picture on the first paint; drawn pictures carry an alpha
        // channel, the Select page's stored copy does not.
        QFETCH(bool, select);
        QFETCH(qreal, dpr);
        const QImage img = select ? pictures::storedSelectPage(dpr) : pictures::storedSplash(dpr);
        const QSize logical = select ? pictures::kSelectPageSize : pictures::kSplashSize;
        // At 2x the image has twice the pixels each way, yet its logical size has to stay the
        // same, or the picture would be laid out at double size.
        QCOMPARE(img.deviceIndependentSize().toSize(), logical);
        QCOMPARE(img.devicePixelRatio(), dpr);
        if (select) {
            QCOMPARE(img.format(), QImage::Format_RGB32);
            QCOMPARE(img.pixelColor(0, 0), pictures::selectPage(1).pixelColor(0, 0));
        } else {
            QCOMPARE(img.format(), QImage::Format_ARGB32_Premultiplied);
        }
    }

    void messageBoxesShowTheirTextsAsPlainText() {
        // A file name or description that looks like markup is shown as typed.
        kv::shell::QtUi ui;
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            format = box->textFormat();
            box->accept();
        });
        ui.message("<b>Beaker</b> & <i>Flask</i>");
        QCOMPARE(shown, QStringLiteral("<b>Beaker</b> & <i>Flask</i>"));
        QCOMPARE(format, Qt::PlainText);
    }

    void enterPressesTheQuestionsDefaultAnswer_data() {
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << int(kv::platform::Answer::Yes) << true;
        QTest::newRow("no") << int(kv::platform::Answer::No) << false;
    }
    void enterPressesTheQuestionsDefaultAnswer() {
        QFETCH(int, defaultAnswer);
        QFETCH(bool, yes);
        kv::shell::QtUi ui;
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(ui.ask("Delete?", kv::platform::Icon::Question,
                        static_cast<kv::platform::Answer>(defaultAnswer)),
                 yes);
    }

    void commandLineSwitches_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("splash");
        QTest::newRow("nothing") << QStringList() << QString() << true;
        QTest::newRow("file") << QStringList{QStringLiteral("a.qlm")} << QStringLiteral("a.qlm")
                              << true;
        QTest::newRow("nosplash any case")
            << QStringList{QStringLiteral("/NoSplash"), QStringLiteral("b.qlm")}
            << QStringLiteral("b.qlm") << false;
        QTest::newRow("dash form")
            << QStringList{QStringLiteral("-NOSPLASH")} << QString() << false;
        QTest::newRow("embedding")
            << QStringList{QStringLiteral("/Embedding")} << QString() << false;
        // A file manager passes absolute paths: they are files, not switches.
        QTest::newRow("absolute path")
            << QStringList{QStringLiteral("/nosplash"), QStringLiteral("/home/pat/order.qlm")}
            << QStringLiteral("/home/pat/order.qlm") << false;
        QTest::newRow("slash p stays the print switch")
            << QStringList{QStringLiteral("/p")} << QString() << true;
    }
    // Arguments are passed without a program name, so the first entry may already be the file. The
    // table covers switches with a slash and with a dash, in mixed case, and before a file.
    void commandLineSwitches() {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(bool, splash);
        const CommandLine line = CommandLine::parse(args);
        QCOMPARE(line.file, file);
        QCOMPARE(line.splashAllowed(), splash);
    }
};

// Supplies main with a QApplication and runs the class. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ShellControlsTest)
#include "ShellControlsTest.moc"
