// The recovery copy in the window: a program killed after edits leaves one
// that the next start offers to restore, discard or keep for later; saving,
// closing without saving and a clean exit leave none.
//
// The killed program is this test binary itself, started with
// --edit-and-wait FOLDER: it edits an order as a user would, waits for the
// copy and says "ready"; the test then kills it with SIGKILL.
#include "SearchCatalog.h"
#include "orders/COrderDoc.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/CommandIds.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/OrderInfoPage.h"
#include "shell/RecoveryKeeper.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace kv;
using namespace kv::shell;

namespace {

constexpr itemdb::ItemNumber kBeaker = 2000100;
constexpr itemdb::ItemNumber kFlask = 2000300;

// One window over a two-item catalog.
struct Window {
    kv::testing::SearchCatalog catalog; // the window's search pages read its tables
    platform::testing::ScopedScriptedUi ui;
    platform::testing::ScopedFakeHost host;
    std::unique_ptr<orders::COrderDoc> doc;
    std::unique_ptr<CMainFrame> frame;

    Window() {
        catalog.group1 = {"Beaker", "Glass", "Flask"};
        for (auto [number, text] : {std::pair{kBeaker, "Beaker Glass"}, {kFlask, "Flask Glass"}}) {
            kv::testing::TestCatalog::Item it;
            it.spec.number = number;
            it.spec.price = 450;
            it.description = text;
            catalog.items.push_back(it);
        }
        catalog.buildAndInstallAll();
        doc = std::make_unique<orders::COrderDoc>();
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        frame->resize(900, 600);
        frame->show();
    }
    void quickAdd(const char* number, const char* quantity) {
        ItemsOnOrderPage* items = frame->view()->itemsPage();
        frame->view()->showTab(COrderView::ItemsOnOrder);
        items->itemField()->setText(QString::fromLatin1(number));
        items->quantityField()->setText(QString::fromLatin1(quantity));
        QTest::mouseClick(items->addButton(), Qt::LeftButton);
    }
    // Types into the order notes and leaves the focus there.
    void typeNotes(const QString& text) {
        frame->command(cmd::TabFirst + COrderView::OrderInfo);
        frame->command(orderInfoSubTabs()[3].command);
        QPlainTextEdit* notes = frame->view()->orderInfoPage()->notesField();
        notes->setFocus();
        QTest::keyClicks(notes, text);
    }
};

// The child: an order saved as spring.qlm, then changed, then killed.
int editAndWait(const QString& folder, const QString& orderFile) {
    Window w;
    w.frame->chooseFile = [&](CMainFrame::FileDialog) { return orderFile; };
    w.quickAdd("20001", "3");
    w.frame->command(cmd::FileSaveAs);
    RecoveryKeeper* keeper = w.frame->keepRecoveryCopies(QFile::encodeName(folder).toStdString());
    keeper->setInterval(20);
    w.quickAdd("20003", "2");
    w.typeNotes(QStringLiteral("Deliver to room 12"));
    // Ready once a copy with the notes still in their field is on disk.
    const QString copy = QFile::decodeName(QByteArray::fromStdString(keeper->copy().copyPath()));
    for (int i = 0; i < 500; ++i) {
        QTest::qWait(20);
        QFile f(copy);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("Deliver to room 12")) {
            std::printf("ready\n");
            std::fflush(stdout);
            QTest::qWait(60000); // until killed
            return 0;
        }
    }
    return 3;
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QStringList ownLock() {
        return {QStringLiteral("recovery-%1.lock").arg(QCoreApplication::applicationPid())};
    }
    QString folder() const { return dir.filePath(QStringLiteral("state/Kestrava")); }
    QString orderFile() const { return dir.filePath(QStringLiteral("spring.qlm")); }

    // Starts the child, lets it edit, and kills it.
    void crashAfterEdits() {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--edit-and-wait"), folder(), orderFile()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("ready") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        child.kill(); // SIGKILL: nothing of the program's own clean-up runs
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

private slots:
    void init() {
        QDir(folder()).removeRecursively();
        QFile::remove(orderFile());
    }

    void theNextStartOffersTheCopyOfAKilledProgram_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("restore") << int(RecoveryKeeper::Choice::Restore);
        QTest::newRow("discard") << int(RecoveryKeeper::Choice::Discard);
        QTest::newRow("decide later") << int(RecoveryKeeper::Choice::Later);
    }
    void theNextStartOffersTheCopyOfAKilledProgram() {
        QFETCH(int, choice);
        crashAfterEdits();
        if (QTest::currentTestFailed())
            return;

        Window w;
        RecoveryKeeper* keeper =
            w.frame->keepRecoveryCopies(QFile::encodeName(folder()).toStdString());
        QStringList asked;
        keeper->askRestore = [&](const QString& text) {
            asked << text;
            return RecoveryKeeper::Choice(choice);
        };
        keeper->offerLeftBehind();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QStringLiteral("\"spring.qlm\"")), qPrintable(asked[0]));
        const auto left = keeper->copy().leftBehind();
        switch (RecoveryKeeper::Choice(choice)) {
        case RecoveryKeeper::Choice::Restore: {
            // The order as it was a moment before the kill, still unsaved.
            QCOMPARE(w.frame->windowTitle(), QStringLiteral("spring.qlm - Calvex Kestrava"));
            QVERIFY(w.doc->isModified());
            QCOMPARE(w.doc->path(), QFile::encodeName(orderFile()).toStdString());
            const orders::Order& order = w.doc->order();
            QCOMPARE(order.lineCount(), uint16_t(2));
            QCOMPARE(order.line(1).itemNumber, kFlask);
            QCOMPARE(order.line(1).quantity, 2);
            QCOMPARE(order.orderText(orders::OrderText::Notes),
                     std::optional<std::string>("Deliver to room 12"));
            QCOMPARE(w.frame->view()->orderInfoPage()->notesField()->toPlainText(),
                     QStringLiteral("Deliver to room 12"));
            // The old copy went; this program's own stands in for it.
            QVERIFY(left.empty());
            QVERIFY(QFile::exists(
                QFile::decodeName(QByteArray::fromStdString(keeper->copy().copyPath()))));
            break;
        }
        case RecoveryKeeper::Choice::Discard:
            QCOMPARE(w.doc->order().lineCount(), uint16_t(0));
            QVERIFY(left.empty());
            QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
            break;
        case RecoveryKeeper::Choice::Later:
            QCOMPARE(w.doc->order().lineCount(), uint16_t(0));
            QCOMPARE(left.size(), size_t(1));
            break;
        }
    }

    void nothingIsLeftOnceTheChangesAreDealtWith_data() {
        QTest::addColumn<QString>("end");
        for (const char* e : {"save", "new without saving", "close without saving", "clean exit"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void nothingIsLeftOnceTheChangesAreDealtWith() {
        QFETCH(QString, end);
        auto w = std::make_unique<Window>();
        w->frame->chooseFile = [this](CMainFrame::FileDialog) { return orderFile(); };
        RecoveryKeeper* keeper =
            w->frame->keepRecoveryCopies(QFile::encodeName(folder()).toStdString());
        keeper->setInterval(10);
        const QString copy =
            QFile::decodeName(QByteArray::fromStdString(keeper->copy().copyPath()));
        w->quickAdd("20001", "3");
        QTRY_VERIFY(QFile::exists(copy));
        if (end == QStringLiteral("save")) {
            w->frame->command(cmd::FileSave);
            QVERIFY(QFile::exists(orderFile()));
        } else if (end == QStringLiteral("new without saving")) {
            w->ui.answerSaveNext(platform::SaveAnswer::No);
            w->frame->command(cmd::FileNew);
        } else if (end == QStringLiteral("close without saving")) {
            w->ui.answerSaveNext(platform::SaveAnswer::No);
            QVERIFY(w->frame->close());
        } else {
            w.reset();
        }
        QVERIFY(!QFile::exists(copy));
        QTest::qWait(50); // and no tick brings it back
        QVERIFY(!QFile::exists(copy));
        // The lock of a running program stays until it ends.
        const QStringList left = QDir(folder()).entryList(QDir::Files);
        QCOMPARE(left, end == QStringLiteral("clean exit") ? QStringList() : ownLock());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--edit-and-wait")
        return editAndWait(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RecoveryTest.moc"
