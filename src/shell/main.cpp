// kestrava: the window program.
#include "bookmarks/BookmarkCollection.h"
#include "catalog/CatalogEntry.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "orders/CurrentOrder.h"
#include "platform/qt/QtHost.h"
#include "search/CatalogPageSource.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/CommandLine.h"
#include "shell/FirstPaintQuit.h"
#include "shell/FontConfigWarmUp.h"
#include "shell/HelpView.h"
#include "shell/LazyIconStyle.h"
#include "shell/OrderPrinting.h"
#include "shell/Pictures.h"
#include "shell/QtUi.h"
#include "shell/RecoveryKeeper.h"
#include "shell/ScreenshotTour.h"
#include "shell/SplashDialog.h"
#include "usage/UsageCounters.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The batch modes (benchmark, screenshots) run unattended: messages go to
// standard error and questions are answered No.
class BatchUi : public kv::platform::Ui {
public:
    void message(const std::string& text, kv::platform::Icon) override {
        std::fprintf(stderr, "kestrava: %s\n", text.c_str());
    }
    bool ask(const std::string& text, kv::platform::Icon icon, kv::platform::Answer) override {
        message(text, icon);
        return false;
    }
    kv::platform::SaveAnswer askSaveChanges(const std::string&) override {
        return kv::platform::SaveAnswer::No;
    }
};

} // namespace

int main(int argc, char** argv) {
    using namespace kv;
    // Runs beside the window system's connection; joined before the first font.
    shell::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Norvane Applications"));
    QApplication::setApplicationName(QStringLiteral("Kestrava"));
    // Ties the windows to the installed menu entry (its icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.calvex.Kestrava"));
    // One face for the whole window: the button bar and the summary line
    // are drawn in "Arial", and one family keeps the first paint quick.
    QFont face(QStringLiteral("Arial"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSize(QApplication::font().pointSize());
    QApplication::setFont(face);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(shell::pictures::appIcon(64))));
    // The style's icons are read when first shown, not before the first frame.
    QApplication::setStyle(new shell::LazyIconStyle);

    platform::qt::QtHost host;
    platform::setHost(&host);
    shell::QtUi ui;
    BatchUi batchUi;
    platform::setUi(&ui);

    // The command line first: the batch modes answer no questions.
    const shell::CommandLine line = shell::CommandLine::parse(app.arguments().mid(1));
    const bool batch = line.quitAfterPaint || !line.screenshotDir.isEmpty();
    // A print from the command line shows no window either: what stops it
    // is said on standard error.
    if (batch || line.print || line.printTo)
        platform::setUi(&batchUi);

    // The count header of the item tables; a missing table ends the program.
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    itemdb::loadTableHeader();

    // A placeholder order, so the windows created next find one.
    auto placeholder = std::make_unique<orders::Order>();
    orders::setCurrentOrder(placeholder.get());

    // The catalog text database (the Browse page's), a new order and the window.
    std::unique_ptr<catalog::CatalogTextFile> catalogFile = catalog::CatalogTextFile::open(host);
    orders::OrderFileContext context;
    context.catalog = {catalogFile ? catalogFile->stamp() : 0,
                       catalogFile && catalogFile->available()};
    bookmarks::BookmarkCollection bookmarkSets;
    context.bookmarks = &bookmarkSets;
    context.platformCode = usage::platformCode(host.osVersion());
    orders::COrderDoc doc(context);
    fontConfig.wait();
    shell::CMainFrame frame(doc, &host);
    shell::COrderView::Hooks hooks;
    search::CatalogPageSource pages;
    hooks.pages = &pages;
    if (catalogFile) {
        catalog::CatalogTextFile* file = catalogFile.get();
        hooks.entriesForItems = [file](const common::ItemSet& items, size_t limit) {
            auto found = file->entriesForItems(items, limit);
            return search::SearchShell::EntryList{std::move(found.positions), found.overflow};
        };
    }
    // The Browse page shows the catalog and stands in for its other hooks.
    frame.view()->setCatalog(catalogFile.get(), &host);
    frame.view()->setHooks(std::move(hooks));
    shell::QtHelpPresenter helpViews(&frame);
    catalog::setHelpPresenter(&helpViews);
    if (!line.file.isEmpty() && !frame.openFile(line.file))
        return 1;
    if (line.print || line.printTo) {
        // /p and /pt print the named order on the default (or named)
        // printer and end without showing the window.
        if (line.file.isEmpty()) {
            batchUi.message("Name the order file to print.", platform::Icon::Exclamation);
            return 1;
        }
        shell::OrderPrinting printing(&frame);
        if (line.printTo && !line.printer.isEmpty() && !printing.setPrinterName(line.printer))
            return 1;
        return printing.printOrder(doc.order(), true) ? 0 : 1;
    }

    // The splash, which closes by itself after 5000 ms.
    std::unique_ptr<shell::SplashDialog> splash;
    if (line.splashAllowed() && !batch)
        splash = std::make_unique<shell::SplashDialog>(shell::SplashDialog::Mode::Splash);

    // The placeholder goes; the document's order is current.
    placeholder.reset();
    orders::setCurrentOrder(&doc.order());

    // The window, painted at once (after the splash is up).
    shell::FirstPaintQuit watch;
    if (line.quitAfterPaint)
        frame.view()->installEventFilter(&watch);
    frame.sizeToScreen();
    if (splash)
        splash->showBefore(frame);
    else
        frame.show();
    frame.repaint();
    // The unattended modes keep no recovery copy and are offered none.
    if (!batch) {
        shell::RecoveryKeeper* recovery =
            frame.keepRecoveryCopies(orders::RecoveryCopy::defaultFolder());
        // Asked once the window is up, and after the splash, which would
        // stand over the question.
        if (splash)
            QObject::connect(splash.get(), &QDialog::finished, recovery,
                             [recovery] { recovery->offerLeftBehind(); });
        else
            QTimer::singleShot(0, recovery, [recovery] { recovery->offerLeftBehind(); });
    }
    shell::ScreenshotTour tour(frame, line.screenshotDir);
    if (!line.screenshotDir.isEmpty())
        tour.start();
    return QApplication::exec();
}
