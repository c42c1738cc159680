// The main window driven as a user would: quick add, the item-number
// commands, the summary line, tabs, the Select page, sorting, the Order Info
// band, saving, reopening and merging.
#include "ShellWindowFixture.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/NoteDialog.h"
#include "orders/OrderFile.h"
#include "platform/qt/QtHost.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/CommandIds.h"
#include "shell/DeliveryDateView.h"
#include "shell/ItemDialogView.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/MessageBand.h"
#include "shell/NoteView.h"
#include "shell/OldOrderView.h"
#include "shell/OrderInfoPage.h"
#include "shell/OrderLinesGrid.h"
#include "shell/PasteListDialog.h"
#include "shell/PictureButtonBar.h"
#include "shell/SelectPage.h"
#include "shell/StatusHover.h"
#include "shell/SubTabHost.h"
#include "shell/SummaryLine.h"
#include "shell/TabStrip.h"
#include "shell/Pictures.h"
#include "shell/search/KeywordSearchPage.h"
#include "shell/search/ResultsGrid.h"
#include "shell/search/SearchResultsPage.h"
#include "shell/search/QueryBox.h"
#include "usage/UsageCounters.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

using namespace kv;
using namespace kv::shell;

namespace {

// Item numbers are held as seven digits: the five of the number, then the two after the dash.
// "20001", "20001-00" and "2000100" all reach this item in the tests below. Prices in the tests
// are whole cents, so 450 is 4.50.
constexpr itemdb::ItemNumber kBeaker = 2000100;   // 4.50, 4.00 from 10
constexpr itemdb::ItemNumber kFrog = 2000200;     // 12.00, live material
// The catalog price of 100 is for one pipette, while an order line is priced by the package: 12 x
// 1.00 = 12.00. That is why two of them ordered through the item dialog come to $24.00.
constexpr itemdb::ItemNumber kPipettes = 2000300; // package of 12

// Sends the move straight to the widget, so a hover test does not depend on where the real mouse
// pointer is. sendEvent returns only after the widget has handled the event, so the status text
// can be compared on the next line. `pos` is in the widget's own coordinates.
void moveTo(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The counterpart of moveTo: tells the widget that the pointer has gone, so that it gives up its
// hover text. Nothing else in these tests ends a hover begun with moveTo.
void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a test with a _data
// function around each row. So every row starts with a new catalog, an empty order and a new
// window. Only `dir` lives as long as the test object: files written by one row are still there
// for the next, which writes the same name again where it needs it. QObject has to stay the first
// base class for moc.
class ShellWindowTest : public QObject, ShellWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    ItemsOnOrderPage* items() { return view()->itemsPage(); }

    // Both texts are replaced, so what an earlier add left in the fields does not matter. The
    // click runs the whole add before it returns, including a question or dialog it brings up. An
    // answer must therefore be queued with answerNext or a zero timer before this is called.
    void quickAdd(const char* number, const char* quantity) {
        items()->itemField()->setText(QString::fromLatin1(number));
        items()->quantityField()->setText(QString::fromLatin1(quantity));
        QTest::mouseClick(items()->addButton(), Qt::LeftButton);
    }
    // Only builds the name inside the temporary directory; neither the file nor a subfolder in
    // `name` is created. "orders/spring.qlm" needs its folder made first if anything is to be
    // found there.
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    // The three kinds of field whose text goes into the order file.
    enum StoredField { ShipSchool, ShipState, OrderNotes, LineNote };
    // One way to treat a QLineEdit and a QPlainTextEdit alike: `text` reads what the field shows,
    // `stored` does what is needed to bring it into the order or note and returns that. The
    // functions keep plain pointers to the widgets, so they are valid only while the window and
    // the caller's note view exist. Call `stored` last, since for a line note it presses OK.
    struct FieldUnderTest {
        QWidget* widget;
        std::function<QString()> text;
        std::function<std::string()> stored; // what reaches the order
    };
    // Brings the wanted field onto the screen and returns its accessors. Both `note` and
    // `noteView` belong to the caller, because the returned functions go on using them. `noteView`
    // is filled for a line note only and stays null for the other fields.
    FieldUnderTest openField(StoredField which, orders::NoteDialog& note,
                             std::unique_ptr<NoteView>& noteView) {
        OrderInfoPage* info = view()->orderInfoPage();
        if (which == LineNote) {
            noteView = std::make_unique<NoteView>(note, nullptr, frame.get());
            noteView->show();
            QPlainTextEdit* e = noteView->editor();
            QPushButton* ok = noteView->okButton();
            // The note dialog hands over its text only when OK is pressed, so `stored` clicks the
            // button first and then asks the model for the result. The editor pointer stays good
            // afterwards because the caller owns the view.
            return {e, [e] { return e->toPlainText(); },
                    [&note, ok] {
                        QTest::mouseClick(ok, Qt::LeftButton);
                        return note.result();
                    }};
        }
        if (which == OrderNotes) {
            // Entry 3 of the sub-tabs is the page with the order's notes; its command both selects
            // it and makes the field visible, which it must be to take the focus.
            frame->command(orderInfoSubTabs()[3].command);
            QPlainTextEdit* e = info->notesField();
            return {e, [e] { return e->toPlainText(); },
                    [info, this] {
                        // Typed notes stay in their field until they are stored; typing alone does
                        // not even mark the document modified. Without this call the order would
                        // still have its earlier notes, or none, which value_or turns into an
                        // empty string.
                        info->storePendingNotes();
                        return order().orderText(orders::OrderText::Notes).value_or("");
                    }};
        }
        // The school and the state are both on the Ship To page, sub-tab 0, so one command serves
        // the two. Page and field indexes of OrderInfoPage follow the ShipToPage enumerators,
        // while the order has its own enumeration, hence the second choice below.
        frame->command(orderInfoSubTabs()[0].command);
        QLineEdit* e = info->field(0, which == ShipSchool ? orders::ShipToPage::School
                                                          : orders::ShipToPage::State);
        const auto field = which == ShipSchool ? orders::OrderInfo::Field::ShipSchool
                                               : orders::OrderInfo::Field::ShipState;
        // No storing step here: a line field of Order Info passes its text on to the order as it
        // changes, so reading the order is enough.
        return {e, [e] { return e->text(); }, [field, this] { return order().info().text(field); }};
    }
    // Types as a keyboard would, one key press for each character, so that a field can refuse a
    // single character and keep the rest. Pasting, by contrast, offers the whole text at once.
    static void typeInto(QWidget* w, const QString& text) {
        // An editor that already has text starts with its cursor in front of it. The rows that
        // begin with 499 characters need the new ones at the end, otherwise "yz" would give "y"
        // plus the old text and not the old text plus "y".
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            edit->moveCursor(QTextCursor::End);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane takes two QChars and has to arrive in one key
            // event, or the field would see two broken halves. For such a pair at index 4, `ch`
            // has size 2, `i` becomes 5 and the loop goes on at 6. Using ch.size() also covers a
            // lone first half at the end of the text, where only one QChar is left.
            QString ch = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
            i += ch.size() - 1;
            // A line break is sent as the Return key with the text "\r", the way Qt reports that
            // key. The other characters carry key code 0, so the field has only their text to go
            // by.
            const int key = ch == QStringLiteral("\n") ? int(Qt::Key_Return) : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key ? QStringLiteral("\r") : ch);
            QApplication::sendEvent(w, &press);
        }
    }

    // Opens the field, then types or pastes `input` into it.
    FieldUnderTest enterText(StoredField which, orders::NoteDialog& note,
                             std::unique_ptr<NoteView>& noteView, bool paste,
                             const QString& input) {
        // The order of steps matters: Order Info is shown first, then openField picks the sub-page
        // or opens the note window over it, and only then is the widget visible and able to take
        // the focus and the text.
        frame->command(cmd::TabFirst + COrderView::OrderInfo);
        const FieldUnderTest f = openField(which, note, noteView);
        f.widget->setFocus();
        if (paste) {
            QGuiApplication::clipboard()->setText(input);
            // QLineEdit and QPlainTextEdit each have a paste() slot but share no base class that
            // declares it. Calling it by name serves both through the QWidget pointer.
            QMetaObject::invokeMethod(f.widget, "paste");
        } else {
            typeInto(f.widget, input);
        }
        return f;
    }

private slots:
    // Fills the catalog, installs it and only then opens the window, since the new order and the
    // pages look items up in the installed catalog. The descriptions are made of the words given
    // to newCatalog.
    void init() {
        newCatalog({"Beaker", "Glass", "Griffin", "Frog", "Leopard", "Live", "Pipette"});
        auto& beaker = catalog->addItem(kBeaker, "Beaker Glass\nGriffin", 450);
        beaker.discountPrice = 400;
        beaker.discountQuantity = 10;
        catalog->addItem(kFrog, "Frog Live\n\nLeopard", 1200).liveMaterial = true;
        catalog->addItem(kPipettes, "Pipette Glass", 100).packageSize = 12;
        installCatalog();
        // A QCOMPARE that fails inside installCatalog returns from that helper alone, and control
        // comes back here. The check keeps a window from being opened over a catalog that was not
        // installed.
        if (!QTest::currentTestFailed())
            openWindow();
    }
    // Runs after a failed test as well. Every member is a unique_ptr that may still be null, so it
    // also copes with an init() that stopped before opening the window.
    void cleanup() { closeWindow(); }

    // The first keys go to the Select page, not to the button bar, whose
    // first button is New: Enter leaves the order as it is.
    void keyboardStartsOnTheSelectPage() {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view()->selectPage()));
        // The order is checked in two ways. A different address means another object has taken its
        // place, and the line count tells if the same object was emptied.
        const orders::Order* shown = &order();
        // The arguments are the item number, the quantity, the unit price in cents, the delivery
        // and the note, with one more value that is 0 in all these tests. Lines added this way
        // skip the questions and dialogs of the user's own commands.
        order().addLine(kBeaker, 1, 450, 0, "", 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(&order(), shown);
        QCOMPARE(order().lineCount(), uint16_t(1));
    }

    void viewTakesItsShareOfTheScreen() {
        frame->sizeToScreen();
        // The size settles only while events are handled, so the width is waited for and the
        // height can then be compared at once. The share is 85 by 70 percent in whole pixels, but
        // at least 500 by 400: a screen of 1280 by 1024 gives 1088 by 716, and one 500 wide gives
        // 500 rather than 425.
        QTRY_COMPARE(
            view()->size().width(),
            std::max(500, QGuiApplication::primaryScreen()->geometry().width() * 85 / 100));
        QCOMPARE(view()->size().height(),
                 std::max(400, QGuiApplication::primaryScreen()->geometry().height() * 70 / 100));
    }

    void narrowWindowKeepsTabsAndSummaryApart() {
        auto* summary = frame->findChild<SummaryLine*>();
        QVERIFY(summary);
        QCOMPARE(summary->text(), QStringLiteral("You have no items in your order."));
        view()->itemsPage(); // every page built, so each one's width counts
        frame->resize(500, 640);
        QTRY_COMPARE(view()->width(), 500);
        // The main tabs and every set of sub-tabs: each tab ends before the
        // next begins, and the last before the help button.
        QList<TabStrip*> strips = frame->findChildren<TabStrip*>();
        QVERIFY(strips.size() > 1);
        for (TabStrip* strip : strips) {
            // The frame holds strips of pages that are not showing, and those need not have been
            // laid out at the new width. Only a visible strip has positions worth checking.
            if (!strip->isVisible())
                continue;
            QVERIFY(strip->width() <= 500);
            // QRect::right() is the last pixel inside the rectangle, so "less than" allows
            // neighbours to touch but not to share a pixel. A tab at 0 that is 80 wide ends at 79,
            // and the next may start at 80.
            for (int i = 1; i < strip->count(); ++i)
                QVERIFY(strip->tabRect(i - 1).right() < strip->tabRect(i).left());
            const QRect last = strip->tabRect(strip->count() - 1);
            // Two conditions, because either alone would let something through: rectangles that do
            // not intersect could still be in the wrong order, with the help button left of the
            // last tab.
            QVERIFY2(!last.intersects(strip->helpRect()) && last.right() < strip->helpRect().left(),
                     qPrintable(QStringLiteral("last tab ends at %1, help starts at %2")
                                    .arg(last.right())
                                    .arg(strip->helpRect().left())));
            QVERIFY(strip->helpRect().right() < strip->width());
        }
        // The Select page's picture shrinks to the page: every zone whole,
        // and a click in the middle of the last (Quick Add) still finds it.
        SelectPage* select = view()->selectPage();
        // The zones are numbered 0 to 5 and are asked for after the resize, so zoneRect has to
        // give them in the shrunken picture's coordinates. The message names the zone that sticks
        // out.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(select->rect().contains(select->zoneRect(i)), qPrintable(QString::number(i)));
        // The spy shows that drawing and clicking use the same scale: the click at the centre of
        // zone 5 must report 5, once.
        QSignalSpy clicked(select, &SelectPage::zoneClicked);
        QTest::mouseClick(select, Qt::LeftButton, {}, select->zoneRect(5).center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), 5);
        // The click on Quick Add has led to the Items on Order page. The checks from here on start
        // from the Select page again.
        view()->showTab(COrderView::Select);
        // The summary is cut with "..." and tells the whole in its tooltip.
        QVERIFY(summary->shownText() != summary->text());
        QVERIFY(summary->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(summary->toolTip(), summary->text());
        // Wide again, it is whole and has no tooltip.
        frame->resize(1400, 640);
        // Laying out at the new width takes a turn of the event loop, so this waits. The tooltip
        // is compared after it, because it is dropped only once the text fits.
        QTRY_COMPARE(summary->shownText(), summary->text());
        QCOMPARE(summary->toolTip(), QString());
        // ...and the tabs have their full widths back.
        TabStrip* tabs = view()->tabStrip();
        // right() + 1 turns the last pixel of the last tab into its outer edge. Apart from 4
        // pixels, that edge must equal the strip's preferred width less the help button, which
        // holds only if no tab is still squeezed.
        QCOMPARE(tabs->tabRect(tabs->count() - 1).right() + 1 - 4,
                 tabs->sizeHint().width() - TabStrip::kHelpWidth);
    }

    void menuShortcutsWorkOnceTheWindowIsShown() {
        // The menu entries are filled in after the first paint; their keys
        // must work without a menu ever being opened.
        QList<CMainFrame::FileDialog> asked;
        // An empty name is what a cancelled file dialog gives, so nothing is opened. The list
        // keeps each kind asked for, and comparing it with a single Open also shows that the key
        // did not act twice.
        frame->chooseFile = [&asked](CMainFrame::FileDialog kind) {
            asked << kind;
            return QString();
        };
        // Looks at the File menu without opening it, and waits until it has entries. Calling
        // frame->action() here would defeat the test, as that fills the menus itself.
        QTRY_VERIFY(!frame->menuBar()->actions().value(0)->menu()->actions().isEmpty());
        QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(asked, QList<CMainFrame::FileDialog>{CMainFrame::FileDialog::Open});
    }

    void quickAddOffersTheDiscount() {
        view()->showTab(COrderView::ItemsOnOrder);
        // The yes must be waiting before the click, for the question is asked while quickAdd is
        // still running. Eight beakers are two short of the discount at 10, so yes makes it 10 at
        // 4.00 each, which is the $40.00 checked below.
        ui->answerNext(true);
        quickAdd("20001", "8");
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).quantity, 10);
        QCOMPARE(order().line(0).unitPrice, 400);
        // Just one thing was shown, the question. A second message after accepting the offer would
        // make this 2.
        QCOMPARE(ui->shown.size(), size_t(1));
        QCOMPARE(ui->shown[0].kind, platform::testing::ScriptedUi::Shown::Kind::Question);
        QCOMPARE(items()->itemField()->text(), QString());
        // After a new line both fields are reset, the quantity to 1 and not to blank, and the
        // focus returns to the item number, ready for the next item.
        QCOMPARE(items()->quantityField()->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), items()->itemField());
        QCOMPARE(items()->grid()->rowCount(), 1);
        QCOMPARE(view()->summary(), QStringLiteral("1 item. $40.00"));
        QCOMPARE(order().usage().words[usage::word::QuickAdd], 1u);
    }

    void quickAddOfAnItemOnTheOrderAsksToAddMore() {
        view()->showTab(COrderView::ItemsOnOrder);
        // The first add is written with its suffix and the second without. Both name the same
        // item, so the second has to find the line already on the order.
        quickAdd("20001-00", "3");
        ui->clear();
        // Yes to adding more: 3 + 2 = 5. That is below the 10 needed for the discount, so the
        // price stays at 4.50 and the total is 22.50.
        ui->answerNext(true);
        quickAdd("20001", "2");
        QCOMPARE(ui->lastText(), std::string("You already have 3 of this item on your order.\n"
                                             "Do you want to add 2 more to your order for a "
                                             "total of 5?"));
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).quantity, 5);
        QCOMPARE(order().line(0).unitPrice, 450);
        QCOMPARE(view()->summary(), QStringLiteral("1 item. $22.50"));
        // Adding to the line empties the item number and keeps the quantity.
        QCOMPARE(items()->itemField()->text(), QString());
        QCOMPARE(items()->quantityField()->text(), QStringLiteral("2"));
    }

    // The cases go through empty, badly formed and well formed but unknown, once for each command.
    // 99999 has a valid form and is not among the test catalog's three items.
    void itemNumberCommandsRefuse_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The common start of the message for a bad format. It ends in "you can ", and each row
        // adds what its own command does, so both commands must use the same wording up to there.
        const QString format = QStringLiteral(
            "Invalid item number format. You must enter an item number (in the format \"99999\", "
            "\"9999999\" or \"99999-99\") before you can ");
        QTest::newRow("order empty") << cmd::OrderByNumber << QString()
                                     << QStringLiteral("You must enter an item number to order.");
        QTest::newRow("order bad")
            << cmd::OrderByNumber << QStringLiteral("12x") << format + QStringLiteral("order it.");
        QTest::newRow("order unknown")
            << cmd::OrderByNumber << QStringLiteral("99999")
            << QStringLiteral("Sorry, that item does not exist in the internal database. Please "
                              "contact customer service to order it.");
        QTest::newRow("find empty") << cmd::FindByNumber << QString()
                                    << QStringLiteral("You must enter an item number to find.");
        QTest::newRow("find bad") << cmd::FindByNumber << QStringLiteral("1-2-3")
                                  << format + QStringLiteral("find it in the catalog.");
        // The trailing space belongs to the expected message. Find has no advice to contact
        // customer service, which is why this text is shorter than the one for ordering.
        QTest::newRow("find unknown")
            << cmd::FindByNumber << QStringLiteral("99999")
            << QStringLiteral("Sorry, that item does not exist in the internal database. ");
    }
    void itemNumberCommandsRefuse() {
        QFETCH(int, command);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Without a catalog Find stops at its message about the missing file, before it looks at
        // the number. Saying that the catalog is available lets the rows for Find reach the checks
        // on the number.
        COrderView::Hooks hooks;
        hooks.catalogAvailable = [] { return true; };
        view()->setHooks(hooks);
        view()->itemNumberField()->setText(typed);
        // Goes through the button bar rather than frame->command, so the picture's zones are
        // covered too: zone 5 is Order and zone 6 is Find.
        QTest::mouseClick(
            view()->buttonBar(), Qt::LeftButton, {},
            view()->buttonBar()->zoneRect(command == cmd::FindByNumber ? 6 : 5).center());
        QCOMPARE(QString::fromStdString(ui->lastText()), message);
        QCOMPARE(order().lineCount(), uint16_t(0));
        // After the message the keyboard is back in the field with the wrong number, so that it
        // can be corrected right away.
        QCOMPARE(QApplication::focusWidget(), view()->itemNumberField());
    }

    void findWithoutTheCatalogSaysWhy() {
        // The number is a valid one, so the message can only come from the missing catalog. No
        // hooks are set here, and the tab stays where it was.
        view()->itemNumberField()->setText(QStringLiteral("20001"));
        frame->command(cmd::FindByNumber);
        QCOMPARE(ui->lastText(),
                 std::string("Sorry, no functions of the Browse window are available because the "
                             "file KVR01TXT.DAT, which is required to display the catalog, could "
                             "not be found."));
        QCOMPARE(view()->currentTab(), int(COrderView::Select));
    }

    void orderByNumberOpensTheItemDialog() {
        view()->itemNumberField()->setText(QStringLiteral("20003"));
        QString title;
        // The command does not return until the item dialog is closed, so the callback is queued
        // beforehand. It runs inside the dialog's own event loop, finds the dialog as the active
        // modal widget, fills it in and presses OK. The other tests that meet a modal dialog work
        // the same way.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->quantityField()->setText(QStringLiteral("2"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        frame->command(cmd::OrderByNumber);
        // The number typed without a suffix appears in full, with "-00". The title is copied to a
        // local string in the callback because the dialog has gone by now.
        QCOMPARE(title, QStringLiteral("Add Item Number 20003-00"));
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).quantity, 2);
        QCOMPARE(order().usage().words[usage::word::OrderByNumber], 1u);
        QCOMPARE(view()->summary(), QStringLiteral("1 item. $24.00"));
    }

    // Enter in the bar's field orders the item and nothing else: the bar
    // around the field must not take the same key as a press of its New
    // button, which asked to save and replaced the order.
    void enterInTheItemFieldOnlyOrders() {
        view()->itemNumberField()->setText(QStringLiteral("20003"));
        view()->itemNumberField()->setFocus();
        const orders::Order* before = &order();
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->quantityField()->setText(QStringLiteral("2"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        // The key goes to the field, and what the field does not use up moves on to the bar that
        // contains it. One line and the same order object show that the key was used only once.
        QTest::keyClick(view()->itemNumberField(), Qt::Key_Return);
        QCOMPARE(&order(), before);
        QCOMPARE(order().lineCount(), uint16_t(1));
        for (const auto& shown : ui->shown)
            QVERIFY(shown.kind != platform::testing::ScriptedUi::Shown::Kind::SaveChanges);
        // A refused number: its message only.
        view()->itemNumberField()->setText(QStringLiteral("12x"));
        // Here the keypad's Enter is sent, which Qt reports as a different key from Return. The
        // two halves of this test thus cover both.
        QTest::keyClick(view()->itemNumberField(), Qt::Key_Enter);
        QCOMPARE(&order(), before);
        QCOMPARE(order().lineCount(), uint16_t(1));
        for (const auto& shown : ui->shown)
            QVERIFY(shown.kind != platform::testing::ScriptedUi::Shown::Kind::SaveChanges);
    }

    // Each row gives the typed number and what has to be seen afterwards: the title of a dialog,
    // or an empty string if none may open, the tab and whether the keyboard is in the Item #
    // field.
    void orderAndFindHaveMenuKeys_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dialog"); // the item dialog's title, or none
        QTest::addColumn<int>("tab");        // the page shown after
        QTest::addColumn<bool>("inField");   // the keyboard in Item # after
        const QKeySequence order(Qt::CTRL | Qt::Key_I);
        const QKeySequence find(QKeySequence::Find);
        const int items = COrderView::ItemsOnOrder;
        // With no number typed, the menu keys lead to the field instead of complaining, unlike a
        // click on the bar, which brings up "You must enter an item number". The test therefore
        // also asks that no message was shown.
        QTest::newRow("order, empty: to the field") << order << ""
                                                    << "" << items << true;
        QTest::newRow("find, empty: to the field") << find << ""
                                                   << "" << items << true;
        QTest::newRow("order a number") << order << "20003"
                                        << "Add Item Number 20003-00" << items << false;
        QTest::newRow("find a number") << find << "20001"
                                       << "" << int(COrderView::Browse) << false;
    }
    void orderAndFindHaveMenuKeys() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, typed);
        QFETCH(QString, dialog);
        QFETCH(int, tab);
        QFETCH(bool, inField);
        COrderView::Hooks hooks;
        hooks.catalogAvailable = [] { return true; };
        // Answering true means that the item's entry was found and shown. With the catalog
        // reported as available, that is what lets Find end on the Browse page.
        hooks.goToItemEntry = [](itemdb::ItemIndex) { return true; };
        view()->setHooks(hooks);
        view()->showTab(COrderView::ItemsOnOrder);
        view()->itemNumberField()->setText(typed);
        // The keyboard starts in the grid, away from the Item # field. Otherwise the rows that
        // expect it in the field would pass even if the key did nothing.
        items()->grid()->setFocus();
        QTRY_VERIFY(items()->grid()->hasFocus());
        QString title;
        // The rows differ in whether a dialog opens, so the callback accepts finding none. It only
        // notes the title and closes the dialog, which leaves the order without a line.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                title = modal->windowTitle();
                modal->close();
            }
        });
        // Asking for an action fills the menus, and the key sequences work only once their entries
        // exist.
        QTRY_VERIFY(frame->action(cmd::FindByNumber));
        QTest::keySequence(frame.get(), key);
        // In the rows without a dialog no inner event loop has run the callback yet. Handling the
        // events here makes sure that it is done before the title is compared and the local string
        // goes out of scope.
        QApplication::processEvents();
        QCOMPARE(title, dialog);
        QCOMPARE(view()->currentTab(), tab);
        QCOMPARE(view()->itemNumberField()->hasFocus(), inField);
        QCOMPARE(ui->lastText(), std::string()); // no message on the way
    }

    // The first column is the command that shows the page; 1265, 1267 and 1269 are sub-tabs of
    // Order Info. Page 0 or 1 tells which State field Alt+E has to reach, and -1 stands for a page
    // where the key opens the Edit menu.
    void altEIsTheStateFieldsOnTheAddressPages_data() {
        QTest::addColumn<int>("subTab"); // command showing the page
        QTest::addColumn<int>("page");   // the OrderInfoPage page with the field, or -1
        QTest::newRow("ship to") << 1265 << 0;
        QTest::newRow("bill to") << 1267 << 1;
        QTest::newRow("credit card") << 1269 << -1;
        QTest::newRow("items on order") << 32776 << -1;
    }
    // Alt+E is wanted by two: the Edit menu and the State field of the address pages. The menu
    // title gives up its "&" while such a page is shown and takes it back elsewhere, and each row
    // checks the title as well as the effect of the key.
    void altEIsTheStateFieldsOnTheAddressPages() {
        QFETCH(int, subTab);
        QFETCH(int, page);
        frame->command(subTab);
        OrderInfoPage* info = view()->orderInfoPage();
        QLineEdit* ship = info->field(0, orders::ShipToPage::State);
        QLineEdit* bill = info->field(1, orders::BillToPage::State);
        QVERIFY(ship && bill);
        QLineEdit* state = page == 0 ? ship : page == 1 ? bill : nullptr;
        QTRY_VERIFY(frame->action(cmd::FileNew));
        QAction* editTitle = frame->menuBar()->actions().value(1);
        QCOMPARE(editTitle->text(), state ? QStringLiteral("Edit") : QStringLiteral("&Edit"));
        QTest::keyClick(frame.get(), Qt::Key_E, Qt::AltModifier);
        if (state) {
            QVERIFY(state->hasFocus());
            // The key must only move the focus. An "e" in the field would mean that it was typed
            // as well.
            QCOMPARE(state->text(), QString());
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
        } else {
            // Both fields are checked, as they exist even while their pages are hidden. The menu
            // is then closed, because an open popup would go on taking the keyboard.
            QVERIFY(!ship->hasFocus() && !bill->hasFocus());
            QTRY_COMPARE(QApplication::activePopupWidget(), editTitle->menu());
            editTitle->menu()->close();
        }
    }

    void theWindowHasTheKeyboardAgainAfterADialog_data() {
        QTest::addColumn<bool>("nested");
        QTest::newRow("one dialog") << false;
        QTest::newRow("a dialog over a dialog") << true;
    }
    void theWindowHasTheKeyboardAgainAfterADialog() {
        QFETCH(bool, nested);
        // What a window manager would not do: nothing is active once the
        // dialog has gone, until the window asks for the keyboard.
        QDialog outer(frame.get());
        QDialog inner(&outer);
        outer.setModal(true);
        inner.setModal(true);
        outer.show();
        QVERIFY(QTest::qWaitForWindowActive(&outer));
        if (nested) {
            inner.show();
            QVERIFY(QTest::qWaitForWindowActive(&inner));
            // Leaving the nested dialog must go one step only: the outer dialog becomes active
            // first, and the main window only after that one has gone too.
            inner.hide();
            QTRY_VERIFY(outer.isActiveWindow());
        }
        outer.hide();
        QTRY_VERIFY(frame->isActiveWindow());
        view()->showTab(COrderView::Select);
        // An active window alone does not prove that keys arrive. Ctrl+Tab going from Select to
        // the next tab, Browse, does.
        QTest::keyClick(frame.get(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view()->currentTab(), int(COrderView::Browse));
    }

    void menuMnemonicsDoNotClash() {
        // In the menu bar and in each menu, no two entries share a letter.
        QList<QList<QAction*>> menus{frame->menuBar()->actions()};
        frame->action(cmd::FileNew); // fills the menus
        for (QAction* top : frame->menuBar()->actions()) {
            menus << top->menu()->actions();
            for (QAction* a : top->menu()->actions())
                if (a->menu())
                    menus << a->menu()->actions();
        }
        for (const QList<QAction*>& menu : menus) {
            QMap<QChar, QString> letters;
            for (QAction* a : menu) {
                const QString text = a->text();
                // The letter after the first "&" is the entry's key, compared in lower case
                // because "&New" and "&note" would answer to the same one. Entries without a key
                // and hidden ones cannot clash and are passed over.
                const qsizetype amp = text.indexOf(u'&');
                if (amp < 0 || amp + 1 >= text.size() || !a->isVisible())
                    continue;
                const QChar letter = text.at(amp + 1).toLower();
                // The map keeps the whole text with each letter, so a failure can name both
                // entries.
                QVERIFY2(!letters.contains(letter),
                         qPrintable(letters.value(letter) + QStringLiteral(" and ") + text));
                letters.insert(letter, text);
            }
        }
    }

    void liveMaterialAsksForTheDeliveryOnce() {
        view()->showTab(COrderView::ItemsOnOrder);
        // Adding the frog opens the delivery dialog, as it is live material. The callback picks
        // "hold", which turns off the date fields, ticks the box that makes it the order's default
        // and confirms with Return.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<DeliveryDateView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(!dialog->holdButton()->isChecked());
            // A radio button reacts only on its mark and text, not over its whole width. The point
            // (8, 8) is on the mark, where the centre of a stretched button could miss.
            QTest::mouseClick(dialog->holdButton(), Qt::LeftButton, {}, QPoint(8, 8));
            QVERIFY(!dialog->monthField()->isEnabled());
            dialog->useForLater()->setChecked(true);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        quickAdd("20002", "2");
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).delivery, orders::delivery::HoldUntilNotice);
        QCOMPARE(order().defaultDelivery(), orders::delivery::HoldUntilNotice);
        // The default now serves without a dialog (none is open to answer).
        order().deleteLine(0);
        // The first line was deleted, otherwise this add would ask about adding more to it. No
        // callback is queued now, so a delivery dialog would stay open and hold up the test.
        quickAdd("20002", "1");
        QCOMPARE(order().line(0).delivery, orders::delivery::HoldUntilNotice);
    }

    // Choosing "Delivery date:", by a key or a click, puts the keyboard
    // in the month field, so the date typed next lands there.
    void choosingADeliveryDateTakesTheTypingToTheMonth() {
        for (bool byKey : {true, false}) {
            // A new model and dialog for each way of choosing, so the click does not start from
            // what the key has already set. open() returns at once, and the test can then work
            // with the dialog directly.
            orders::DeliveryDateDialog model(0, 0);
            DeliveryDateView dialog(model, {}, frame.get());
            dialog.open();
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            if (byKey) {
                dialog.dateButton()->setFocus();
                QTest::keyClick(dialog.dateButton(), Qt::Key_Space);
            } else
                QTest::mouseClick(dialog.dateButton(), Qt::LeftButton, {}, QPoint(8, 8));
            QVERIFY(dialog.dateButton()->isChecked());
            QVERIFY(dialog.monthField()->isEnabled());
            QTRY_COMPARE(QApplication::focusWidget(), dialog.monthField());
            // The keys go to whichever widget has the focus, not to the month field by name.
            // Finding "01" in the month field then proves where a user's typing would land.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
            QCOMPARE(dialog.monthField()->text(), QStringLiteral("01"));
        }
    }

    void itemNotesKeepTheirLineBreaks() {
        order().addLine(kBeaker, 1, 450, 0, "", 0);
        // Two dialogs are nested. This callback runs in the item dialog's loop and queues a second
        // one before it clicks the note button, since that click returns only when the note dialog
        // has closed. The button's text, Add before and Edit after, shows that the note came back
        // to the item dialog.
        QTimer::singleShot(0, this, [this] {
            auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->noteButton()->text(), QStringLiteral("Add &Note"));
            QTimer::singleShot(0, this, [] {
                auto* note = qobject_cast<NoteView*>(QApplication::activeModalWidget());
                QVERIFY(note);
                QVERIFY(!note->deleteButton()->isEnabled());
                // Two things change on the way to the order: the line break is stored as "\r\n",
                // and the spaces at the end are dropped. So "Room 12\nbefore May  " becomes "Room
                // 12\r\nbefore May".
                note->editor()->setPlainText(QStringLiteral("Room 12\nbefore May  "));
                QTest::mouseClick(note->okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(dialog->noteButton(), Qt::LeftButton);
            QCOMPARE(dialog->noteButton()->text(), QStringLiteral("Edit &Note"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        view()->openItemDialog(*itemdb::findItem(kBeaker));
        QVERIFY(order().lineNote(0));
        QCOMPARE(*order().lineNote(0), std::string("Room 12\r\nbefore May"));
    }

    void summaryLineFollowsTheOrder() {
        QCOMPARE(view()->summary(), QStringLiteral("You have no items in your order."));
        order().addLine(kBeaker, 2, 450, 0, "", 0);
        order().addLine(kPipettes, 1, 1200, 0, "", 0);
        // 2 x 4.50 + 1 x 12.00 = 21.00. The count is of lines, not of pieces: three things were
        // ordered, and the text says 2 items.
        QCOMPARE(view()->summary(), QStringLiteral("2 items. $21.00"));
        // The rate is in thousandths of a percent, so 5500 is 5.5 %. The tax on 21.00 is 1.155,
        // and the total of 22.155 is shown rounded up to 22.16.
        order().setTax(1, 5500);
        QCOMPARE(view()->summary(), QStringLiteral("2 items. $21.00 (22.16 w/tax)"));
        frame->command(cmd::FileNew); // modified: the question, answered Cancel
        QCOMPARE(ui->shown.back().kind, platform::testing::ScriptedUi::Shown::Kind::SaveChanges);
        QCOMPARE(order().lineCount(), uint16_t(2));
        // Without a queued answer the scripted dialog says Cancel, which kept the order above.
        // With No the changes are given up and the order is empty.
        ui->answerSaveNext(platform::SaveAnswer::No);
        frame->command(cmd::FileNew);
        QCOMPARE(view()->summary(), QStringLiteral("You have no items in your order."));
    }

    void tabsSwitchAndShowTheirPrompts() {
        TabStrip* tabs = view()->tabStrip();
        for (int i = 0; i < tabs->count(); ++i) {
            // The hover comes before the click, so each tab's prompt is read while another page
            // may still be showing. The click must then move both the view and the strip to the
            // same index.
            moveTo(tabs, tabs->tabRect(i).center());
            QCOMPARE(statusText(), QString::fromLatin1(mainTabs()[size_t(i)].prompt));
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QCOMPARE(view()->currentTab(), i);
            QCOMPARE(tabs->current(), i);
        }
        moveTo(tabs, tabs->helpRect().center());
        // The loop ended on the last tab, Items on Order, and the help button's prompt names the
        // current tab.
        QCOMPARE(statusText(), QStringLiteral("Display help for \"Items on Order\""));
        leave(tabs);
        QCOMPARE(statusText(), QStringLiteral("Ready"));

        // A sub-tab command shows its page first.
        frame->command(1269);
        // Command 1269 belongs to a sub-tab of Order Info and was given while another main tab was
        // showing. It has to switch the main tab as well as select sub-tab 2.
        QCOMPARE(view()->currentTab(), int(COrderView::OrderInfo));
        QCOMPARE(view()->orderInfoPage()->host()->current(), 2);
        TabStrip* sub = view()->searchHost()->strip();
        view()->showTab(COrderView::NewSearch);
        moveTo(sub, sub->tabRect(3).center());
        QCOMPARE(statusText(), QStringLiteral("Search for related items"));
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->tabRect(3).center());
        QCOMPARE(view()->searchHost()->current(), 3);
    }

    // However New Search or Order Info is reached, the keyboard is in the
    // shown sub-page's first field (the keyword query, the school): the
    // sub-tabs are one Shift+Tab back, and Ctrl+Tab goes on to the next tab.
    void subTabPagesTakeTheKeyboardToTheirFirstField_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");
        const int search = COrderView::NewSearch;
        const int info = COrderView::OrderInfo;
        QTest::newRow("new search, ctrl+shift+tab") << search << QStringLiteral("keys");
        QTest::newRow("new search, click on the tab") << search << QStringLiteral("click");
        QTest::newRow("new search, the tabs' own keys") << search << QStringLiteral("strip");
        QTest::newRow("order info, ctrl+shift+tab") << info << QStringLiteral("keys");
        QTest::newRow("order info, click on the tab") << info << QStringLiteral("click");
    }
    void subTabPagesTakeTheKeyboardToTheirFirstField() {
        QFETCH(int, page);
        QFETCH(QString, how);
        TabStrip* tabs = view()->tabStrip();
        // Starts one tab to the right of the page, so that Ctrl+Shift+Tab, or Left in the strip,
        // has exactly one step to go to reach it.
        view()->showTab(page + 1);
        if (how == QLatin1String("keys")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                            Qt::ControlModifier | Qt::ShiftModifier);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        } else {
            // In the strip the arrow key only moves along the tabs, and Return then shows the
            // chosen one. After that the keyboard has to leave the strip for the page.
            tabs->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tabs, Qt::Key_Left);
            QTest::keyClick(tabs, Qt::Key_Return);
        }
        QCOMPARE(view()->currentTab(), page);
        const bool search = page == COrderView::NewSearch;
        QLineEdit* field = search ? static_cast<QLineEdit*>(view()->keywordPage()->queryBox())
                                  : view()->orderInfoPage()->field(0, orders::ShipToPage::School);
        TabStrip* subTabs =
            search ? view()->searchHost()->strip() : view()->orderInfoPage()->host()->strip();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        // Typing goes to the widget with the focus and is then looked for in the expected field,
        // so both the focus and the field's readiness for keys are tested. The word stays there
        // for the check at the end.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("frog"));
        QCOMPARE(field->text(), QStringLiteral("frog"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(subTabs));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view()->currentTab(), page + 1);
        // Back again: a search's words are selected, so typing starts a new
        // one; the school's name is kept whole.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("toad"));
        // The same keys have two right results. The query "frog" comes back selected and is
        // replaced by "toad"; the school's name is not selected, and the new letters are added to
        // make "frogtoad".
        QCOMPARE(field->text(), search ? QStringLiteral("toad") : QStringLiteral("frogtoad"));
    }

    // Search Results reached by keys: the keyboard is in the results list
    // (the recent searches above it are a Shift+Tab or two back), so Down
    // moves in the list instead of showing another search.
    void searchResultsTakeTheKeyboardToTheList() {
        view()->showTab(COrderView::NewSearch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view()->resultsPage()->grid()));
    }

    void hoverTextKeepsANormalTextForLater() {
        TabStrip* tabs = view()->tabStrip();
        // The hover text is set first and the normal text arrives while it is showing. The later
        // one must not push it aside, but must be remembered and appear when the pointer leaves.
        // The event is of the kind Qt sends when a menu entry is highlighted.
        moveTo(tabs, tabs->tabRect(1).center());
        QStatusTipEvent tip(QStringLiteral("Open an order from disk"));
        QApplication::sendEvent(frame.get(), &tip);
        QCOMPARE(statusText(), QStringLiteral("Browse the catalog"));
        leave(tabs);
        QCOMPARE(statusText(), QStringLiteral("Open an order from disk"));
    }

    void quickAddZoneLeavesTheFocusInTheItemField() {
        SelectPage* page = view()->selectPage();
        const QPoint q = page->zoneRect(5).center();
        moveTo(page, q);
        QCOMPARE(statusText(), QStringLiteral("Quickly add items to your order"));
        QTest::mouseClick(page, Qt::LeftButton, {}, q);
        QCOMPARE(view()->currentTab(), int(COrderView::ItemsOnOrder));
        QCOMPARE(ui->lastText(),
                 std::string("You can quickly add items to your order using the \"Items On "
                             "Order\" tab.\n\nSimply enter an item number and quantity, and then "
                             "click on \"Add\" or press \"Enter\""));
        // The message box had the keyboard while it was open, so the focus is checked after it:
        // the item field must have it, as the message tells the user to type there.
        QCOMPARE(QApplication::focusWidget(), items()->itemField());
        QCOMPARE(order().usage().words[usage::word::SelectQuickAdd], 1u);
        // A catalog zone with no catalog behind it is a broken link.
        QTest::mouseClick(page, Qt::LeftButton, {}, page->zoneRect(0).center());
        QCOMPARE(ui->lastText(), std::string("Sorry, that link is broken"));
    }

    void headerClicksSortTheLines() {
        view()->showTab(COrderView::ItemsOnOrder);
        order().addLine(kBeaker, 5, 450, 0, "", 0);
        order().addLine(kFrog, 7, 1200, 0, "", 0);
        order().addLine(kPipettes, 5, 100, 0, "", 0);
        ColumnHeaderBar* header = items()->header();
        OrderLinesGrid* grid = items()->grid();
        // Column 3 is the quantity. The first click sorts it ascending, the second descending. The
        // sort code is the column number plus one, negative when descending, so column 3 becomes
        // -4; the plus one is needed because column 0 could not have a sign.
        const QPoint qty = header->columnRect(3).center();
        QTest::mouseClick(header, Qt::LeftButton, {}, qty);
        QTest::mouseClick(header, Qt::LeftButton, {}, qty);
        QCOMPARE(header->sortCode(), -4);
        // Descending quantity; equal quantities in descending line order.
        const std::vector<uint16_t> expected{1, 2, 0};
        QCOMPARE(grid->sortIndex(), expected);
        // A line added after the sort shows last.
        order().addLine(2000400, 9, 100, 0, "", 0);
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->lineOfRow(3), uint16_t(3));
        // Deleting a sorted line renumbers the index.
        order().deleteLine(0);
        // From {1, 2, 0} the deleted 0 is taken out and the higher numbers go down by one, which
        // leaves {0, 1}. The grid has three rows, the two sorted ones and the line added later.
        QCOMPARE(grid->sortIndex(), (std::vector<uint16_t>{0, 1}));
        QCOMPARE(grid->rowCount(), 3);
        // "Line" ascending drops the index.
        QTest::mouseClick(header, Qt::LeftButton, {}, header->columnRect(0).center());
        QCOMPARE(header->sortCode(), 1);
        QVERIFY(grid->sortIndex().empty());
    }

    void gridClickZonesOpenTheItemDialog() {
        view()->showTab(COrderView::ItemsOnOrder);
        order().addLine(kBeaker, 3, 450, 0, "", 0);
        OrderLinesGrid* grid = items()->grid();
        const int w = grid->clientWidth();
        QString title;
        // The callback cancels the dialog. The use is still counted below, so it is the opening
        // that counts and not a change to the line.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QCOMPARE(dialog->quantityField()->text(), QStringLiteral("3"));
            dialog->reject();
        });
        // Positions are measured from the right edge of the rows, and a y of 8 is inside the first
        // row. At the window's 1000 pixels, w - 200 falls in the zone that opens the dialog and w
        // - 150 falls outside it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(w - 200, 8));
        QCOMPARE(title, QStringLiteral("Edit Item Number 20001-00"));
        QCOMPARE(order().usage().words[usage::word::OrderGridItemDialog], 1u);
        // Outside the zones, and on the catalog icon of an item without an
        // entry, a click does nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(w - 150, 8));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(45, 8));
        // The count must still be 1 from the first click, and no visit to a catalog entry may be
        // counted. No callback is waiting either, so a dialog opened by these clicks would hold up
        // the test.
        QCOMPARE(order().usage().words[usage::word::OrderGridItemDialog], 1u);
        QCOMPARE(order().usage().words[usage::word::OrderGridCatalogEntry], 0u);
    }

    // `capped` says whether Description has reached its widest at this window width, and so
    // whether the number columns have started to grow.
    void wideWindowsShareTheRoomAmongTheColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("capped");
        QTest::newRow("500") << 500 << false;
        QTest::newRow("1366") << 1366 << true;
        QTest::newRow("1920") << 1920 << true;
    }
    void wideWindowsShareTheRoomAmongTheColumns() {
        QFETCH(int, width);
        QFETCH(bool, capped);
        view()->showTab(COrderView::ItemsOnOrder);
        order().addLine(kBeaker, 3, 450, 0, "", 0);
        frame->resize(width, 640);
        QTRY_COMPARE(view()->width(), width);
        ColumnHeaderBar* header = items()->header();
        OrderLinesGrid* grid = items()->grid();
        // The columns tile the bar from x 1, with no gap and no overlap.
        int x = 1;
        for (int c = 0; c < header->columnCount(); ++c) {
            QCOMPARE(header->columnRect(c).left(), x);
            x += header->columnRect(c).width();
        }
        // The bar keeps one pixel free at each end: the columns start at 1 and end at width - 1,
        // and so fill width - 2 in all.
        QCOMPARE(x, header->width() - 1);
        // Description stops at a readable width; past it the numbers'
        // columns grow with the window, the scroll bar's stays.
        const int description = header->columnRect(2).width();
        // Next to Description the other columns need 381 pixels at their normal widths. A bar 500
        // wide would leave it 500 - 2 - 381 = 117. When the rest is more than stretchCap, it stays
        // at the cap.
        QCOMPARE(description, std::min(header->width() - 2 - 381, header->stretchCap()));
        // 68 is the normal width of Qty. It is wider only when Description is capped and there is
        // room left to share out, and the scroll bar's column keeps its 15 either way.
        QCOMPARE(header->columnRect(3).width() > 68, capped);
        QCOMPARE(header->columnRect(7).width(), 15);
        // The click zones moved with their columns: the middle of the Qty
        // heading opens the item dialog; Units and Description do not.
        const auto atHeading = [&](int column) {
            return grid->viewport()
                ->mapFrom(frame.get(),
                          header->mapTo(frame.get(), header->columnRect(column).center()))
                .x();
        };
        int opened = 0;
        for (int column : {2, 3, 4}) {
            QTimer::singleShot(0, this, [&] {
                if (auto* dialog = QApplication::activeModalWidget()) {
                    ++opened;
                    dialog->close();
                }
            });
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(atHeading(column), 8));
            // For columns 2 and 4 no dialog opens and the callback is still waiting. It is run off
            // here, so that it cannot fire during a later pass and be counted there.
            QApplication::processEvents();
        }
        QCOMPARE(opened, 1);
        QCOMPARE(order().usage().words[usage::word::OrderGridItemDialog], 1u);
    }

    // Both grids' named headings, the sort arrow with them, stand over the
    // rows, never over the scroll bar, and the keyboard steps over them
    // only (End is the last named one).
    void headingsStayOverTheRows_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("width");
        QTest::newRow("results 600") << int(COrderView::SearchResults) << 600;
        QTest::newRow("results 1920") << int(COrderView::SearchResults) << 1920;
        QTest::newRow("order 600") << int(COrderView::ItemsOnOrder) << 600;
        QTest::newRow("order 1920") << int(COrderView::ItemsOnOrder) << 1920;
    }
    void headingsStayOverTheRows() {
        QFETCH(int, page);
        QFETCH(int, width);
        // The results list and the order lines are both GridLists and share the header and column
        // functions. The cast gives the two branches a common type, so the rest of the test is the
        // same for both pages.
        const bool results = page == COrderView::SearchResults;
        GridList* grid = results ? static_cast<GridList*>(view()->resultsPage()->grid())
                                 : view()->itemsPage()->grid();
        ColumnHeaderBar* header = grid->header();
        frame->resize(width, 640);
        view()->showTab(page);
        QTRY_COMPARE(frame->width(), width);
        QTRY_VERIFY(header->isVisible());
        int lastNamed = -1;
        for (int c = 0; c < header->columnCount(); ++c) {
            // A heading without a label is not one for the user, such as the one above the scroll
            // bar. It may lie beyond the rows and takes no part in the checks.
            if (header->label(c).isEmpty())
                continue;
            lastNamed = c;
            // The span comes in the coordinates of the rows, and clientWidth is their width
            // without the scroll bar. Ending exactly at that width is still fine.
            const auto [left, w] = grid->columnSpan(c);
            QVERIFY2(left + w <= grid->clientWidth(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                    .arg(header->label(c))
                                    .arg(left + w)
                                    .arg(grid->clientWidth())));
        }
        // Sorted by the last named column, its arrow is painted in it.
        header->setSortCode(lastNamed + 1);
        const QImage shot = header->grab().toImage();
        const QRect column = header->columnRect(lastNamed);
        // The arrow has the last 15 pixels of its column, and 7 in from the start of those is its
        // middle. At half the height this pixel must be in the accent colour, so an arrow drawn in
        // another column or cut off would be noticed.
        const QPoint arrow(column.right() - 15 + 7, header->height() / 2);
        QCOMPARE(shot.pixelColor(arrow), QColor(pictures::colour::Accent));
        header->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(header->hasFocus());
        QTest::keyClick(header, Qt::Key_End);
        QCOMPARE(header->focusColumn(), lastNamed);
        // A screen reader reads the named headings only.
        QCOMPARE(QAccessible::queryAccessibleInterface(header)->childCount(), lastNamed + 1);
    }

    void orderInfoBandReportsTheProblems() {
        frame->command(1265);
        OrderInfoPage* info = view()->orderInfoPage();
        // A new order pays tax at a rate of 0.
        QCOMPARE(info->band()->text(),
                 QStringLiteral("On the \"Tax Rate\" tab: Please indicate that you are tax exempt, "
                                "or enter the proper tax rate."));
        frame->command(1272);
        QCOMPARE(info->band()->text(),
                 QStringLiteral("Please indicate that you are tax exempt, or enter the proper tax "
                                "rate."));
        // "5.5" becomes 5500, in thousandths of a percent, as soon as the text changes. The band
        // follows at once, and nothing has to be confirmed.
        info->field(4, 0)->setText(QStringLiteral("5.5"));
        QCOMPARE(order().info().taxRate(), 5500);
        QCOMPARE(info->band()->text(),
                 QStringLiteral("Please enter order information in the tabs below."));
        frame->command(1267);
        // Sets up the clash of two ways to pay: a PO number on Bill To, and then a kind of card on
        // the Credit Card page, which also enables the card number. Back on Bill To the band names
        // the other tab.
        info->field(1, 0)->setText(QStringLiteral("PO-778"));
        frame->command(1269);
        QTest::mouseClick(info->cardButton(2), Qt::LeftButton);
        QVERIFY(info->field(2, 0)->isEnabled());
        frame->command(1267);
        QCOMPARE(info->band()->text(),
                 QStringLiteral("You have entered both a PO Number and a credit card number (on "
                                "Credit Card tab)"));
        // Button 0 means no card. It disables the card number and so settles the clash, although
        // the PO number is still there.
        QTest::mouseClick(info->cardButton(0), Qt::LeftButton);
        QVERIFY(!info->field(2, 0)->isEnabled());
        QCOMPARE(info->band()->text(),
                 QStringLiteral("Please enter order information in the tabs below."));

        // Ship To's copy button fills its empty fields from Bill To and shows them.
        info->field(1, 5)->setText(QStringLiteral("Springfield"));
        frame->command(1265);
        info->field(0, 5)->setText(QStringLiteral("Shelbyville"));
        info->field(0, 0)->clear();
        info->field(1, 1)->setText(QStringLiteral("Lincoln Elementary"));
        QTest::mouseClick(info->copyButton(0), Qt::LeftButton);
        QCOMPARE(info->field(0, 0)->text(), QStringLiteral("Lincoln Elementary"));
        QCOMPARE(info->field(0, 5)->text(), QStringLiteral("Shelbyville"));
        QCOMPARE(QString::fromStdString(order().info().text(orders::OrderInfo::Field::ShipSchool)),
                 QStringLiteral("Lincoln Elementary"));
    }

    void saveAndReopen() {
        // Each line has something different to bring back: a note on the first, a delivery on the
        // second. The total is 4 x 4.50 + 12.00 = 30.00.
        order().addLine(kBeaker, 4, 450, 0, "for the lab", 0);
        order().addLine(kFrog, 1, 1200, orders::delivery::HoldUntilNotice, "", 0);
        const QString file = path("spring.qlm");
        // The same name answers Save As and later Open, so the test reads back exactly the file it
        // wrote.
        frame->chooseFile = [&](CMainFrame::FileDialog) { return file; };
        frame->command(cmd::FileSaveAs);
        QVERIFY(!doc->isModified());
        QCOMPARE(frame->windowTitle(), QStringLiteral("spring.qlm - Calvex Kestrava"));
        // The sort is set on the rows and on the heading, each of which keeps its own code.
        // Loading has to reset both, or the heading would show an arrow over lines in stored
        // order.
        items()->grid()->setSortCode(-4);
        items()->header()->setSortCode(-4);
        // A half-typed quick add does not carry over to the next order.
        const auto typeQuickAdd = [this] {
            items()->itemField()->setText(QStringLiteral("20002"));
            items()->quantityField()->setText(QStringLiteral("7"));
        };
        // Empty means no item number and a quantity of 1, the same state as after a quick add.
        const auto quickAddIsEmpty = [this] {
            return items()->itemField()->text().isEmpty() &&
                   items()->quantityField()->text() == QStringLiteral("1");
        };
        typeQuickAdd();
        frame->command(cmd::FileNew);
        QCOMPARE(order().lineCount(), uint16_t(0));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Untitled - Calvex Kestrava"));
        QVERIFY(quickAddIsEmpty());
        typeQuickAdd();
        // No save question comes up here: the new order has not been changed, and text in the
        // quick add fields does not count as a change.
        frame->command(cmd::FileOpen);
        QVERIFY(quickAddIsEmpty());
        // Loading shows the lines in stored order again.
        QCOMPARE(items()->header()->sortCode(), 0);
        QVERIFY(items()->grid()->sortIndex().empty());
        QCOMPARE(order().lineCount(), uint16_t(2));
        QCOMPARE(order().line(1).delivery, orders::delivery::HoldUntilNotice);
        QCOMPARE(*order().lineNote(0), std::string("for the lab"));
        QCOMPARE(view()->summary(), QStringLiteral("2 items. $30.00"));
        QCOMPARE(items()->grid()->rowCount(), 2);
        QCOMPARE(frame->windowTitle(), QStringLiteral("spring.qlm - Calvex Kestrava"));
        QVERIFY(!doc->isModified());
    }

    void olderOrdersShowTheOldOrderDialog() {
        {
            orders::Order old(catalog->items.size());
            // The beaker is saved at 9.99 while the catalog says 4.50, which makes the price
            // change. The item on the next line is not in the catalog at all and has to be
            // reported as dropped.
            old.addLine(kBeaker, 2, 999, 0, "", 0);
            old.addLine(9999900, 1, 100, 0, "", 0); // no longer in the catalog
            // The file is written as a current one, and then only the signature at its start is
            // replaced by an older version's. The reader goes by the signature, so this is enough
            // to take the path for old orders.
            std::vector<uint8_t> bytes = orders::OrderFile::write(old, {});
            const auto sig = orders::signatureBytes(20005); // "QUELM+v2000", an older version
            std::copy(sig.begin(), sig.end(), bytes.begin());
            std::ofstream(path("old.qlm").toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        QStringList rows;
        bool groupEnabled = true;
        QString prices, copied;
        // openFile waits until the dialog is closed, and the dialog does not outlive that.
        // Everything the checks need is therefore copied into local strings here, before accept().
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<OldOrderView*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("droppedItems"));
            for (int i = 0; i < list->count(); ++i)
                rows << list->item(i)->text();
            groupEnabled = list->isEnabled();
            prices =
                dialog->findChild<QPlainTextEdit*>(QStringLiteral("priceChanges"))->toPlainText();
            // The report goes to the clipboard, so it is read from there straight after the click.
            dialog->findChild<QPushButton*>(QStringLiteral("copyReport"))->click();
            copied = QGuiApplication::clipboard()->text();
            dialog->accept();
        });
        QVERIFY(frame->openFile(path("old.qlm")));
        QCOMPARE(rows,
                 QStringList{QStringLiteral("99999-00  - no data available for this part - ")});
        QVERIFY(groupEnabled);
        // The beaker's move from 9.99 to 4.50 with both sub-totals (the old
        // one with the dropped line), shown and copied after the dropped items.
        const QStringList priceRow =
            prices.split(QLatin1Char('\n')).filter(QStringLiteral("20001-00"));
        QCOMPARE(priceRow.size(), 1);
        // The row starts with the item and its description, which contains spaces too, so the
        // columns are counted from the end: quantity, old price, new price and change. The change
        // is 2 x (4.50 - 9.99) = -10.98.
        QCOMPARE(priceRow[0].split(QLatin1Char(' '), Qt::SkipEmptyParts).last(4),
                 (QStringList{QStringLiteral("2"), QStringLiteral("9.99"), QStringLiteral("4.50"),
                              QStringLiteral("-10.98")}));
        // The old sub-total still has the dropped line: 2 x 9.99 + 1.00 = 20.98. The new one is 2
        // x 4.50 = 9.00.
        QVERIFY(prices.contains(QStringLiteral("Old sub-total: 20.98\nNew sub-total: 9.00")));
        QVERIFY(copied.startsWith(QStringLiteral("Old Order: WARNING:")));
        QVERIFY(copied.indexOf(QStringLiteral("99999-00")) <
                copied.indexOf(QStringLiteral("Price changes")));
        QVERIFY(copied.contains(priceRow[0]));
        // Re-priced to the current catalog; the dropped line is gone.
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).unitPrice, 450);
        QCOMPARE(items()->grid()->rowCount(), 1);
        QCOMPARE(view()->summary(), QStringLiteral("1 item. $9.00"));
    }

    // The file dialogs open where the teacher keeps orders, not in the
    // folder the program happened to be started from.
    void fileDialogsOpenInTheOrdersFolder() {
        // The values are kept to be put back at the end, as the environment belongs to the whole
        // process and the tests after this one share it. They are changed before the host and the
        // window are made, so those look at the temporary directory from the start.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString home = path("home");
        QVERIFY(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
        {
            // The test makes its own window on a real QtHost, because the fixture's is built
            // without a host. The three are destroyed in reverse order, the window before its
            // document and host, and all of them before the environment is put back.
            platform::qt::QtHost qtHost;
            orders::COrderDoc newDoc;
            CMainFrame window(newDoc, &qtHost);
            // Nothing known yet: home, then its Documents once there is one.
            QCOMPARE(window.fileDialogFolder(), home);
            QVERIFY(QDir(home).mkdir(QStringLiteral("Documents")));
            // The folder is worked out again on every call: making Documents changes the answer
            // without a new window.
            QCOMPARE(window.fileDialogFolder(), home + QStringLiteral("/Documents"));
            // The newest recent file whose folder is still there.
            QVERIFY(QDir().mkpath(path("orders")));
            qtHost.addRecentFile(path("orders/spring.qlm"));
            // Added last, so it is the newest, but its folder was never made and it must be passed
            // over. For spring.qlm only the folder exists and not the file, which is enough.
            qtHost.addRecentFile(path("gone/autumn.qlm"));
            QCOMPARE(window.fileDialogFolder(), path("orders"));
            // The open order's own folder first.
            {
                orders::Order empty;
                const std::vector<uint8_t> bytes = orders::OrderFile::write(empty, {});
                std::ofstream(path("lab.qlm").toStdString(), std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           std::streamsize(bytes.size()));
            }
            // From now on the open order decides: its folder comes before the recent files,
            // although "orders" is still there.
            QVERIFY(window.openFile(path("lab.qlm")));
            QCOMPARE(window.fileDialogFolder(), dir.path());
            // Order Info's "Copy from" dialog opens there too.
            QString shownFolder;
            QTimer::singleShot(0, &window, [&shownFolder] {
                if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    shownFolder = d->directory().absolutePath();
                    d->reject();
                }
            });
            // The call waits for the file dialog, which the callback rejects after reading its
            // folder. Hence the empty name.
            QCOMPARE(window.view()->orderInfoPage()->chooseCopyFrom(), QString());
            QCOMPARE(shownFolder, dir.path());
        }
        qputenv("HOME", oldHome);
        // A null QByteArray means that the variable was not set at all, which is different from
        // being set to nothing. Writing it back with qputenv would leave an empty variable, so it
        // is removed instead.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void notesStillInTheirFieldAreKeptBeforeTheOrderGoes_data() {
        QTest::addColumn<QString>("trigger");
        for (const char* t : {"new", "open", "recent file", "drop", "close"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    // Each trigger would replace the order or close it while the notes are still only in their
    // field. The window has to move them into the order first, since only then does the order
    // count as changed and the save question come up.
    void notesStillInTheirFieldAreKeptBeforeTheOrderGoes() {
        QFETCH(QString, trigger);
        {
            orders::Order empty;
            const std::vector<uint8_t> bytes = orders::OrderFile::write(empty, {});
            std::ofstream(path("other.qlm").toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const QString other = path("other.qlm");
        frame->chooseFile = [&](CMainFrame::FileDialog) { return other; };
        frame->command(cmd::TabFirst + COrderView::OrderInfo);
        frame->command(orderInfoSubTabs()[3].command);
        QPlainTextEdit* notes = view()->orderInfoPage()->notesField();
        notes->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), notes);
        QTest::keyClicks(notes, QStringLiteral("Deliver to room 12"));
        // This is what makes the test tell: the typed text has not reached the order yet. Without
        // the storing step the document would look unchanged and the notes would go without a
        // question.
        QVERIFY(!doc->isModified());

        // The question is answered Cancel: the order and the text stay.
        if (trigger == QStringLiteral("new")) {
            frame->command(cmd::FileNew);
        } else if (trigger == QStringLiteral("open")) {
            frame->command(cmd::FileOpen);
        } else if (trigger == QStringLiteral("recent file")) {
            frame->command(cmd::RecentFile1);
        } else if (trigger == QStringLiteral("drop")) {
            // A drop is played in its two parts: the window has to accept the file as it enters,
            // and is then given the drop. The events only point to the mime data, so it is deleted
            // here once both are done.
            auto* mime = new QMimeData;
            mime->setUrls({QUrl::fromLocalFile(other)});
            QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(frame.get(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(20, 20), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame.get(), &drop);
            delete mime;
        } else {
            // close() returns false when the window refuses, as it must after the answer Cancel.
            QVERIFY(!frame->close());
        }
        QCOMPARE(QApplication::focusWidget(), notes);
        // One question and no second one. Cancel then keeps everything: the notes are in the
        // order, still in their field, and the field has the keyboard.
        QCOMPARE(ui->shown.size(), size_t(1));
        QCOMPARE(ui->shown[0].kind, platform::testing::ScriptedUi::Shown::Kind::SaveChanges);
        QCOMPARE(order().orderText(orders::OrderText::Notes),
                 std::optional<std::string>("Deliver to room 12"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("Deliver to room 12"));
    }

    void unstorableCharactersAreRefusedWithANotice_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("refused");
        // Two characters of the CJK block (and, pasted, one of another
        // plane) around a Euro sign, which the file stores as byte 0x80.
        const QString typed = QString::fromUtf8("M\u00fcller Academy \u65e5\u672c\u20ac");
        const QString pasted =
            QString::fromUtf8("M\u00fcller Academy \u65e5\U0001F600\u672c\u20ac");
        for (bool paste : {false, true}) {
            const char* how = paste ? "pasted" : "typed";
            const QString input = paste ? pasted : typed;
            // Typed, each refusal is said as it happens: the last names one.
            const QString refused = QString::fromUtf8(paste ? "out: \u65e5 \U0001F600 \u672c"
                                                            : "character \u672c; it was left out.");
            // Gives six rows, the three kinds of field both typed and pasted, with names such as
            // "line note, typed". The state field is not among them, as it has room for two
            // characters only.
            for (auto [name, field] :
                 {std::pair{"ship-to school", ShipSchool}, std::pair{"order notes", OrderNotes},
                  std::pair{"line note", LineNote}})
                QTest::addRow("%s, %s", name, how) << int(field) << paste << input << refused;
        }
    }
    void unstorableCharactersAreRefusedWithANotice() {
        QFETCH(int, field);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, refused);
        orders::NoteDialog note("");
        std::unique_ptr<NoteView> noteView;
        const FieldUnderTest f = enterText(StoredField(field), note, noteView, paste, input);
        // Only the characters that cannot be stored are missing; the others, before and after
        // them, stay. The Euro sign comes last in the input and so shows that the field goes on
        // after a refusal.
        QCOMPARE(f.text(), QString::fromUtf8("M\u00fcller Academy \u20ac"));
        QVERIFY2(statusText().endsWith(refused), qPrintable(statusText()));
        // Compared as bytes, one for each character: 0xFC for the u with umlaut and 0x80 for the
        // Euro sign. In UTF-8 they would be two and three bytes.
        QCOMPARE(QByteArray::fromStdString(f.stored()), QByteArray("M\xfcller Academy \x80"));
    }

    void textBeyondAFieldsWidthIsRefusedNotCut_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("limit");
        // One short of the 500 that a line note may hold, so that a single character more fits and
        // anything counted as two does not.
        const QString almost(499, u'x');
        QTest::newRow("state, pasted")
            << int(ShipState) << QString() << true << QStringLiteral("CAL") << QString() << 2;
        // Typed, the first two letters fit and only the L is refused. The same text pasted is
        // refused as a whole and leaves the field empty, since half of a paste would be a wrong
        // entry that looks right.
        QTest::newRow("state, typed") << int(ShipState) << QString() << false
                                      << QStringLiteral("CAL") << QStringLiteral("CA") << 2;
        QTest::newRow("line note, pasted")
            << int(LineNote) << almost << true << QStringLiteral("ab") << almost << 500;
        // A line break is stored as two characters.
        QTest::newRow("line note, line break")
            << int(LineNote) << almost << false << QStringLiteral("\n") << almost << 500;
        QTest::newRow("line note, last character")
            << int(LineNote) << almost << false << QStringLiteral("yz") << almost + u'y' << 500;
    }
    void textBeyondAFieldsWidthIsRefusedNotCut() {
        QFETCH(int, field);
        QFETCH(QString, before);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, after);
        QFETCH(int, limit);
        // The line note rows start from this text. For the state field it is empty, and the note
        // is not used.
        orders::NoteDialog note(before.toStdString());
        std::unique_ptr<NoteView> noteView;
        const FieldUnderTest f = enterText(StoredField(field), note, noteView, paste, input);
        QCOMPARE(f.text(), after);
        QVERIFY2(statusText().contains(QStringLiteral("at most %1 characters").arg(limit)),
                 qPrintable(statusText()));
        // What is shown and what is stored must be the same text. No expected result has a line
        // break in it, so the "\r\n" of stored notes does not matter here.
        QCOMPARE(QString::fromStdString(f.stored()), after);
    }

    void aPastedOrImportedListIsPreviewedThenAddedInOneStep_data() {
        QTest::addColumn<QString>("how");
        for (const char* how :
             {"paste list button", "ctrl+v in the grid", "edit paste in the grid", "import lines"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    // All four ways have to lead to the same preview and the same result. The clipboard and the
    // file hold the same list, so whichever source a row reads, the checks below apply.
    void aPastedOrImportedListIsPreviewedThenAddedInOneStep() {
        QFETCH(QString, how);
        // One package of pipettes is on the order already, so that the list has a line to add to
        // as well as one to create.
        order().addLine(kPipettes, 1, 1200, 0, "", 0);
        // As a spreadsheet copies it: a heading, tabs, one row that cannot be.
        const QString list =
            QStringLiteral("Item #\tQty\n20001-00\t3\n20003\t2\n99999\t1\n2000100\t1\n");
        QGuiApplication::clipboard()->setText(list);
        { std::ofstream(path("list.csv").toStdString()) << list.toStdString(); }
        // Serves the import row only; the others read the clipboard.
        frame->chooseFile = [this](CMainFrame::FileDialog) { return path("list.csv"); };
        QStringList remarks;
        QString summary;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PasteListDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QAbstractItemModel* model = dialog->previewTable()->model();
            // The remark is in the last column of the preview. The rows count without the heading,
            // so remark 2 is that of 99999 and remark 3 that of the second beaker row.
            for (int r = 0; r < model->rowCount(); ++r)
                remarks << model->index(r, model->columnCount() - 1).data().toString();
            summary = dialog->summaryLabel()->text();
            // Three rows of the list can be added, though they leave two lines on the order: two
            // of them are the beaker, and the third joins the pipettes already there.
            QCOMPARE(dialog->addButton()->text(), QStringLiteral("&Add 3 Lines"));
            QCOMPARE(order().lineCount(), uint16_t(1)); // nothing before Add
            QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        });
        view()->showTab(COrderView::ItemsOnOrder);
        if (how == QStringLiteral("paste list button")) {
            QTest::mouseClick(items()->pasteListButton(), Qt::LeftButton);
        } else if (how == QStringLiteral("import lines")) {
            frame->command(cmd::ImportLines);
        } else {
            items()->grid()->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), items()->grid());
            if (how == QStringLiteral("ctrl+v in the grid"))
                QTest::keyClick(items()->grid(), Qt::Key_V, Qt::ControlModifier);
            else
                frame->command(cmd::EditPaste);
        }
        QCOMPARE(summary, QStringLiteral("3 of 4 lines will be added; 1 cannot be (shown in red). "
                                         "The first row was read as a heading."));
        QCOMPARE(remarks.value(2), QStringLiteral("Not in the catalog"));
        // The 3 are those of the first row of this same list, since the order had no beakers. The
        // preview counts the rows above as if they had been added.
        QCOMPARE(remarks.value(3), QStringLiteral("Added to the 3 already on the order"));
        QCOMPARE(order().lineCount(), uint16_t(2));
        QCOMPARE(order().line(0).quantity, 3); // 1 + 2 pipette packages
        QCOMPARE(order().line(1).itemNumber, kBeaker);
        // 3 from "20001-00" and 1 from "2000100", two spellings of one item. The total is 3 x
        // 12.00 + 4 x 4.50 = 54.00.
        QCOMPARE(order().line(1).quantity, 4);
        QCOMPARE(items()->grid()->rowCount(), 2);
        QCOMPARE(view()->summary(), QStringLiteral("2 items. $54.00"));
    }

    void mergeAddsTheOtherOrdersLines() {
        order().addLine(kBeaker, 4, 450, 0, "", 0);
        {
            orders::Order other(catalog->items.size());
            // The same beaker at another price. Merging adds the quantities, 4 + 6 = 10, and keeps
            // the price of the line already on the order, 4.50.
            other.addLine(kBeaker, 6, 400, 0, "", 0);
            other.addLine(kPipettes, 2, 1200, 0, "two packs", 0);
            const std::vector<uint8_t> bytes = orders::OrderFile::write(other, {});
            std::ofstream(path("other.qlm").toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        const QString file = path("other.qlm");
        // Gives a name only to the merge dialog. If the command asked for another kind, it would
        // get an empty name as from a cancelled dialog, and the line count would show it.
        frame->chooseFile = [&](CMainFrame::FileDialog kind) {
            return kind == CMainFrame::FileDialog::Merge ? file : QString();
        };
        frame->command(cmd::MergeOrder);
        QCOMPARE(order().lineCount(), uint16_t(2));
        QCOMPARE(order().line(0).quantity, 10);
        QCOMPARE(order().line(0).unitPrice, 450);
        QCOMPARE(items()->grid()->rowCount(), 2);
        // 10 x 4.50 + 2 x 12.00 = 69.00. Reaching the discount quantity by merging does not bring
        // the price down to 4.00.
        QCOMPARE(view()->summary(), QStringLiteral("2 items. $69.00"));
        QVERIFY(doc->isModified());
    }
};

// Makes the application object and runs the private slots above as tests. The moc output is
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(ShellWindowTest)
#include "ShellWindowTest.moc"
