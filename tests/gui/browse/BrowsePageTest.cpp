// The Browse page on the bundled catalog, driven as a user would: every
// route in, links of each kind with back and forward, item lines that
// follow the order, the keyboard, printing the entry, and damaged catalog
// files next to the program.
#include "shell/browse/BrowsePage.h"

#include "../PreviewProbe.h"

#include "catalog/BrowseModel.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "search/SearchShell.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/CommandIds.h"
#include "shell/ItemDialogView.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/OrderLinesGrid.h"
#include "shell/PictureButtonBar.h"
#include "shell/SelectPage.h"
#include "shell/SubTabHost.h"
#include "shell/browse/CatalogTree.h"
#include "shell/browse/EntryDisplay.h"
#include "shell/browse/MultipleEntriesView.h"
#include "shell/search/RelatedSearchPage.h"
#include "usage/UsageCounters.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace kv;
using namespace kv::shell;
using catalog::ElementKind;
using catalog::LayoutElement;

namespace {

// The folder comes from the build as a compile definition and is used without a trailing slash:
// openWindow() and the damaged-files test each add their own.
const std::string kCatalogDir = KV_CATALOG_DIR;
// The test catalog's data files: its hidden "Link Checks" entry holds broken
// links on purpose.
const std::string kTestCatalogDir = KV_TEST_CATALOG_DIR;
// Compared with shown(), so it has to match the title in the bundled catalog letter for letter.
constexpr const char* kGlasses = "Safety Glasses, Student Size"; // the entry of 16060-00

// Runs `act` on the next modal dialog of type T once it is open.
template <typename T> void onDialog(QObject* context, std::function<void(T*)> act) {
    // Call this before the step that opens the dialog: that step blocks in the dialog's own event
    // loop, and the zero timer fires there. If the event loop turns earlier, the timer finds no
    // modal widget and the check fails. The lambda holds a copy of `act`, but whatever `act`
    // captured by reference must still be alive when the dialog opens.
    QTimer::singleShot(0, context, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

} // namespace

class BrowsePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::testing::ScopedScriptedUi> ui;
    // Supplies the folder the catalog is opened from; openWindow() sets that folder before opening
    // the file.
    std::unique_ptr<platform::testing::ScopedFakeHost> host;
    // Owned here; the view only receives a raw pointer, as it does for the host.
    std::unique_ptr<catalog::CatalogTextFile> file;
    std::unique_ptr<orders::COrderDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    // One directory for the whole run, not one per test, so tests that write here use different
    // file names.
    QTemporaryDir dir;

    COrderView* view() { return frame->view(); }
    // Null until the Browse tab has been shown for the first time, so a test shows that tab before
    // it uses this or model().
    BrowsePage* page() { return view()->browsePage(); }
    catalog::BrowseModel& model() { return page()->model(); }
    // Title of the entry on display, or an empty string when there is none. The tests compare
    // titles because node and element pointers may not outlive a move to another entry.
    QString shown() {
        const catalog::CatalogNode* n = model().currentNode();
        return n ? QString::fromStdString(n->title) : QString();
    }

    // Replaces the whole setup with a new one on `folder`. It runs before every test, and again
    // inside tests that need another catalog, so it must cope both with empty members and with a
    // window that is still open.
    void openWindow(const std::string& folder, QSize size = {1000, 700}) {
        // The window goes first because it works on the document by reference and on the catalog
        // and host by pointer.
        frame.reset();
        doc.reset();
        // The scoped fakes install themselves: the old ones go first, or
        // their going would take the new ones' place with them.
        file.reset();
        host.reset();
        ui.reset();
        ui = std::make_unique<platform::testing::ScopedScriptedUi>();
        host = std::make_unique<platform::testing::ScopedFakeHost>();
        // This must be set before the open below, which finds the catalog files through the host.
        host->folder = folder + "/";
        file = catalog::CatalogTextFile::open(*host);
        QVERIFY(file);
        doc = std::make_unique<orders::COrderDoc>();
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        // Both objects stay owned by this class, which is why they are reset only after the
        // window.
        view()->setCatalog(file.get(), host.get());
        frame->resize(size);
        frame->show();
        // Synthetic clicks and grabs need a window that is really on screen, and hasFocus() is
        // true only in an active one, so both states are waited for.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }

    // The element (top level or inside an item line or picture) that
    // matches, in layout order.
    const LayoutElement* find(const std::function<bool(const LayoutElement&)>& match) {
        // The parent is tested before its children, and the search goes one level down. The
        // pointer returned belongs to the current layout: look the element up again after anything
        // that may lay out the entry anew.
        for (const auto& e : model().layout().elements()) {
            if (match(*e))
                return e.get();
            for (const auto& c : e->children)
                if (match(*c))
                    return c.get();
        }
        // No match gives null, so callers check the result or pass it to click(), which does.
        return nullptr;
    }
    // The first character of a target tells its kind: '#' leads to an item number, while ':' and
    // '*' name other destinations. When an entry has several links of the kind, the first in
    // layout order is taken.
    const LayoutElement* linkStarting(char kind) {
        return find([kind](const LayoutElement& e) {
            return e.kind == ElementKind::Text && e.linkTarget && e.linkTarget->starts_with(kind);
        });
    }
    catalog::CatalogNode* child(catalog::CatalogNode& parent, const char* title) {
        // Children are read from the file on demand, so the node is expanded before its list is
        // searched.
        file->expandNode(parent);
        for (auto& c : parent.children)
            if (c->title == title)
                return c.get();
        // The title must match exactly; callers check for null before going on.
        return nullptr;
    }
    // Matches the entire target text, where linkStarting() looks at its first character alone. The
    // broken-link cases need this because two of them begin with '#' and two with ':'.
    const LayoutElement* linkTo(const char* target) {
        return find([target](const LayoutElement& e) {
            return e.kind == ElementKind::Text && e.linkTarget && *e.linkTarget == target;
        });
    }
    const LayoutElement* itemLine(const char* number) {
        // Both results are dereferenced unchecked, so `number` must be well formed and present in
        // the item tables. The written form 16060-00 is the number 1606000 used elsewhere in these
        // tests.
        const auto item = itemdb::findItem(*itemdb::parseItemNumber(number));
        return find([item](const LayoutElement& e) {
            return e.kind == ElementKind::Item && e.status.itemIndex == int32_t(*item);
        });
    }
    // Where an element shows in the display's viewport now.
    QPoint onScreen(const LayoutElement* e) {
        // Layout coordinates become viewport coordinates by adding the display margin across and
        // taking off the scroll position down. The 2 pixels put the point inside the element
        // instead of on its edge: an element with top 500 at scroll position 480 is clicked at y =
        // 22.
        return QPoint(e->rect.left + catalog::BrowseModel::kDisplayMargin + 2,
                      e->rect.top - model().scrollPosition() + 2);
    }
    // Scrolls the element into view and clicks near its top left corner. The order matters, since
    // onScreen() uses the scroll position that reveal() leaves behind. The click may replace the
    // layout, so read what you need from `e` beforehand.
    void click(const LayoutElement* e) {
        QVERIFY(e);
        page()->display()->reveal(e->rect);
        QTest::mouseClick(page()->display()->viewport(), Qt::LeftButton, {}, onScreen(e));
    }
    // True only when the element's full height is visible. With scroll position 100 and a viewport
    // 300 high, an element from 150 to 400 counts as in view, and one that ends at 401 does not.
    bool inView(const LayoutElement* e) {
        const int top = model().scrollPosition();
        return e->rect.top >= top &&
               e->rect.bottom <= top + page()->display()->viewport()->height();
    }
    // `zone` is a position on the bar, so the callers' numbers depend on the order of its buttons.
    // For the Browse bar use clickBrowseBar(), which looks the position up.
    void clickBar(PictureButtonBar* bar, int zone) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->zoneRect(zone).center());
    }
    // A button of the Browse bar by its command: the bookmark-list button,
    // when there is one, comes first and moves the others along.
    void clickBrowseBar(int command) {
        PictureButtonBar* bar = page()->buttonBar();
        // Zones are compared by command until one matches; that one is clicked and the search
        // ends, so the failure below is reached only when no button carries the command.
        for (int zone = 0; zone < bar->zoneCount(); ++zone)
            if (bar->zoneCommand(zone) == command)
                return clickBar(bar, zone);
        QFAIL("no such button");
    }
    void addLine(const char* number, int32_t quantity) {
        // As in itemLine(), the number has to be well formed because the parse result is
        // dereferenced unchecked.
        const auto n = *itemdb::parseItemNumber(number);
        QVERIFY(doc->order().addLine(n, quantity, 100, 0, std::string(), 0));
    }

private slots:
    // Qt Test calls this once, before the first test. The tables are given their source before the
    // header is loaded, and the item lookups throughout the tests rely on both.
    void initTestCase() {
        itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
        itemdb::loadTableHeader();
    }
    // Qt Test calls this before each test, so each starts on the Select page with a new, empty
    // order and no Browse page yet.
    void init() { openWindow(kCatalogDir); }
    // Takes everything down after each test in the order openWindow() uses, so that the fakes
    // outlast whatever was built on them.
    void cleanup() {
        frame.reset();
        doc.reset();
        file.reset();
        host.reset();
        ui.reset();
    }

    void startsOnTheFirstRowWhenFirstShown() {
        // Not built before it is needed: start-up stays quick.
        QCOMPARE(view()->currentTab(), int(COrderView::Select));
        view()->showTab(COrderView::Browse);
        QCOMPARE(model().selectedRow(), 0);
        QCOMPARE(model().currentNode(), file->nodeAtRow(0));
        // The tree widget and the model must agree on the number of rows, since the tests address
        // entries by model row.
        QCOMPARE(page()->tree()->rowCount(), model().rowCount());
        QVERIFY(model().layout().height() > 0);
        // The scripted user interface records the messages shown; an empty list means the page
        // opened without complaint.
        QCOMPARE(ui->texts(), std::vector<std::string>{});

        // The picture is decoded once for its entry: painting, scrolling
        // and laying out again for a new width decode nothing.
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        // Makes sure a picture is held at all, as otherwise an unchanged decode count would prove
        // nothing.
        QVERIFY(model().pictures().heldPicture() > 0);
        const int decodes = model().pictures().decodeCount();
        EntryDisplay* display = page()->display();
        // Each pass paints, scrolls one step by keyboard and lets pending events run, so work that
        // was merely queued is counted too.
        for (int i = 0; i < 3; ++i) {
            display->viewport()->repaint();
            QTest::keyClick(display, Qt::Key_Down);
            QTest::qWait(0);
        }
        frame->resize(900, 600);
        QTest::qWait(0);
        display->viewport()->repaint();
        QCOMPARE(model().pictures().decodeCount(), decodes);
    }

    void everyRouteLandsOnItsEntry() {
        struct Route {
            // Appears in the failure messages, since all routes share the checks in one loop.
            const char* name;
            std::function<void()> go;
            // Worked out from the catalog file when the table is built, independently of the page,
            // so the page is not checked against its own answer.
            catalog::EntryPosition expected;
            const char* item; // an item line that must be in view, if any
        };
        // Makes the action for one picture zone of the Select page. The inner lambda takes `i` by
        // value because it runs long after this helper has returned.
        auto zone = [this](int i) {
            return [this, i] {
                view()->showTab(COrderView::Select);
                SelectPage* select = view()->selectPage();
                QTest::mouseClick(select, Qt::LeftButton, {}, select->zoneRect(i).center());
            };
        };
        auto target = [this](const char* name) { return file->findTarget(name); };
        const auto glassesEntry = file->entriesForItem(catalog::CatalogTextFile::keyOf(1606000));
        // With a single entry Find goes straight there; with more it opens the dialog that the
        // slides route handles.
        QCOMPARE(glassesEntry.size(), size_t(1));
        // An item far down a long entry: it must be scrolled into view.
        const char* deep = "16060-02";
        // An item in more than one entry: the one chosen in the dialog.
        const auto slides = file->entriesForItem(catalog::CatalogTextFile::keyOf(4070000));
        // The slides route expects the second entry, slides[1], so there must be at least two.
        QVERIFY(slides.size() > 1);
        const Route routes[] = {
            {"Full Line Catalog zone", zone(0), target("sect_main"), nullptr},
            {"Multimedia zone", zone(1), target("sect_multi"), nullptr},
            {"Elementary zone", zone(2), target("sect_elem"), nullptr},
            {"New Products zone", zone(3), target("sect_new"), nullptr},
            {"Recommended zone", zone(4), target("sect_rml"), nullptr},
            {"Find by item number",
             [this] {
                 view()->showTab(COrderView::Select);
                 view()->itemNumberField()->setText(QStringLiteral("16060-02"));
                 // Position 6 on the order window's bar starts Find for the number in the field;
                 // position 5, used further down, opens the item dialog instead.
                 clickBar(view()->buttonBar(), 6);
             },
             glassesEntry[0], deep},
            {"Find, an item in several entries",
             [this, &slides] {
                 view()->showTab(COrderView::Select);
                 view()->itemNumberField()->setText(QStringLiteral("40700-00"));
                 onDialog<MultipleEntriesView>(this, [&slides](MultipleEntriesView* d) {
                     QCOMPARE(d->list()->count(), int(slides.size()));
                     // The first Down moves onto the first entry and the second Down onto the
                     // next, so Return picks slides[1]. The links test presses Down once and gets
                     // the first entry.
                     QTest::keyClick(d->list(), Qt::Key_Down);
                     QTest::keyClick(d->list(), Qt::Key_Down);
                     QTest::keyClick(d->list(), Qt::Key_Return);
                 });
                 clickBar(view()->buttonBar(), 6);
             },
             slides[1], "40700-00"},
            {"catalog icon of an order row",
             [this] {
                 // The order is empty until now, so this line becomes the first row of the grid,
                 // and the fixed point clicked below has to fall on that row's catalog icon.
                 addLine("16060-02", 1);
                 view()->showTab(COrderView::ItemsOnOrder);
                 OrderLinesGrid* grid = view()->itemsPage()->grid();
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(45, 8));
             },
             glassesEntry[0], deep},
            {"item dialog's Browse To Item in Catalog",
             [this] {
                 view()->showTab(COrderView::Select);
                 view()->itemNumberField()->setText(QStringLiteral("16060-02"));
                 onDialog<ItemDialogView>(this, [](ItemDialogView* d) {
                     // A click on a disabled button does nothing, so this check separates a button
                     // that was off from a route that led to the wrong entry.
                     QVERIFY(d->browseButton()->isEnabled());
                     QTest::mouseClick(d->browseButton(), Qt::LeftButton);
                 });
                 clickBar(view()->buttonBar(), 5);
             },
             glassesEntry[0], deep},
        };
        for (const Route& r : routes) {
            // A short window, so the item line starts out of view.
            frame->resize(1000, 330);
            QTest::qWait(0);
            // There is no page yet on the first pass. On later passes the first row is shown
            // again, so that a route that does nothing cannot pass on the entry left by the one
            // before it.
            if (page())
                page()->goToEntry(file->nodeAtRow(0)->position);
            r.go();
            // A target missing from the catalog would give kNoEntry, and the comparison further
            // down must not succeed by matching one missing entry with another.
            QVERIFY2(r.expected != catalog::kNoEntry, r.name);
            QCOMPARE(view()->currentTab(), int(COrderView::Browse));
            QVERIFY2(model().currentEntryPosition() == r.expected, r.name);
            // The row selected in the tree and the entry on display have to be the same node,
            // whichever way the page was reached.
            QCOMPARE(model().catalog().nodeAtRow(model().selectedRow()), model().currentNode());
            // Showing the right entry is not enough for an item route: the item's own line must be
            // visible in full in the short window.
            if (r.item) {
                const LayoutElement* line = itemLine(r.item);
                QVERIFY2(line, r.name);
                QVERIFY2(inView(line), r.name);
            }
            // A route must not raise any message; the text is printed if one did.
            QVERIFY2(ui->texts().empty(), ui->lastText().c_str());
        }
    }

    void linksOfEveryKindWithBackAndForward() {
        view()->showTab(COrderView::Browse);
        struct Case {
            std::function<void()> start;
            std::function<const LayoutElement*()> element;
            // Left empty where the title is not fixed here; the loop then only requires that the
            // entry changed.
            QString lands;
            bool chooses = false; // an item in several entries: the first is chosen
        };
        auto welcome = [this] { QVERIFY(page()->goToEntry(file->nodeAtRow(0)->position)); };
        // Walks down two levels by title, since the entry lies below a branch that may not have
        // been read yet.
        auto service = [this] {
            catalog::CatalogNode* info = child(file->root(), "Catalog Information");
            QVERIFY(info);
            catalog::CatalogNode* node = child(*info, "Customer Service");
            QVERIFY(node);
            QVERIFY(page()->goToEntry(node->position));
        };
        // Three cases cover text links by their leading character; the last covers a link element
        // that holds a reference to a node instead of a target text.
        const Case cases[] = {
            {welcome, [this] { return linkStarting(':'); }, QStringLiteral("Full Line Catalog")},
            {welcome, [this] { return linkStarting('*'); }, QString()},
            {service, [this] { return linkStarting('#'); }, QString(), true},
            {[this] { QVERIFY(page()->goToNamedTarget("sect_main")); },
             [this] {
                 return find([](const LayoutElement& e) {
                     return e.kind == ElementKind::Link && e.ref && e.ref->title == "Chemicals";
                 });
             },
             QStringLiteral("Chemicals")},
        };
        for (const Case& c : cases) {
            c.start();
            // Kept as a title, to show that the click left this entry and that Back returns to it.
            const QString from = shown();
            const LayoutElement* e = c.element();
            QVERIFY2(e, qPrintable(from));
            // Read before the click, because following the link replaces the layout that owns `e`.
            // The kind of link is worked out ahead of the click for the same reason.
            const std::string hover = model().hoverText(*e, {0, 0});
            // The element goes with the layout it belongs to.
            const bool namesTarget =
                e->kind == ElementKind::Text && !e->linkTarget->starts_with('#');
            if (c.chooses)
                onDialog<MultipleEntriesView>(this, [](MultipleEntriesView* d) {
                    QTest::keyClick(d->list(), Qt::Key_Down);
                    QTest::keyClick(d->list(), Qt::Key_Return);
                });
            click(e);
            QVERIFY2(ui->texts().empty(), ui->lastText().c_str());
            const QString to = shown();
            QVERIFY(to != from);
            if (!c.lands.isEmpty())
                QCOMPARE(to, c.lands);
            // Only ':' and '*' links are compared by hover text. For a '#' link the entry depends
            // on the choice in the dialog, and the link element's case has its landing title
            // spelled out.
            if (namesTarget)
                QCOMPARE(QString::fromStdString(hover), to); // the hover names the target
            // Back must restore the starting entry and Forward the landing one, which shows that
            // following a link adds to the history and that going back does not discard what lies
            // ahead.
            clickBrowseBar(BrowsePage::kBack);
            QCOMPARE(shown(), from);
            clickBrowseBar(BrowsePage::kForward);
            QCOMPARE(shown(), to);
        }

        // A hotspot of a picture goes where its hover text says.
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        // Hotspots are found among a picture's children, the level below the top that find() also
        // searches.
        const LayoutElement* spot =
            find([](const LayoutElement& e) { return e.kind == ElementKind::Thmb; });
        QVERIFY(spot);
        const QString title = QString::fromStdString(model().hoverText(*spot, {0, 0}));
        click(spot);
        QCOMPARE(shown(), title);
        clickBrowseBar(BrowsePage::kBack);
        QCOMPARE(shown(), QString::fromLatin1(kGlasses));
    }

    void brokenLinksSayWhyAndStay() {
        // Replaces the window that init() opened on the bundled catalog.
        openWindow(kTestCatalogDir);
        view()->showTab(COrderView::Browse);
        // Each pair covers a different way to fail: "#12ab" is not an item number at all, while
        // "#99999-99" reads as one but is not in the tree; ":12x" is not a valid argument, while
        // ":7" is valid but undefined.
        const struct {
            const char* target;
            const char* message;
        } cases[] = {
            {"#12ab", "Sorry, that link is broken. It contains an invalid item number."},
            {"#99999-99",
             "Sorry, the item to which the link points is not in the catalog tree. It is most "
             "likely an item which we no longer sell. Contact customer service for more "
             "information."},
            {":12x", "Sorry, that link is broken. It contains an invalid argument."},
            {":7", "Sorry, the target of this link is not defined."},
            {"*5", "Sorry, this link has an invalid destination."},
            {"?somewhere", "Sorry, that link is broken. It contains an invalid target type."},
        };
        // The entry of broken links is hidden from the tree: shown directly.
        catalog::CatalogNode* info = child(file->root(), "Catalog Information");
        QVERIFY(info);
        // Read directly by its position, with its parent given; `checks` keeps the node for the
        // whole loop.
        auto checks = file->readNode(file->findTarget("link_checks"), info);
        QVERIFY(checks);
        for (const auto& c : cases) {
            // The entry is shown afresh and the messages are cleared for each case, so the last
            // text can only come from the link clicked now.
            model().showNode(*checks, false);
            ui->clear();
            click(linkTo(c.target));
            QCOMPARE(QString::fromStdString(ui->lastText()), QString::fromLatin1(c.message));
            // A broken link must leave the page where it was.
            QCOMPARE(shown(), QStringLiteral("Link Checks"));
        }
        // Moves the page off the node before `checks` goes out of scope, so that the model is not
        // left with it as the current entry.
        page()->goToEntry(file->nodeAtRow(0)->position);
    }

    void itemLinesFollowTheOrder() {
        view()->showTab(COrderView::Browse);
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        // Returns the quantity last painted on the item's line, not the one in the order. Pending
        // events run first and the repaint is immediate, so the value is up to date when read. The
        // line is looked up after the repaint in case the entry was laid out again.
        auto drawn = [this](const char* number) {
            QTest::qWait(0);
            page()->display()->viewport()->repaint();
            return itemLine(number)->status.quantityDrawn;
        };
        QCOMPARE(drawn("16060-00"), 0);

        // Ordered from the item line itself.
        onDialog<ItemDialogView>(this, [](ItemDialogView* d) {
            d->quantityField()->setText(QStringLiteral("3"));
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        // Blocks until the dialog handler above has typed the quantity and pressed OK, so the
        // order can be checked straight away.
        click(itemLine("16060-00"));
        QCOMPARE(doc->order().lineCount(), uint16_t(1));
        QCOMPARE(drawn("16060-00"), 3);

        // Saved, replaced by a new order, merged back in.
        const std::string saved = dir.filePath(QStringLiteral("glasses.qlm")).toStdString();
        QVERIFY(doc->saveAs(saved));
        view()->showTab(COrderView::Browse);
        // Runs the menu command, so the window and the page react as they do for a user; the fall
        // of the drawn quantity from 3 to 0 follows from it.
        frame->command(cmd::FileNew);
        QCOMPARE(model().selectedRow(), 0); // a new order starts the catalog over
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        QCOMPARE(drawn("16060-00"), 0);
        // From here the same entry stays on display, so the line must pick up both the merge and
        // the deletion without being opened again.
        QVERIFY(doc->mergeOrderFile(saved));
        QCOMPARE(drawn("16060-00"), 3);
        doc->order().deleteLine(0);
        QCOMPARE(drawn("16060-00"), 0);
    }

    void relatedSearchKeepsTheDialogsEdits() {
        view()->showTab(COrderView::Browse);
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        onDialog<ItemDialogView>(this, [](ItemDialogView* d) {
            d->quantityField()->setText(QStringLiteral("7"));
            // The button is found by its caption, ampersand included, because text() keeps the
            // mnemonic mark. If the caption changes, nothing is clicked and the dialog stays open.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Search for &Related Items"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        click(itemLine("16060-00"));
        // Three things must hold together: the search tab is in front, its related-items page is
        // chosen, and the item's number is already filled in.
        QCOMPARE(view()->currentTab(), int(COrderView::NewSearch));
        QCOMPARE(view()->searchHost()->current(), int(search::SearchPage::Related));
        QCOMPARE(view()->relatedPage()->itemBox()->text(), QStringLiteral("16060-00"));
        QCOMPARE(doc->order().lineCount(), uint16_t(0)); // nothing stored unasked

        // The next dialog for the item starts from what was typed.
        QString quantity;
        // The capture by reference is sound because click() does not return until this dialog has
        // closed.
        onDialog<ItemDialogView>(this, [&quantity](ItemDialogView* d) {
            quantity = d->quantityField()->text();
            // Rejecting the dialog drops the typed quantity that was carried over, which the next
            // opening confirms with an empty field.
            d->reject();
        });
        view()->showTab(COrderView::Browse);
        click(itemLine("16060-00"));
        QCOMPARE(quantity, QStringLiteral("7"));
        // Cancel let it go.
        onDialog<ItemDialogView>(this, [&quantity](ItemDialogView* d) {
            quantity = d->quantityField()->text();
            d->reject();
        });
        click(itemLine("16060-00"));
        QCOMPARE(quantity, QString());

        // The item line's own related-items button, bottom right.
        auto relatedButton = [this] {
            const LayoutElement* line = itemLine("16060-00");
            page()->display()->reveal(line->rect);
            // The button has no element of its own, so the point is measured from the line's
            // bottom right corner, 20 pixels in and 15 up. With a bottom of 400 and a scroll
            // position of 300, the click lands at y = 85.
            const QPoint at(line->rect.right - 20 + catalog::BrowseModel::kDisplayMargin,
                            line->rect.bottom - 15 - model().scrollPosition());
            QTest::mouseClick(page()->display()->viewport(), Qt::LeftButton, {}, at);
        };
        // It searches for the items often ordered with this one at once.
        view()->showTab(COrderView::Browse);
        relatedButton();
        // The results tab comes up directly, unlike the dialog's button, which stops at the search
        // page.
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
    }

    void keyboardOnly() {
        view()->showTab(COrderView::Browse);
        CatalogTree* tree = page()->tree();
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(model().selectedRow(), 1);
        QCOMPARE(model().currentNode(), file->nodeAtRow(1));
        catalog::CatalogNode* node = model().currentNode();
        // The row must be a collapsed branch, or the Right and Left keys below would have nothing
        // to open and close.
        QVERIFY(node->hasChildren() && !node->expanded());
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(node->expanded());
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!node->expanded());

        // Tab into the entry and through it; Enter follows the link framed.
        QVERIFY(page()->goToEntry(file->nodeAtRow(0)->position));
        EntryDisplay* display = page()->display();
        display->setFocus();
        const LayoutElement* framed = nullptr;
        // Tab is pressed until a ':' link has the frame, at most 40 times so that the loop ends in
        // any case. On every step an element must be framed and the display must keep the focus,
        // so Tab walks the links instead of leaving the entry.
        for (int i = 0;
             i < 40 && !(framed && framed->linkTarget && framed->linkTarget->starts_with(':'));
             ++i) {
            QTest::keyClick(display, Qt::Key_Tab);
            framed = display->focusedElement();
            QVERIFY(framed);
            QVERIFY(display->hasFocus());
        }
        QVERIFY(framed && framed->linkTarget);
        {
            // The framed element shows its frame.
            const QImage shot = display->viewport()->grab().toImage();
            // onScreen() is 2 pixels inside the element, so taking off 4 and 3 gives a corner 2
            // pixels left of it and 1 above. An element with top 100 at scroll position 0 is
            // probed along y = 99.
            const QRect r(onScreen(framed) - QPoint(4, 3),
                          QSize(framed->rect.width(), framed->rect.height()));
            // One pixel in the highlight colour along the top edge is enough, so the check does
            // not depend on whether the frame is solid or dotted.
            int framePixels = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.pixelColor(x, r.top()) ==
                    display->viewport()->palette().color(QPalette::Highlight))
                    ++framePixels;
            QVERIFY2(framePixels > 0, "no focus frame");
        }
        // The hover text is read while the framed element still exists; Return replaces the
        // layout.
        const QString target = QString::fromStdString(model().hoverText(*framed, {0, 0}));
        QTest::keyClick(display, Qt::Key_Return);
        QCOMPARE(shown(), target);
        // Alt+Left is the keyboard's Back and must return to the first row's entry.
        QTest::keyClick(display, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(model().currentNode(), file->nodeAtRow(0));

        // Scrolling keys on a long entry.
        frame->resize(1000, 330);
        QTest::qWait(0);
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        display->setFocus();
        // Without room to scroll, the checks below would pass with every position at 0.
        QVERIFY(model().scrollMaximum() > 0);
        QTest::keyClick(display, Qt::Key_Home);
        QCOMPARE(model().scrollPosition(), 0);
        QTest::keyClick(display, Qt::Key_Down);
        QCOMPARE(model().scrollPosition(), catalog::BrowseModel::kLineStep);
        // The scroll bar must follow the model's position, not just the painted content.
        QCOMPARE(display->verticalScrollBar()->value(), catalog::BrowseModel::kLineStep);
        QTest::keyClick(display, Qt::Key_End);
        QCOMPARE(model().scrollPosition(), model().scrollMaximum());
        // A page is the viewport height less 20 pixels, so a strip of the old view stays visible.
        // From a maximum of 1000 with a viewport 300 high, the position becomes 720; the expected
        // value stops at 0 for a short entry.
        QTest::keyClick(display, Qt::Key_PageUp);
        QCOMPARE(model().scrollPosition(),
                 std::max(0, model().scrollMaximum() - display->viewport()->height() + 20));
    }

    void printsTheShownEntryOnlyOnTheBrowsePage() {
        const QString pdf = dir.filePath(QStringLiteral("entry.pdf"));
        int asked = 0;
        // Takes the place of the printer dialog: it counts the requests, sends the output to a PDF
        // file and returns true to go ahead.
        frame->choosePrinter = [&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QAction* entry = frame->action(cmd::PrintCatalogEntry);
        // The action's parent is the menu that holds it, and the test needs that menu to send its
        // signal.
        auto* printOther = qobject_cast<QMenu*>(entry->parent());
        QVERIFY(printOther);
        // The menu brings its entries up to date when it is about to open, so the signal is sent
        // by hand before each look at isEnabled().
        emit printOther->aboutToShow();
        QVERIFY(!entry->isEnabled());
        // Running the command directly goes round the disabled menu entry, so the command itself
        // has to refuse here, before it asks for a printer.
        frame->command(cmd::PrintCatalogEntry);
        QCOMPARE(asked, 0); // not on the Select page
        view()->showTab(COrderView::Browse);
        emit printOther->aboutToShow();
        QVERIFY(entry->isEnabled());
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        clickBrowseBar(BrowsePage::kPrintEntry);
        QCOMPARE(asked, 1);
        // A file that was never written has size 0, so this also fails when nothing was printed.
        QVERIFY(QFile(pdf).size() > 1000);
    }

    void previewsTheShownEntryOnTheRunsPrinter() {
        QPrinter* asked = nullptr;
        // Returns false, as if the user had cancelled, and keeps only the address of the printer
        // it was offered.
        frame->choosePrinter = [&](QPrinter& printer) {
            asked = &printer;
            return false;
        };
        QAction* print = frame->action(cmd::PrintCatalogEntry);
        QAction* preview = frame->action(cmd::PreviewCatalogEntry);
        auto* printOther = qobject_cast<QMenu*>(print->parent());
        QVERIFY(printOther);
        // Preview and print must be enabled on the same tabs: both off on Select and both on on
        // Browse.
        for (COrderView::Tab tab : {COrderView::Select, COrderView::Browse}) {
            view()->showTab(tab);
            emit printOther->aboutToShow();
            QCOMPARE(preview->isEnabled(), print->isEnabled());
            QCOMPARE(preview->isEnabled(), tab == COrderView::Browse);
        }
        QVERIFY(page()->goToItemEntry(*itemdb::findItem(1606000)));
        // A reference to the live counter, while `before` is a copy taken ahead of the command.
        auto& counted = doc->order().usage().words[usage::word::PrintCatalogEntry];
        const auto before = counted;
        PreviewSeen seen;
        // Set up before the command for the same reason as onDialog(): the preview is open while
        // the command runs.
        seeNextPreview(this, seen);
        frame->command(cmd::PreviewCatalogEntry);
        QCOMPARE(seen.opened, 1);
        QVERIFY(seen.pages > 0);
        QCOMPARE(seen.mode, QPrintPreviewWidget::SinglePageView);
        QCOMPARE(counted, before + 1); // once, however often the pages were painted
        frame->command(cmd::PrintCatalogEntry);
        // `asked` is filled in by the print command just above. Equal addresses mean the preview
        // and the print job work on one and the same printer object, so settings made for one hold
        // for the other.
        QCOMPARE(seen.printer, asked);
    }

    void damagedCatalogFilesShowWhatTheyCan() {
        // Truncated and byte-flipped copies of the bundled files: the page
        // opens, every route is tried and every reachable row is shown.
        const struct {
            const char* file;
            // A share of 0.02 leaves the first fiftieth of the file; 1.0 leaves its length alone,
            // so that only the flips do damage.
            double keep;   // share of the file kept
            // The distance between flipped bytes: 97 inverts the bytes at 64, 161, 258 and so on
            // to the end.
            int flipEvery; // 0: no flips
        } cases[] = {
            {"KVR01TXT.DAT", 0.5, 0},    {"KVR01TXT.DAT", 0.02, 0}, {"KVR01TXT.DAT", 1.0, 97},
            {"KVR01TXT.DAT", 1.0, 4001}, {"KVR01IMG.DAT", 0.3, 0},  {"KVR01IMG.DAT", 1.0, 61},
        };
        for (const auto& c : cases) {
            QTemporaryDir folder;
            for (const char* name : {"KVR01TXT.DAT", "KVR01IMG.DAT"}) {
                QFile in(QString::fromStdString(kCatalogDir + "/" + name));
                QVERIFY(in.open(QIODevice::ReadOnly));
                QByteArray bytes = in.readAll();
                // Only the file named by the case is damaged; the other is copied whole, so each
                // failure can be traced to one file.
                if (qstrcmp(name, c.file) == 0) {
                    bytes.truncate(qsizetype(bytes.size() * c.keep));
                    // The first 64 bytes are never flipped. The test of flipEvery also keeps the
                    // loop from running when it is 0, where `i` would never advance.
                    for (qsizetype i = 64; c.flipEvery && i < bytes.size(); i += c.flipEvery)
                        bytes[i] = char(~bytes[i]);
                }
                // Closed at the end of each pass, so the bytes are on disk before the window opens
                // the folder.
                QFile out(folder.filePath(QString::fromLatin1(name)));
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(bytes);
            }
            // This also requires that the catalog can still be opened in every one of these
            // states, since openWindow() checks for a file.
            openWindow(folder.path().toStdString());
            view()->showTab(COrderView::Browse);
            // The row count is read again on each pass because it may change as rows are selected;
            // the limit of 300 bounds the time spent on each case.
            for (int row = 0; row < model().rowCount() && row < 300; ++row) {
                model().selectRow(row, true, true);
                page()->display()->viewport()->repaint();
            }
            // The results of these two calls are left unchecked on purpose: in a damaged catalog
            // the entry or target may be gone, and what matters is that the attempt ends in an
            // orderly way.
            page()->goToItemEntry(*itemdb::findItem(1606000));
            page()->goToNamedTarget("sect_rml");
            for (int i = 0; i < 3; ++i)
                clickBrowseBar(BrowsePage::kBack);
            page()->display()->viewport()->repaint();
            // Whatever went wrong was said in the program's own words.
            for (const std::string& text : ui->texts())
                QVERIFY2(text.starts_with("Sorry") || text.starts_with("The file") ||
                             text.find("KVR01") != std::string::npos,
                         text.c_str());
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BrowsePageTest)
#include "BrowsePageTest.moc"
