// The window for keyboard-only and screen-reader users: what the accessible
// interfaces of the painted widgets expose, the tab keys, the order grid
// read and driven without a mouse, and colours and sizes from the desktop.
#include "ShellWindowFixture.h"
#include "orders/ShipToPage.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/ItemDialogView.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/MessageBand.h"
#include "shell/OrderInfoPage.h"
#include "shell/OrderLinesGrid.h"
#include "shell/PictureButtonBar.h"
#include "shell/SelectPage.h"
#include "shell/SubTabHost.h"
#include "shell/SummaryLine.h"
#include "shell/TabStrip.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>

using namespace kv;
using namespace kv::shell;

namespace {

// Opens a real order window for each test, drives it with synthetic keys and through Qt's
// accessible interfaces, and compares the answers with the order's contents or with rendered
// pixels. The framework calls init() before each test and each data row, which installs a two-item
// catalog, and cleanup() afterwards, which closes the window. A test calls openWindow() itself, so
// a palette or font that must be in place beforehand can be set first. The catalog, frame, order
// and message boxes are shared state reached through the fixture, and a `_data` function supplies
// the rows for the test of the same name.
constexpr itemdb::ItemNumber kBeaker = 2000100;
// On screen the last two digits follow a dash: 2000300 is shown as 20003-00 and 2000100 as
// 20001-00. Both forms appear in the tests below.
constexpr itemdb::ItemNumber kPipettes = 2000300; // package of 12

// With KV_TEST_SHOTS set, a render is kept there as NAME.png to look at.
void saveShot(const QPixmap& shot, const char* name) {
    // An unset variable reads as an empty string, so an ordinary run writes nothing. The outcome
    // of save() does not affect the test.
    const QString dir = qEnvironmentVariable("KV_TEST_SHOTS");
    if (!dir.isEmpty())
        shot.save(dir + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// The names come in child index order, so comparing the list with an expected one checks the
// number and order of the children as well as their texts. An interface without children gives an
// empty list.
QStringList childNames(QAccessibleInterface* iface) {
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

} // namespace

// QObject has to be the first base for moc. The private slots are what the framework runs as
// tests, so the dialog helper stays outside them.
class AccessibilityTest : public QObject, ShellWindowFixture {
    Q_OBJECT

    // The item dialog the next key opens: its title, then Cancel.
    void closeItemDialogNoting(QString& title) {
        // Call this before the key click. The dialog runs its own event loop inside the click, and
        // the zero timer fires in that loop; armed afterwards, it would come too late, because the
        // click would not return while the dialog is open. The title is captured by reference, so
        // the caller's string must outlive the click.
        QTimer::singleShot(0, this, [&title] {
            auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda. The caller's title then stays empty, and its
            // own comparison fails too.
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->reject();
        });
    }

private slots:
    void init() {
        newCatalog({"Beaker", "Glass", "Pipette"});
        catalog->addItem(kBeaker, "Beaker Glass\nGriffin", 450);
        // Prices are in cents and this one is for a single piece: a package of 12 costs 12 x 100 =
        // 1200, the line price the grid test uses. The package size also appears in the Units
        // column as "12", where the beaker shows "EA".
        catalog->addItem(kPipettes, "Pipette Glass", 100).packageSize = 12;
        installCatalog();
    }
    // largeDesktopFontEnlargesRowsAndTabs() also calls this by hand, and the framework then calls
    // it once more, so closeWindow() must cope with no window being open.
    void cleanup() { closeWindow(); }

    void paintedWidgetsHaveRolesAndNamedChildren_data() {
        // An index into the widgets array of the test below: a new row needs an entry at the same
        // position there.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("main tabs") << 0 << int(QAccessible::PageTabList)
                                   << QStringList{QStringLiteral("Select"),
                                                  QStringLiteral("Browse"),
                                                  QStringLiteral("New Search"),
                                                  QStringLiteral("Search Results"),
                                                  QStringLiteral("Order Info"),
                                                  QStringLiteral("Items on Order"),
                                                  QStringLiteral("Help")};
        QTest::newRow("button bar")
            << 1 << int(QAccessible::ToolBar)
            << QStringList{QStringLiteral("New"),   QStringLiteral("Open"), QStringLiteral("Save"),
                           QStringLiteral("Print"), QStringLiteral("Help"), QStringLiteral("Order"),
                           QStringLiteral("Find")};
        QTest::newRow("select page")
            << 2 << int(QAccessible::Grouping)
            << QStringList{QStringLiteral("Full Line Catalog"),
                           QStringLiteral("Multimedia Catalog"),
                           QStringLiteral("Elementary Catalog"),
                           QStringLiteral("New Products"),
                           QStringLiteral("Recommended Materials Lists"),
                           QStringLiteral("Quickly add items to your order")};
        QTest::newRow("order headings")
            << 3 << int(QAccessible::ToolBar)
            << QStringList{QStringLiteral("Line"),     QStringLiteral("Item"),
                           QStringLiteral("Description"), QStringLiteral("Qty"),
                           QStringLiteral("Units"),    QStringLiteral("Price"),
                           QStringLiteral("Extended")};
        // The grid's children are its cells, so an order without lines has none. The headings
        // belong to the header bar checked in the row before.
        QTest::newRow("order grid, empty") << 4 << int(QAccessible::Table) << QStringList{};
        QTest::newRow("summary line") << 5 << int(QAccessible::StaticText) << QStringList{};
        QTest::newRow("order info sub-tabs")
            << 6 << int(QAccessible::PageTabList)
            << QStringList{QStringLiteral("Ship To"),     QStringLiteral("Bill To"),
                           QStringLiteral("Credit Card"), QStringLiteral("Order Notes"),
                           QStringLiteral("Tax Rate"),    QStringLiteral("Help")};
    }
    void paintedWidgetsHaveRolesAndNamedChildren() {
        QFETCH(int, which);
        QFETCH(int, role);
        QFETCH(QStringList, children);
        openWindow();
        // Functions rather than pointers, so that only the widget of the current row is looked up,
        // and only after the window is open.
        const std::function<QWidget*()> widgets[] = {
            [this] { return view()->tabStrip(); },
            [this] { return view()->buttonBar(); },
            [this] { return view()->selectPage(); },
            [this] { return view()->itemsPage()->findChild<ColumnHeaderBar*>(); },
            [this] { return view()->itemsPage()->grid(); },
            [this] { return frame->findChild<SummaryLine*>(); },
            [this] { return view()->orderInfoPage()->host()->strip(); },
        };
        QWidget* w = widgets[which]();
        QVERIFY(w);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        // The summary line may have an empty name because its name is simply the text it shows;
        // the other widgets need a name of their own.
        QVERIFY(!iface->text(QAccessible::Name).isEmpty() || role == int(QAccessible::StaticText));
        QCOMPARE(childNames(iface), children);
        // Assistive tools walk the tree in both directions, so each child must lead back to this
        // same interface and to its own index. The comparison is by pointer: asking for a child
        // twice has to give the same object.
        for (int i = 0; i < iface->childCount(); ++i) {
            QCOMPARE(iface->child(i)->parent(), iface);
            QCOMPARE(iface->indexOfChild(iface->child(i)), i);
        }
    }

    void tabsSayWhichIsSelectedAndPressChangesPage() {
        openWindow();
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(view()->tabStrip());
        // Child numbers follow the strip from left to right: 0 is Select, where a new window
        // starts, and 5 is Items on Order.
        QVERIFY(tabs->child(0)->state().selected);
        QVERIFY(!tabs->child(5)->state().selected);
        QCOMPARE(tabs->child(5)->text(QAccessible::Description),
                 QStringLiteral("View the list of items on the current order"));
        QAccessibleActionInterface* press = tabs->child(5)->actionInterface();
        QVERIFY(press);
        // Presses the tab the way a screen reader does, without mouse or key events. The same
        // child interfaces are read again afterwards, so their state must be computed when asked
        // for, not stored when they were created.
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(view()->currentTab(), int(COrderView::ItemsOnOrder));
        QVERIFY(tabs->child(5)->state().selected);
        QVERIFY(!tabs->child(0)->state().selected);
    }

    void summaryLineIsReadAsItsText() {
        openWindow();
        order().addLine(kBeaker, 2, 450, 0, "", 0);
        QAccessibleInterface* summary =
            QAccessible::queryAccessibleInterface(frame->findChild<SummaryLine*>());
        // 2 x 450 cents gives $9.00. The comparison is retried while events are processed, since
        // the line need not have its new text as soon as addLine() returns.
        QTRY_COMPARE(summary->text(QAccessible::Name), QStringLiteral("1 item. $9.00"));
    }

    void keysChangePages_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("focus"); // "" the page, or the strip to focus
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("subTab"); // of Order Info, -1 not checked
        const int sel = COrderView::Select;
        const int info = COrderView::OrderInfo;
        const int items = COrderView::ItemsOnOrder;
        QTest::newRow("ctrl+tab") << sel << QString() << QKeySequence(QStringLiteral("Ctrl+Tab"))
                                  << int(COrderView::Browse) << -1;
        // Going back from the first tab lands on Items on Order, although Help is the last tab of
        // the strip: Help is not a stop in this cycle. The End key on the strip passes over it in
        // the same way.
        QTest::newRow("ctrl+shift+tab wraps")
            << sel << QString() << QKeySequence(QStringLiteral("Ctrl+Shift+Tab")) << items << -1;
        QTest::newRow("ctrl+tab wraps")
            << items << QString() << QKeySequence(QStringLiteral("Ctrl+Tab")) << sel << -1;
        // Order Info opens on sub-tab 0, so one step forward gives 1. One step back wraps to 4,
        // Tax Rate, again passing over the Help tab at 5.
        QTest::newRow("ctrl+pgdown sub-tab")
            << info << QString() << QKeySequence(QStringLiteral("Ctrl+PgDown")) << info << 1;
        QTest::newRow("ctrl+pgup sub-tab wraps")
            << info << QString() << QKeySequence(QStringLiteral("Ctrl+PgUp")) << info << 4;
        // Select has no sub-tabs, so the key that would step through them moves to the next page
        // instead.
        QTest::newRow("ctrl+pgdown without sub-tabs")
            << sel << QString() << QKeySequence(QStringLiteral("Ctrl+PgDown"))
            << int(COrderView::Browse) << -1;
        QTest::newRow("strip right, enter")
            << sel << QStringLiteral("tabs") << QKeySequence(QStringLiteral("Right, Return"))
            << int(COrderView::Browse) << -1;
        QTest::newRow("strip end, space")
            << sel << QStringLiteral("tabs") << QKeySequence(QStringLiteral("End, Space")) << items
            << -1;
        QTest::newRow("strip home, enter")
            << items << QStringLiteral("tabs") << QKeySequence(QStringLiteral("Home, Return"))
            << sel << -1;
        // Arrows move only the keyboard focus along the strip; the page changes on Enter or Space.
        // Without this row, a strip that switched pages on every arrow would still pass the rows
        // above.
        QTest::newRow("strip arrows alone do not switch")
            << sel << QStringLiteral("tabs") << QKeySequence(QStringLiteral("Right, Right")) << sel
            << -1;
        QTest::newRow("sub-tab strip end, enter")
            << info << QStringLiteral("subtabs") << QKeySequence(QStringLiteral("End, Return"))
            << info << 4;
        QTest::newRow("select zone quick add")
            << sel << QStringLiteral("select") << QKeySequence(QStringLiteral("End, Return"))
            << items << -1;
    }
    void keysChangePages() {
        QFETCH(int, start);
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(int, page);
        QFETCH(int, subTab);
        openWindow();
        view()->showTab(start);
        // A named strip or page takes the focus first. With an empty name the focus goes to a
        // widget of the starting page, so that the key is tried from where a user of that page
        // would be.
        QWidget* target = view();
        if (focus == QLatin1String("tabs"))
            target = view()->tabStrip();
        else if (focus == QLatin1String("subtabs"))
            target = view()->orderInfoPage()->host()->strip();
        else if (focus == QLatin1String("select"))
            target = view()->selectPage();
        else if (start == COrderView::Select)
            target = view()->selectPage();
        else if (start == COrderView::OrderInfo)
            target = view()->orderInfoPage()->host()->strip();
        else
            target = view()->itemsPage()->grid();
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
        // A key sequence serves here as a list of separate strokes: "End, Space" sends End, then
        // Space. The focus widget is looked up again for each stroke because the one before may
        // have moved the focus.
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(QApplication::focusWidget(), keys[i].key(), keys[i].keyboardModifiers());
        QCOMPARE(view()->currentTab(), page);
        // The keyboard stays on something the user can see.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->isVisible());
        if (subTab >= 0)
            QCOMPARE(view()->orderInfoPage()->host()->current(), subTab);
    }

    void orderGridReadsAsATableAndTakesKeys() {
        openWindow();
        order().addLine(kBeaker, 3, 450, 0, "", 0);
        order().addLine(kPipettes, 2, 1200, 0, "", 0);
        view()->showTab(COrderView::ItemsOnOrder);
        OrderLinesGrid* grid = view()->itemsPage()->grid();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->columnDescription(2), QStringLiteral("Description"));
        QAccessibleInterface* headings =
            QAccessible::queryAccessibleInterface(view()->itemsPage()->header());
        // The line break in the catalog's description is read as a space. Extended is quantity
        // times price: 3 x 4.50 = 13.50 here, and 2 x 12.00 = 24.00 in the second row, where the
        // price is for a whole package.
        const QStringList row0{QStringLiteral("1"),     QStringLiteral("20001-00"),
                               QStringLiteral("Beaker Glass Griffin"),
                               QStringLiteral("3"),     QStringLiteral("EA"),
                               QStringLiteral("4.50"), QStringLiteral("13.50")};
        const QStringList row1{QStringLiteral("2"),      QStringLiteral("20003-00"),
                               QStringLiteral("Pipette Glass"),
                               QStringLiteral("2"),      QStringLiteral("12"),
                               QStringLiteral("12.00"), QStringLiteral("24.00")};
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(table->cellAt(0, c)->text(QAccessible::Name), row0[c]);
            QCOMPARE(table->cellAt(1, c)->text(QAccessible::Name), row1[c]);
            QAccessibleTableCellInterface* cell = table->cellAt(1, c)->tableCellInterface();
            QVERIFY(cell);
            QCOMPARE(cell->rowIndex(), 1);
            QCOMPARE(cell->columnIndex(), c);
            // Under its heading, as wide as it; the row named by its item.
            QAccessibleInterface* heading = headings->child(c);
            QCOMPARE(cell->columnHeaderCells(), QList<QAccessibleInterface*>{heading});
            QCOMPARE(table->cellAt(1, c)->rect().left(), heading->rect().left());
            QCOMPARE(table->cellAt(1, c)->rect().width(), heading->rect().width());
            // Column 1 holds the item number, which is the row's header cell itself, so it is left
            // out of this check.
            if (c != 1)
                QCOMPARE(cell->rowHeaderCells(),
                         QList<QAccessibleInterface*>{table->cellAt(1, 1)});
        }
        // The cells are not evenly split: Description is the widest.
        QVERIFY(table->cellAt(0, 2)->rect().width() > 2 * table->cellAt(0, 1)->rect().width());
        // With two lines the valid rows are 0 and 1; a row past the end gives null, not an empty
        // cell.
        QVERIFY(!table->cellAt(2, 0));

        // Down to the second line, Enter: its item dialog.
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        // Home sets a known starting row, so that one Down always ends on row 1, wherever the
        // focus was when the grid received it.
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->focusRow(), 1);
        QVERIFY(table->cellAt(1, 0)->state().focused);
        QString title;
        closeItemDialogNoting(title);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(title, QStringLiteral("Edit Item Number 20003-00"));

        // Delete asks; No keeps the line, Yes deletes the line with the focus.
        QTest::keyClick(grid, Qt::Key_Delete);
        // No answer was prepared for this first question, and the scripted default counts as No:
        // one box was shown, it names the focused item, and both lines remain.
        QCOMPARE(ui->shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(ui->shown[0].text).contains(QStringLiteral("20003-00")));
        QCOMPARE(order().lineCount(), uint16_t(2));
        // The answer has to be queued before the key, because the question is asked and answered
        // within the click.
        ui->answerNext(true);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(order().lineCount(), uint16_t(1));
        // The line left is the beaker, which proves that Delete took the focused second line
        // rather than the first.
        QCOMPARE(order().line(0).itemNumber, kBeaker);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("20001-00"));
    }

    void enterInTheItemFieldOrdersTheItem() {
        openWindow();
        QLineEdit* field = view()->itemNumberField();
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // The short number is enough: the dialog's title shows it completed to 20001-00.
        QTest::keyClicks(field, QStringLiteral("20001"));
        QString title;
        closeItemDialogNoting(title);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(title, QStringLiteral("Add Item Number 20001-00"));
    }

    void itemFieldTextShowsOnADarkTheme() {
        // The palette belongs to the whole application and would carry over into later tests. It
        // is put back before the first check, because a failing check returns from the function at
        // once.
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        openWindow();
        QLineEdit* field = view()->itemNumberField();
        field->setText(QStringLiteral("88888"));
        // The grab must come before the light palette returns. The image is a copy, so the pixel
        // checks below still see the dark rendering.
        const QImage shot = field->grab().toImage();
        QApplication::setPalette(light);
        QCOMPARE(field->accessibleName(), QStringLiteral("Item #"));
        std::set<QRgb> colours;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                colours.insert(shot.pixel(x, y));
        // The white box and visible (dark) text, not white on white.
        QVERIFY(colours.count(QColor(Qt::white).rgb()));
        // Counts distinct dark colours, not pixels, since the set holds each colour once. A single
        // one is enough.
        int darkPixels = 0;
        for (QRgb c : colours)
            if (qGray(c) < 100)
                ++darkPixels;
        QVERIFY(darkPixels > 0);
    }

    void paintedPartsFollowADarkTheme() {
        const QPalette light = QApplication::palette();
        QPalette dark = light;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
        dark.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
        dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(dark);
        openWindow();
        order().addLine(kBeaker, 3, 450, 0, "", 0);
        order().addLine(kPipettes, 2, 1200, 0, "", 0);
        view()->showTab(COrderView::OrderInfo);
        QWidget* band = view()->orderInfoPage()->findChild<MessageBand*>();
        QVERIFY(band);
        const QImage strip = view()->tabStrip()->grab().toImage();
        const QImage bandShot = band->grab().toImage();
        saveShot(frame->grab(), "dark-order-info");
        view()->showTab(COrderView::ItemsOnOrder);
        saveShot(frame->grab(), "dark-items-on-order");
        // These sizes are only for looking at: the strip and band images that the checks use were
        // taken above. The short wait lets the new layout settle and paint before each picture.
        if (qEnvironmentVariableIsSet("KV_TEST_SHOTS"))
            for (int width : {500, 1920}) {
                frame->resize(width, 640); // or as narrow as its pages allow
                QTest::qWait(20);
                saveShot(frame->grab(),
                         width == 500 ? "dark-items-on-order-500" : "dark-items-on-order-1920");
            }
        QApplication::setPalette(light);
        // The strip and the band are drawn on the dark theme's colours...
        QVERIFY(qGray(strip.pixel(strip.width() - 60, 4)) < 80);
        QVERIFY(qGray(bandShot.pixel(2, 2)) < 80);
        // ...and the band's text stands out from it.
        int bright = 0;
        // Each comparison adds 0 or 1, so this counts pixels lighter than 160. Asking for more
        // than 20 keeps a few stray light pixels from passing as text.
        for (int y = 0; y < bandShot.height(); ++y)
            for (int x = 0; x < bandShot.width(); ++x)
                bright += qGray(bandShot.pixel(x, y)) > 160;
        QVERIFY(bright > 20);
    }

    void largeDesktopFontEnlargesRowsAndTabs() {
        openWindow();
        // Row, tab strip, column headings, the "Extended" column, summary
        // line, message band.
        const auto sizes = [this] {
            // The widgets are looked up on each call, so the same function measures the second
            // window after the first has gone. It returns plain numbers, which stay valid once the
            // window is closed.
            return std::vector<int>{view()->itemsPage()->grid()->rowHeight(),
                                    view()->tabStrip()->height(),
                                    view()->itemsPage()->header()->height(),
                                    view()->itemsPage()->header()->columnRect(6).width(),
                                    frame->findChild<SummaryLine*>()->height(),
                                    view()->orderInfoPage()->findChild<MessageBand*>()->height()};
        };
        const std::vector<int> normalSizes = sizes();
        // Closes the first window and installs a new catalog by hand, as the framework does
        // between tests, so that the second window is built entirely under the large font.
        cleanup();
        init();
        const QFont normal = QApplication::font();
        QFont large = normal;
        large.setPixelSize(24);
        QApplication::setFont(large);
        openWindow();
        const std::vector<int> largeSizes = sizes();
        cleanup();
        // Restored before the comparisons, for a failing one would return and leave the large font
        // to later tests. The two lists are compared by position, and a failure message gives that
        // position as the size's number.
        QApplication::setFont(normal);
        for (size_t i = 0; i < normalSizes.size(); ++i)
            QVERIFY2(largeSizes[i] > normalSizes[i],
                     qPrintable(QStringLiteral("size %1: %2 vs %3")
                                    .arg(i)
                                    .arg(largeSizes[i])
                                    .arg(normalSizes[i])));
    }

    void fieldsWithoutLabelsHaveNames() {
        openWindow();
        OrderInfoPage* info = view()->orderInfoPage();
        QStringList names;
        // The first argument of field() selects the Ship To sub-tab, number 0. The names are
        // collected in the order of this list, so the expected list must keep the same order.
        for (int c : {int(orders::ShipToPage::Street2), int(orders::ShipToPage::Street3),
                      int(orders::ShipToPage::AreaCode), int(orders::ShipToPage::Phone)})
            names << QAccessible::queryAccessibleInterface(info->field(0, c))
                         ->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{QStringLiteral("Street Address line 2"),
                                     QStringLiteral("Street Address line 3"),
                                     QStringLiteral("Phone area code"),
                                     QStringLiteral("Phone number")}));
    }
};

// The test class is declared in a source file, so moc's output is included after it; without that
// its meta-object, through which the framework finds the slots, would be undefined at link time.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
