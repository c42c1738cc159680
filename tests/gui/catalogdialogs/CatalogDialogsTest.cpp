// The windows the catalog display opens: ordering a recommended-materials
// group, choosing among an item's entries, and the catalog notes.
#include "TestCatalog.h"
#include "catalog/CatalogNotesDialogModel.h"
#include "catalog/HelpPresenter.h"
#include "catalog/MultipleEntriesDialog.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/Order.h"
#include "orders/RecommendedMaterialsDialog.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/GridList.h"
#include "shell/HelpView.h"
#include "shell/browse/MultipleEntriesView.h"
#include "shell/browse/RecommendedMaterialsView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kv;
using namespace kv::shell;

namespace {

// init() puts these three in the catalog in this order. The tests look items up by number, so they
// do not depend on an item's index.
constexpr itemdb::ItemNumber kBeaker = 1234500, kFlask = 1234600, kTube = 1234700;

// The lookup result is dereferenced as it comes, so n must be a number in the catalog that init()
// installed.
itemdb::ItemIndex indexOf(itemdb::ItemNumber n) {
    return *itemdb::findItem(n);
}

// Runs `step` on the modal dialog of type T once it is up.
template <class T> void whenModal(QObject* context, std::function<void(T*)> step) {
    // A zero timer fires when the event loop next runs. Call this before the action that opens the
    // dialog, because that action blocks in the dialog's own loop and the step runs from there.
    // The step is copied into the timer's lambda.
    QTimer::singleShot(0, context, [step] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // The cast gives null when no modal dialog is up or it is of another type. QVERIFY then
        // returns from this lambda alone and the step is skipped, which is why some tests also
        // check a flag that the step sets.
        QVERIFY(dialog);
        step(dialog);
    });
}

// x picks the part of the row: 8 hits the glyph, 170 the part that opens the quantity dialog. y is
// 8 pixels below the row's top, counted from the top of the viewport, so the list must not be
// scrolled.
void clickRow(GridList* list, int row, int x) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, row * list->rowHeight() + 8));
}

} // namespace

// Qt Test calls init() before and cleanup() after each test slot, so no test sees the catalog or
// the messages of another.
class CatalogDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::testing::TestCatalog> catalog;
    // Stands in for the message boxes: a test reads the last message with lastText() and has no
    // box to close.
    std::unique_ptr<platform::testing::ScopedScriptedUi> ui;

private slots:
    void init() {
        catalog = std::make_unique<kv::testing::TestCatalog>();
        catalog->group1 = {"Beaker", "Flask", "Tube", "Glass"};
        for (auto [n, text] : {std::pair{kBeaker, "Beaker Glass"}, std::pair{kFlask, "Flask"},
                               std::pair{kTube, "Tube Glass"}}) {
            kv::testing::TestCatalog::Item it;
            it.spec.number = n;
            it.spec.price = 500;
            it.description = text;
            catalog->items.push_back(it);
        }
        // build() returns an error text, empty on success. Comparing it with an empty string
        // prints that text on failure, and the test slot is then not run.
        QCOMPARE(QString::fromStdString(catalog->build()), QString());
        catalog->install();
        ui = std::make_unique<platform::testing::ScopedScriptedUi>();
    }
    void cleanup() {
        // Torn down in the reverse order of init(). The notes test has already released the
        // catalog, and resetting an empty pointer does nothing.
        ui.reset();
        catalog.reset();
    }

    // Toggling by click and by key, Select/Deselect All, the quantity dialog
    // with its range check, and the order afterwards.
    void recommendedListOrdersWhatTheUserKept() {
        orders::Order order;
        // Two beakers are already on order. The group adds 3, so the beaker row must show 2 as the
        // old quantity and 2 + 3 = 5 as the new one.
        QVERIFY(order.addLine(kBeaker, 2, 500, 0, {}, 0));
        itemdb::RecommendedMaterials group;
        group.consumable = true;
        group.items = {{indexOf(kBeaker), 3}, {indexOf(kFlask), 4}, {indexOf(kTube), 1}};
        orders::RecommendedMaterialsDialog model(order, group);
        RecommendedMaterialsView view(model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        GridList* list = view.list();
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(model.rowText(0).oldQuantity, std::string("2"));
        QCOMPARE(model.rowText(0).newQuantity, std::string("5"));

        clickRow(list, 1, 8); // the glyph: the flask is left out
        QVERIFY(!model.row(1).selected);
        QCOMPARE(model.rowText(1).newQuantity, std::string("no chg"));
        clickRow(list, 1, 170); // no quantity dialog on a row left out
        QVERIFY(!QApplication::activeModalWidget());
        QTest::mouseClick(view.deselectAllButton(), Qt::LeftButton);
        QVERIFY(!model.row(0).selected && !model.row(2).selected);
        // Select All also brings back the flask, which had been left out by hand before Deselect
        // All.
        QTest::mouseClick(view.selectAllButton(), Qt::LeftButton);
        QVERIFY(model.row(0).selected && model.row(1).selected && model.row(2).selected);

        // Keys: down to the flask, Space leaves it out again.
        list->setFocus();
        // Home first, so that one Down lands on row 1 wherever the earlier clicks left the current
        // row.
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(view.currentRow(), 1);
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(!model.row(1).selected);

        // The beaker's quantity: below what is on order is refused, the
        // dialog stays; then 7.
        bool asked = false;
        // Capturing by reference works because the click below returns only after the dialog has
        // closed, while these locals are still alive.
        whenModal<RowQuantityView>(this, [&](RowQuantityView* q) {
            asked = true;
            QCOMPARE(q->windowTitle(), QStringLiteral("Quantity"));
            QCOMPARE(q->field()->text(), QStringLiteral("5"));
            // 1 is less than the 2 already on order, and that 2 is the lower bound named in the
            // message.
            q->field()->setText(QStringLiteral("1"));
            QTest::keyClick(q->field(), Qt::Key_Return);
            QCOMPARE(ui->lastText(), std::string("Please enter an integer between 2 and 99999."));
            QVERIFY(q->isVisible());
            q->field()->setText(QStringLiteral("7"));
            QTest::keyClick(q->field(), Qt::Key_Return);
        });
        clickRow(list, 0, 170);
        QVERIFY(asked);
        // The number typed is the new total for the item, not an amount to add: 7 here gives 7 on
        // order below, not 9.
        QCOMPARE(model.row(0).newQuantity, 7);

        QTest::mouseClick(view.addButton(), Qt::LeftButton);
        QCOMPARE(view.result(), int(QDialog::Accepted));
        QCOMPARE(order.quantityOnOrder(indexOf(kBeaker)), 7);
        QCOMPARE(order.quantityOnOrder(indexOf(kFlask)), 0);
        QCOMPARE(order.quantityOnOrder(indexOf(kTube)), 1);
        // The tube had no line before, so the dialog made this one. The comparison is exact:
        // FromRecommended must be the only flag set.
        QCOMPARE(order.line(*order.findLineOfItem(indexOf(kTube))).lineFlags,
                 uint8_t(orders::lineflag::FromRecommended));
    }

    void recommendedListWithoutAnOrderSaysSo() {
        // With a null order run() gives the message and returns without opening a dialog, so no
        // whenModal() step is needed.
        RecommendedMaterialsView::run(nullptr, nullptr, {{{indexOf(kBeaker), 1}}, false, false});
        QCOMPARE(ui->lastText(), std::string(orders::RecommendedMaterialsDialog::kNoOrderMessage));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void recommendedListCancelChangesNothing() {
        orders::Order order;
        itemdb::RecommendedMaterials group{{{indexOf(kFlask), 4}}, false, false};
        // Escape must leave the order without a line, although the flask was offered with a
        // quantity of 4.
        whenModal<RecommendedMaterialsView>(
            this, [](RecommendedMaterialsView* v) { QTest::keyClick(v->list(), Qt::Key_Escape); });
        RecommendedMaterialsView::run(nullptr, &order, group);
        QCOMPARE(order.lineCount(), 0);
    }

    void multipleEntriesByKeyByDoubleClickAndCancel() {
        // The two lists run in parallel: the row of a title is the index of its position, so
        // "Glassware" in row 1 stands for 200.
        const std::vector<catalog::EntryPosition> entries{100, 200, 300};
        const std::vector<std::string> titles{"Beakers", "Glassware", "Sale"};
        {
            catalog::MultipleEntriesDialog model(entries, titles);
            MultipleEntriesView view(model);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QCOMPARE(view.list()->count(), 3);
            // The list has the focus but no selected row, so Display has nothing to open and must
            // refuse without closing the model.
            QVERIFY(view.list()->selectedItems().isEmpty());
            QVERIFY(view.list()->hasFocus());
            QTest::mouseClick(view.displayButton(), Qt::LeftButton);
            QCOMPARE(ui->lastText(),
                     std::string("You must select an entry before clicking \"Display\""));
            QVERIFY(!model.closed());
            // No row is current yet, so the first Down goes to row 0 and the second to row 1,
            // which is position 200.
            QTest::keyClick(view.list(), Qt::Key_Down);
            QTest::keyClick(view.list(), Qt::Key_Down);
            QTest::keyClick(view.list(), Qt::Key_Return);
            QVERIFY(model.closed());
            QCOMPARE(model.chosen(), std::optional<catalog::EntryPosition>(200));
            QCOMPARE(view.result(), int(QDialog::Accepted));
        }
        {
            catalog::MultipleEntriesDialog model(entries, titles);
            whenModal<MultipleEntriesView>(this, [](MultipleEntriesView* v) {
                QListWidget* list = v->list();
                // visualItemRect() is in viewport coordinates, so the clicks go to the viewport
                // and not to the list itself. Row 2 gives position 300.
                QRect r = list->visualItemRect(list->item(2));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            });
            MultipleEntriesView::run(nullptr, model);
            QCOMPARE(model.chosen(), std::optional<catalog::EntryPosition>(300));
        }
        {
            catalog::MultipleEntriesDialog model(entries, titles);
            whenModal<MultipleEntriesView>(this, [](MultipleEntriesView* v) {
                // A row is selected before Escape, to show that cancelling closes the model
                // without choosing that row.
                QTest::keyClick(v->list(), Qt::Key_Down);
                QTest::keyClick(v->list(), Qt::Key_Escape);
            });
            MultipleEntriesView::run(nullptr, model);
            QVERIFY(model.closed());
            QCOMPARE(model.chosen(), std::optional<catalog::EntryPosition>());
        }
    }

    // The shipped notes: the dialog opens on the asked note, its icon
    // follows the note chosen in the list.
    void catalogNotesShowTheNotesIcon() {
        // This test reads the embedded tables in place of the small test catalog. The source is
        // set before the header is loaded from it.
        catalog.reset();
        itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
        itemdb::loadTableHeader();
        kv::shell::QtHelpPresenter presenter(nullptr);
        // The presenter is a local registered through a global pointer, so it is unregistered
        // below before it goes out of scope.
        catalog::setHelpPresenter(&presenter);
        bool shown = false;
        whenModal<HelpView>(this, [&](HelpView* v) {
            shown = true;
            QCOMPARE(v->windowTitle(), QStringLiteral("Catalog Notes"));
            // Notes count from 1 and list rows from 0, so note 7 is at index 6, while iconShown()
            // gives the note's own number.
            QCOMPARE(v->topics()->currentIndex(), 6);
            QCOMPARE(v->iconShown(), 7);
            QVERIFY(!v->iconView()->pixmap().isNull());
            const QString seven = v->textView()->toPlainText();
            QVERIFY(!seven.isEmpty());
            v->topics()->setFocus();
            QTest::keyClick(v->topics(), Qt::Key_Down);
            QCOMPARE(v->iconShown(), 8);
            QVERIFY(v->textView()->toPlainText() != seven);
            QTest::keyClick(v, Qt::Key_Escape);
        });
        catalog::CatalogNotesDialogModel model(7);
        presenter.runCatalogNotes(model);
        catalog::setHelpPresenter(nullptr);
        QVERIFY(shown);
        // The model follows the selection in the list, and closing with Escape does not put it
        // back to 7.
        QCOMPARE(model.note(), 8u);
        // Both globals outlive the test, so they are cleared here and not left pointing at the
        // embedded tables.
        itemdb::CatalogTables::global().setSource(nullptr);
        itemdb::resetTableHeader();
    }
};

QTEST_MAIN(CatalogDialogsTest)
#include "CatalogDialogsTest.moc"
