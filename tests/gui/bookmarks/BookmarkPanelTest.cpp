// The bookmark list on the Browse page: its commands against the collection,
// its rows, clicks and hover texts, its size, and in the main window the
// tags on entries, saving and reopening the sets and Print Other's rule.
#include "shell/bookmarks/BookmarkPanel.h"

#include "../PreviewProbe.h"
#include "CatalogFileFixture.h"
#include "SearchCatalog.h"
#include "bookmarks/BookmarkCollection.h"
#include "bookmarks/EntryTitles.h"
#include "catalog/CatalogTextFile.h"
#include "orders/COrderDoc.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/CommandIds.h"
#include "shell/GridList.h"
#include "shell/PictureButtonBar.h"
#include "shell/StatusHover.h"
#include "shell/bookmarks/BookmarkViews.h"
#include "shell/browse/BrowsePage.h"
#include "shell/search/SearchController.h"
#include "usage/UsageCounters.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

using namespace kv;
using namespace kv::shell;
namespace command = bookmarks::command;

namespace {

// Makes a title from the entry number, so the panel can list bookmarks without a catalog file.
class TableTitles : public bookmarks::EntryTitles {
public:
    std::string titleAt(int32_t entry) override { return "Entry " + std::to_string(entry); }
};

// Installs itself as the target of hover texts for as long as it lives. Create it before the
// panel, so that it is still there when the panel goes.
class RecordingHover : public StatusHoverTarget {
public:
    RecordingHover() { setStatusHoverTarget(this); }
    ~RecordingHover() override { setStatusHoverTarget(nullptr); }
    void showHover(const QString& t) override { text = t; }
    void endHover() override { text.clear(); }
    QString currentText() const override { return text; }
    QString text;
};

// The Browse page as the panel sees it.
struct FakePage {
    // An entry that fill() does not bookmark, so bookmarking the displayed entry adds a new one.
    // -1 stands for no entry shown.
    int32_t displayed = 500;
    bool shown = true;
    int percent = 40;
    int relayouts = 0;
    std::vector<int32_t> entriesShown;
    std::vector<std::string> printed;

    // The callbacks hold this object's address: it must stay in place and outlive the panel that
    // gets them.
    BookmarkPanel::Page page() {
        BookmarkPanel::Page p;
        p.displayedEntry = [this] { return displayed; };
        p.relayoutEntry = [this] { ++relayouts; };
        p.showEntry = [this](int32_t e) { entriesShown.push_back(e); };
        p.shown = [this] { return shown; };
        p.setShown = [this](bool s) { shown = s; };
        p.percent = [this] { return percent; };
        p.setPercent = [this](int v) { percent = v; };
        p.printSet = [this](bookmarks::BookmarkSet& s) { printed.push_back(s.nameText()); };
        return p;
    }
};

// "name/colour[entry:note,...]" for each set.
std::string describe(const bookmarks::BookmarkCollection& c) {
    std::string out;
    for (size_t i = 0; i < c.setCount(); ++i) {
        const bookmarks::BookmarkSet* s = c.setAt(i);
        out += (i ? " " : "") + s->nameText() + "/" + std::to_string(s->colour()) + "[";
        for (size_t j = 0; j < s->count(); ++j) {
            out += (j ? "," : "") + std::to_string(s->at(j)->entry());
            // A bookmark without a note has no colon: entry 400 and then entry 500 with note x
            // read "[400,500:x]".
            if (s->at(j)->note())
                out += ":" + *s->at(j)->note();
        }
        out += "]";
    }
    return out;
}

// The zones of the panel's bar in their order there.
int zoneOf(int id) {
    // Must match the bar's own order, as press() turns the position found here into the place to
    // click. The loop's 9 is the length of this list.
    const int order[] = {command::Hide, command::BookmarkEntry, command::NewSet,
                         command::Edit, command::Delete,        command::PrintSet,
                         command::Help, command::Smaller,       command::Bigger};
    for (int i = 0; i < 9; ++i)
        if (order[i] == id)
            return i;
    return -1;
}

// Clicks the middle of the button. The id must be one that zoneOf() knows, since -1 names no zone.
void press(PictureButtonBar* bar, int id) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->zoneRect(zoneOf(id)).center());
}

// Rows are 16 pixels high and the click goes to the middle: row 2 is hit at y = 40. This counts
// from the top of the viewport, so the list must not be scrolled.
void clickRow(GridList* list, int row, int x) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, row * 16 + 8));
}

// Delivers the move directly, so the hover text can be read as soon as this returns.
void moveOver(QWidget* w, QPoint pos) {
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Call it before the command that opens the dialog. That command does not return until the dialog
// closes, and the timer fires inside the dialog's own event loop. The step therefore has to close
// the dialog, or the test would stay in it.
template <class T> void whenModal(QObject* context, std::function<void(T*)> step) {
    QTimer::singleShot(0, context, [step] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        step(dialog);
    });
}

// Shows a panel on its own, 300 by 200, as the tests look at it.
bool shownAt300By200(BookmarkPanel& panel) {
    // The seven rows of fill() take 7 * 16 = 112 pixels, which is what clickRow() relies on to
    // reach them unscrolled.
    panel.resize(300, 200);
    panel.show();
    return QTest::qWaitForWindowExposed(&panel);
}

// default [100], Lab (Purple) [200, 300], Trip (Red) [400]: rows 0 default,
// 1 its bookmark, 2 Lab, 3 and 4 its bookmarks, 5 Trip, 6 its bookmark.
void fill(bookmarks::BookmarkCollection& c) {
    // The order matters: the tests address the sets by index (0 default, 1 Lab, 2 Trip) and the
    // rows by the numbers above.
    c.addBookmark(c.defaultSet(), 100);
    c.recolourSet(c.makeSetFromEntries("Lab", {200, 300}), 3);
    c.recolourSet(c.makeSetFromEntries("Trip", {400}), 4);
}

// What describe() gives straight after fill(). Cases that must change nothing expect exactly this
// text.
const char* kFilled = "== default set ==/0[100] Lab/3[200,300] Trip/4[400]";

enum class Catalog { Fixture };

} // namespace

// Qt Test runs the private slots one after another, with init() before and cleanup() after each.
// Every test builds its own collection, page and panel; the scripted user interface is the member
// they go through for messages and questions.
class BookmarkPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::testing::ScopedScriptedUi> ui;
    // Holds the order file that the main window test saves and opens again; the directory is
    // removed with this object.
    QTemporaryDir dir;

private slots:
    // A fresh one for each test, so that answers left in the queue or texts shown by one test
    // cannot reach the next.
    void init() { ui = std::make_unique<platform::testing::ScopedScriptedUi>(); }
    void cleanup() { ui.reset(); }

    void commandsFromTheBarChangeTheCollection() {
        using Step = std::function<void(QDialog*)>;
        // One command pressed on a freshly filled panel, with what the user does and what must
        // come of it.
        struct Case {
            const char* name;
            int row; // clicked before the command; -1 none
            int command;
            Step dialog; // on the dialog the command opens; none: no dialog
            // Replies to yes/no questions, queued in this order before the command runs.
            std::vector<bool> answers;
            std::string after;
            // The messages and questions the command must bring up, and no others.
            std::vector<std::string> texts;
            int32_t displayed = 500;
        };
        // Index 2 in the list of sets is Trip. The note typed here is the ":x" in the expected
        // text.
        const Step bookmarkIntoTrip = [](QDialog* d) {
            auto* v = qobject_cast<BookmarkDialogView*>(d);
            QVERIFY(v);
            v->sets()->setCurrentIndex(2);
            QTest::keyClicks(v->note(), QStringLiteral("x"));
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        };
        // Return in the name field accepts the dialog, as the OK button does.
        const Step newFrogs = [](QDialog* d) {
            auto* v = qobject_cast<BookmarkSetDialogView*>(d);
            QVERIFY(v);
            QTest::keyClicks(v->name(), QStringLiteral("Frogs"));
            v->colours()->setCurrentIndex(1);
            QTest::keyClick(v->name(), Qt::Key_Return);
        };
        // Return with a name in use must leave the dialog open for another try, and Escape then
        // ends it without making a set.
        const Step takenThenCancel = [](QDialog* d) {
            auto* v = qobject_cast<BookmarkSetDialogView*>(d);
            QVERIFY(v);
            QTest::keyClicks(v->name(), QStringLiteral("Lab"));
            QTest::keyClick(v->name(), Qt::Key_Return);
            QVERIFY(v->isVisible());
            QTest::keyClick(v, Qt::Key_Escape);
        };
        // setText() replaces the whole name, where typed keys would be added to whatever the field
        // holds.
        const Step renameLab = [](QDialog* d) {
            auto* v = qobject_cast<BookmarkSetDialogView*>(d);
            QVERIFY(v);
            v->name()->setText(QStringLiteral("Labs"));
            v->colours()->setCurrentIndex(2);
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        };
        // The dialog must open on the set the bookmark is in, here Trip. Moving its one bookmark
        // away leaves Trip empty.
        const Step moveToDefault = [](QDialog* d) {
            auto* v = qobject_cast<BookmarkDialogView*>(d);
            QVERIFY(v);
            QCOMPARE(v->sets()->currentIndex(), 2);
            v->sets()->setCurrentIndex(0);
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        };
        const std::string twoQuestion =
            "This bookmark set contains 2 bookmarks. Are you sure you want to delete it?";
        const std::string defaultQuestion =
            "This operation will delete all the bookmarks in the default set, but you can not "
            "delete the default set itself. Do you want to continue?";
        // The rows are those listed above fill(). A named set disappears when its last bookmark is
        // moved or deleted, yet a new set may start out empty. The default set stays even when
        // emptied.
        const std::vector<Case> cases = {
            {"bookmark the shown entry",
             -1,
             command::BookmarkEntry,
             bookmarkIntoTrip,
             {},
             "== default set ==/0[100] Lab/3[200,300] Trip/4[400,500:x]",
             {}},
            {"no entry shown, no bookmark", -1, command::BookmarkEntry, {}, {}, kFilled, {}, -1},
            {"new set", -1, command::NewSet, newFrogs, {}, std::string(kFilled) + " Frogs/1[]", {}},
            {"new set, name taken, cancel",
             -1,
             command::NewSet,
             takenThenCancel,
             {},
             kFilled,
             {"Sorry, that name is already in use for another bookmark set."}},
            {"edit a set",
             2,
             command::Edit,
             renameLab,
             {},
             "== default set ==/0[100] Labs/2[200,300] Trip/4[400]",
             {}},
            {"edit a bookmark: moved, its set goes",
             6,
             command::Edit,
             moveToDefault,
             {},
             "== default set ==/0[100,400] Lab/3[200,300]",
             {}},
            {"edit with nothing selected",
             -1,
             command::Edit,
             {},
             {},
             kFilled,
             {"You must first select a bookmark or bookmark set to be edited."}},
            {"delete a bookmark",
             3,
             command::Delete,
             {},
             {},
             "== default set ==/0[100] Lab/3[300] Trip/4[400]",
             {}},
            {"delete a set's last bookmark",
             6,
             command::Delete,
             {},
             {},
             "== default set ==/0[100] Lab/3[200,300]",
             {}},
            {"delete a set of two, No", 2, command::Delete, {}, {false}, kFilled, {twoQuestion}},
            {"delete a set of two, Yes",
             2,
             command::Delete,
             {},
             {true},
             "== default set ==/0[100] Trip/4[400]",
             {twoQuestion}},
            {"delete the default set empties it",
             0,
             command::Delete,
             {},
             {true},
             "== default set ==/0[] Lab/3[200,300] Trip/4[400]",
             {defaultQuestion}},
            {"delete with nothing selected",
             -1,
             command::Delete,
             {},
             {},
             kFilled,
             {"You must first select a bookmark or bookmark set to be deleted."}},
            {"print a bookmark row",
             1,
             command::PrintSet,
             {},
             {},
             kFilled,
             {"You must first select a bookmark set to be printed."}},
        };
        for (const Case& k : cases) {
            // The scripted user interface is shared by the whole table, so texts and answers of
            // the case before are dropped first.
            ui->clear();
            for (bool a : k.answers)
                ui->answerNext(a);
            bookmarks::BookmarkCollection c;
            fill(c);
            TableTitles titles;
            FakePage page;
            page.displayed = k.displayed;
            BookmarkPanel panel(c, titles, page.page());
            QVERIFY(shownAt300By200(panel));
            // Three sets and four bookmarks, everything unfolded.
            QCOMPARE(panel.list()->rowCount(), 7);
            // x = 60 is on the row's text. At 25 the click would hit a set's glyph and fold the
            // set instead of only selecting it.
            if (k.row >= 0)
                clickRow(panel.list(), k.row, 60);
            // Set from inside the dialog's event loop while press() is still running, which is why
            // these locals can be captured by reference.
            bool opened = false;
            if (k.dialog)
                whenModal<QDialog>(this, [&](QDialog* d) {
                    opened = true;
                    k.dialog(d);
                });
            press(panel.bar(), k.command);
            // Catches a command that came back without opening the dialog it should have.
            QVERIFY2(opened == bool(k.dialog), k.name);
            QCOMPARE(describe(c), k.after);
            QCOMPARE(ui->texts(), k.texts);
            // Whatever the command did, the list must have followed the collection.
            QCOMPARE(panel.list()->rowCount(), c.rowCount());
        }
    }

    void newBookmarkAndNewSetAreSelected() {
        bookmarks::BookmarkCollection c;
        fill(c);
        // With Trip folded the new bookmark would have no row of its own, so the command has to
        // unfold the set to be able to select it.
        c.rowToItem(5).set->setExpanded(false); // Trip collapsed
        TableTitles titles;
        FakePage page;
        BookmarkPanel panel(c, titles, page.page());
        whenModal<BookmarkDialogView>(this, [](BookmarkDialogView* v) {
            v->sets()->setCurrentIndex(2);
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        });
        QVERIFY(panel.runCommand(command::BookmarkEntry));
        // Trip opened for the new bookmark, which is selected.
        QVERIFY(c.setAt(2)->expanded());
        // Trip is row 5 and its old bookmark row 6, so the new one follows at 7.
        QCOMPARE(panel.selectedRow(), 7);
        QCOMPARE(c.rowToItem(7).bookmark->entry(), 500);
        whenModal<BookmarkSetDialogView>(this, [](BookmarkSetDialogView* v) {
            v->name()->setText(QStringLiteral("Frogs"));
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        });
        panel.runCommand(command::NewSet);
        // The new set comes after Trip's two bookmarks. The row's item has a set but no bookmark,
        // which tells the two kinds of row apart.
        QCOMPARE(panel.selectedRow(), 8);
        QVERIFY(!c.rowToItem(8).bookmark);
    }

    void rowsClicksAndHoverTexts() {
        RecordingHover hover;
        bookmarks::BookmarkCollection c;
        fill(c);
        TableTitles titles;
        FakePage page;
        BookmarkPanel panel(c, titles, page.page());
        QVERIFY(shownAt300By200(panel));
        GridList* list = panel.list();
        // x = 25 is on a set's glyph and x = 60 on the text, so row 2 must give two different
        // hints.
        const struct {
            int row, x;
            const char* text;
        } hovers[] = {
            {1, 60, "Go to this topic in the catalog"},
            {2, 25, "Collapse the display of bookmarks in this set"},
            {2, 60, "Select this set of bookmarks"},
        };
        for (const auto& h : hovers) {
            moveOver(list->viewport(), QPoint(h.x, h.row * 16 + 8));
            QCOMPARE(hover.text, QString::fromLatin1(h.text));
        }
        // A bookmark row shows its entry; a set's glyph folds it.
        clickRow(list, 3, 60);
        QCOMPARE(page.entriesShown, std::vector<int32_t>{200});
        QCOMPARE(panel.selectedRow(), 3);
        clickRow(list, 2, 25);
        // Folding Lab hides its two bookmarks, 7 - 2 = 5, and a click on the glyph selects the set
        // as well.
        QCOMPARE(list->rowCount(), 5);
        QCOMPARE(panel.selectedRow(), 2);
        moveOver(list->viewport(), QPoint(25, 2 * 16 + 8));
        QCOMPARE(hover.text, QStringLiteral("Expand the display of bookmarks in this set"));
        clickRow(list, 2, 25);
        QCOMPARE(list->rowCount(), 7);
        QCOMPARE(panel.selectedRow(), 2);
        // Clicking beside the glyph only selects.
        clickRow(list, 5, 60);
        QCOMPARE(list->rowCount(), 7);
        // Still the one entry from the click on row 3: selecting or folding a set leaves the page
        // alone.
        QVERIFY(page.entriesShown.size() == 1);

        // The same from the keyboard.
        list->setFocus();
        // Goes from Trip in row 5 to its bookmark in row 6.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(panel.selectedRow(), 6);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(page.entriesShown.back(), 400);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->rowCount(), 6);         // Trip folded
        QTest::keyClick(list, Qt::Key_Delete); // a set of one: no question
        // Trip went with its one bookmark and no answer was queued. A set of two asks first, as
        // the table of commands shows.
        QCOMPARE(describe(c), "== default set ==/0[100] Lab/3[200,300]");
    }

    // The keyboard's frame stands on the chosen row, however it was chosen,
    // and a set stays chosen after its edit.
    void keyboardFrameFollowsTheChosenRow() {
        bookmarks::BookmarkCollection c;
        fill(c);
        TableTitles titles;
        FakePage page;
        BookmarkPanel panel(c, titles, page.page());
        QVERIFY(shownAt300By200(panel));
        GridList* list = panel.list();
        list->setFocus();
        // Nothing is chosen at first, so the first Down lands on row 0 and the third on row 2, the
        // Lab set.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(panel.selectedRow(), 2);
        QCOMPARE(list->focusRow(), 2);
        whenModal<BookmarkSetDialogView>(this, [](BookmarkSetDialogView* v) {
            v->colours()->setCurrentIndex(5);
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        });
        // F2 on a set row opens the same dialog as the Edit button, and the step queued above
        // picks another colour in it.
        QTest::keyClick(list, Qt::Key_F2);
        QCOMPARE(c.setAt(1)->colour(), 5);
        QCOMPARE(panel.selectedRow(), 2);
        QCOMPARE(list->focusRow(), 2);
        // The last row is Trip's bookmark.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->focusRow(), 6);
    }

    // From the tag of a bookmark in a folded set: the set opens and the
    // neighbour's row is selected as its entry is shown.
    void markClicksReachFoldedSets() {
        bookmarks::BookmarkCollection c;
        fill(c);
        bookmarks::BookmarkSet* lab = c.setAt(1);
        // Folded before the panel is made, so the list starts with 7 - 2 = 5 rows.
        lab->setExpanded(false);
        TableTitles titles;
        FakePage page;
        BookmarkPanel panel(c, titles, page.page());
        QCOMPARE(panel.list()->rowCount(), 5);
        // The number picks the part of the tag that was clicked: 2 is next, 3 is delete. Next from
        // entry 200 leads to entry 300, which is row 4 once Lab is open.
        panel.clickMark(*lab->at(0), 2); // next
        QVERIFY(lab->expanded());
        QCOMPARE(panel.list()->rowCount(), 7);
        QCOMPARE(panel.selectedRow(), 4);
        QCOMPARE(page.entriesShown, std::vector<int32_t>{300});
        // There is nothing after entry 300 in its set: a message comes up instead of a jump to the
        // next set.
        panel.clickMark(*lab->at(1), 2);
        QCOMPARE(ui->lastText(), std::string("You are already on the last bookmark in the set"));
        panel.clickMark(*lab->at(1), 3); // delete
        QCOMPARE(describe(c), "== default set ==/0[100] Lab/3[200] Trip/4[400]");
        // The page displays entry 500, which is in none of the sets, so deleting a bookmark must
        // not lay it out again.
        QVERIFY(page.relayouts == 0); // the entry shown carries none of them
    }

    // The bar is a stop of its own on the Tab chain, with the main bar's
    // keys (Left/Right/Home/End pick a button, Enter or Space presses it)
    // and short button names for a screen reader, the hover texts as their
    // descriptions.
    // A click on a bar button leaves the keyboard in the list, so the arrows
    // and Delete go on working on the rows after the command.
    void clickedButtonsLeaveTheKeyboardInTheList() {
        bookmarks::BookmarkCollection c;
        fill(c);
        TableTitles titles;
        FakePage page;
        // Focus needs an active window around the panel. It is declared before the panel, so the
        // panel is destroyed first and takes itself out of the window, which would otherwise
        // delete a child living on the stack.
        QWidget window;
        BookmarkPanel panel(c, titles, page.page(), &window);
        panel.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        clickRow(panel.list(), 1, 60);
        panel.list()->setFocus();
        // A refused command opens no dialog, so nothing but the click itself could have moved the
        // focus.
        press(panel.bar(), command::PrintSet); // refused: a bookmark row
        QCOMPARE(ui->lastText(), std::string("You must first select a bookmark set to be printed."));
        QCOMPARE(QApplication::focusWidget(), panel.list());
        QTest::keyClick(panel.list(), Qt::Key_Down);
        // One Down from row 1: the arrow went to the list and the selection had not been lost.
        QCOMPARE(panel.selectedRow(), 2);
    }

    void barButtonsFromTheKeyboard() {
        bookmarks::BookmarkCollection c;
        TableTitles titles;
        FakePage page;
        QWidget window;
        BookmarkPanel panel(c, titles, page.page(), &window);
        panel.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        panel.list()->setFocus();
        QVERIFY(panel.list()->hasFocus());
        // Backwards from the list, the stop before it must be the bar.
        QTest::keyClick(panel.list(), Qt::Key_Backtab, Qt::ShiftModifier);
        PictureButtonBar* bar = panel.bar();
        QTRY_VERIFY(bar->hasFocus());
        QCOMPARE(bar->focusZone(), 0);
        QTest::keyClick(bar, Qt::Key_End);
        QCOMPARE(bar->focusZone(), zoneOf(command::Bigger));
        QTest::keyClick(bar, Qt::Key_Return);
        // One step is 5: 40 becomes 45, and Smaller, one button to the left, takes it back to 40.
        QCOMPARE(page.percent, 45);
        QTest::keyClick(bar, Qt::Key_Left);
        QTest::keyClick(bar, Qt::Key_Space);
        QCOMPARE(page.percent, 40);
        QTest::keyClick(bar, Qt::Key_Home);
        QTest::keyClick(bar, Qt::Key_Left); // stays on the first
        QTest::keyClick(bar, Qt::Key_Enter);
        // Hide is the first button, so this shows both that Left stopped there and that the
        // keypad's Enter presses as well.
        QVERIFY(!page.shown);

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Bookmark buttons"));
        QStringList names;
        // The bar draws its buttons itself, so a screen reader sees them as children of the bar,
        // one for each zone.
        for (int i = 0; i < iface->childCount(); ++i) {
            names << iface->child(i)->text(QAccessible::Name);
            QCOMPARE(iface->child(i)->text(QAccessible::Description), bar->zone(i).hover);
        }
        QCOMPARE(names.join(u','), QStringLiteral("Hide,Bookmark,New Set,Edit,Delete,"
                                                  "Print Set,Help,Smaller,Bigger"));
    }

    void sizeStaysBetweenTwentyAndEighty() {
        bookmarks::BookmarkCollection c;
        TableTitles titles;
        FakePage page;
        BookmarkPanel panel(c, titles, page.page());
        panel.resize(300, 200);
        panel.show();
        // Eight steps of 5 go from 40 to 80, and the ninth must change nothing.
        for (int i = 0; i < 9; ++i)
            press(panel.bar(), command::Bigger);
        QCOMPARE(page.percent, 80);
        // The minus key in the list does what the Smaller button does.
        QTest::keyClick(panel.list(), Qt::Key_Minus);
        QCOMPARE(page.percent, 75);
        // Set behind the panel's back: the panel asks the page for the size when a button is
        // pressed, so 20 is already the lower limit here.
        page.percent = 20;
        press(panel.bar(), command::Smaller);
        QCOMPARE(page.percent, 20);
        press(panel.bar(), command::Hide);
        QVERIFY(!page.shown);
        QCOMPARE(describe(c), "== default set ==/0[]");
    }

    // In the main window over a small catalog: the panel above the tree,
    // the tags on the entry, Print Other, and the sets through a save and
    // an open.
    void inTheMainWindow() {
        // The item data is installed before the order document and the main window are made.
        kv::testing::SearchCatalog items;
        items.group1 = {"Beaker", "Glass"};
        kv::testing::TestCatalog::Item beaker;
        beaker.spec.number = 2000100;
        beaker.spec.price = 450;
        beaker.description = "Beaker Glass";
        items.items.push_back(beaker);
        QCOMPARE(QString::fromStdString(items.buildAndInstallAll()), QString());
        catalog::testing::FixtureCatalog fc;
        fc.nodes.resize(4);
        fc.nodes[0] = {"Catalog", {1, 2, 3}, {}, {}, {}};
        fc.nodes[1] = {"Beakers", {}, {}, {}, {}};
        fc.nodes[2] = {"Flasks", {}, {}, {}, {}};
        fc.nodes[3] = {"Tubes", {}, {}, {}, {}};
        fc.build();
        // The view gets pointers to the file and the host, and the window a reference to the
        // document. They are declared before the frame so that they outlive it.
        catalog::CatalogTextFile file(fc.textStream(), std::nullopt, true);
        platform::testing::ScopedFakeHost host;
        orders::COrderDoc doc;
        CMainFrame frame(doc, nullptr);
        frame.view()->setCatalog(&file, &host);
        frame.resize(1000, 640);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        COrderView* view = frame.view();
        bookmarks::BookmarkCollection& c = view->bookmarkCollection();
        // The document must point at the view's own collection, since the sets are saved with the
        // order and opened from it.
        QCOMPARE(doc.context().bookmarks, &c);

        QAction* printSet = frame.action(cmd::PrintBookmarkSet);
        QAction* previewSet = frame.action(cmd::PreviewBookmarkSet);
        // Counts the times the print and preview commands were not enabled alike; checked once,
        // after the last use of printSetEnabled().
        int previewDiffers = 0;
        // Sends the menu's aboutToShow() by hand, because reading the action alone would give the
        // state from the last time the menu opened.
        auto printSetEnabled = [&] {
            // The rule is applied as the menu opens.
            QMenu* other = printSet->associatedObjects().isEmpty()
                               ? nullptr
                               : qobject_cast<QMenu*>(printSet->associatedObjects().first());
            if (other)
                emit other->aboutToShow();
            previewDiffers += previewSet->isEnabled() != printSet->isEnabled();
            return printSet->isEnabled();
        };
        frame.command(cmd::TabFirst + COrderView::Browse);
        BrowsePage* page = view->browsePage();
        QVERIFY(page);
        // The Browse page is up but its bookmark list is not, and the command needs both. The
        // checks below take away first the page and then the list.
        QVERIFY(!printSetEnabled());
        page->runCommand(BrowsePage::kShowBookmarkList);
        BookmarkPanel* panel = view->bookmarkPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(page->bookmarkPercent(), 40);
        QVERIFY(printSetEnabled());
        frame.command(cmd::TabFirst + COrderView::Select);
        QVERIFY(!printSetEnabled());
        frame.command(cmd::TabFirst + COrderView::Browse);
        press(panel->bar(), command::Bigger);
        QCOMPARE(page->bookmarkPercent(), 45);
        press(panel->bar(), command::Hide);
        QVERIFY(!panel->isVisible());
        QVERIFY(!printSetEnabled());
        QCOMPARE(page->bookmarkPercent(), 45); // kept for the run
        page->runCommand(BrowsePage::kShowBookmarkList);

        // Three entries into two sets.
        auto bookmarkShown = [&](int set, const char* note) {
            whenModal<BookmarkDialogView>(this, [set, note](BookmarkDialogView* v) {
                v->sets()->setCurrentIndex(set);
                v->note()->setPlainText(QString::fromLatin1(note));
                QTest::mouseClick(v->okButton(), Qt::LeftButton);
            });
            press(panel->bar(), command::BookmarkEntry);
        };
        whenModal<BookmarkSetDialogView>(this, [](BookmarkSetDialogView* v) {
            v->name()->setText(QStringLiteral("Week 2"));
            QTest::mouseClick(v->okButton(), Qt::LeftButton);
        });
        QVERIFY(!doc.isModified());
        press(panel->bar(), command::NewSet);
        // An empty set is already a change to the order.
        QVERIFY(doc.isModified());
        QVERIFY(page->goToEntry(fc.positions[1]));
        bookmarkShown(0, "first");
        QVERIFY(page->goToEntry(fc.positions[2]));
        // The empty note must be kept as no note: the expected text below has no colon after this
        // entry.
        bookmarkShown(1, "");
        QVERIFY(page->goToEntry(fc.positions[3]));
        bookmarkShown(1, "two\nlines");
        const std::string saved = describe(c);
        // The set took colour 1 although none was picked in its dialog. The line break typed as \n
        // is kept as \r\n.
        QCOMPARE(saved, "== default set ==/0[" + std::to_string(fc.positions[1]) +
                            ":first] Week 2/1[" + std::to_string(fc.positions[2]) + "," +
                            std::to_string(fc.positions[3]) + ":two\r\nlines]");
        // The entry shown carries its tag.
        int tags = 0;
        // The page still shows the third entry bookmarked, which is in Week 2 and in no other set,
        // so exactly one tag is expected.
        for (const auto& e : page->model().layout().elements())
            tags += e->kind == catalog::ElementKind::Bkmk && e->mark.setName == "Week 2";
        QCOMPARE(tags, 1);

        // Print Other prints the set selected in the list.
        std::vector<int> printerAsked;
        // Notes that a printer was asked for and returns false, so no printing follows.
        frame.choosePrinter = [&](QPrinter&) {
            printerAsked.push_back(1);
            return false;
        };
        panel->selectRow(c.rowOfSet(c.setAt(1)));
        frame.command(cmd::PrintBookmarkSet);
        QCOMPARE(printerAsked.size(), 1u);
        QCOMPARE(previewDiffers, 0);

        // Its preview asks the panel's questions, shows the set's pages one
        // at a time and counts once.
        auto& counted = doc.order().usage().words[usage::word::BookmarkSetPrinted];
        const auto before = counted;
        PreviewSeen seen;
        panel->selectRow(c.rowOfSet(c.setAt(1)) + 1); // a bookmark, not a set
        seeNextPreview(this, seen);
        frame.command(cmd::PreviewBookmarkSet);
        // Lets pending events run before checking that no preview came up.
        QTest::qWait(0);
        QCOMPARE(seen.opened, 0);
        QCOMPARE(ui->lastText(), std::string("You must first select a bookmark set to be printed."));
        QCOMPARE(counted, before);
        panel->selectRow(c.rowOfSet(c.setAt(1)));
        seeNextPreview(this, seen);
        frame.command(cmd::PreviewBookmarkSet);
        QCOMPARE(seen.opened, 1);
        QVERIFY(seen.pages > 0);
        QCOMPARE(seen.mode, QPrintPreviewWidget::SinglePageView);
        QCOMPARE(counted, before + 1);
        // Still the one from printing: the preview asks for no printer.
        QCOMPARE(printerAsked.size(), 1u);

        // Saved with the order; File New keeps them; opening brings the
        // saved ones back in place of what was there.
        const QString path = dir.filePath(QStringLiteral("sets.qlm"));
        // Save As and Open both get this path, so what is opened later is the file just saved.
        frame.chooseFile = [&](CMainFrame::FileDialog) { return path; };
        frame.command(cmd::FileSaveAs);
        QVERIFY(!doc.isModified());
        frame.command(cmd::FileNew);
        QCOMPARE(describe(c), saved);
        // A change of the sets is a change of the order: opening asks first,
        // and Cancel keeps what the user did.
        panel->selectRow(c.rowOfSet(c.setAt(1)));
        // Week 2 holds two bookmarks, so deleting it asks a question.
        ui->answerNext(true);
        press(panel->bar(), command::Delete);
        QVERIFY(doc.isModified());
        const std::string edited = describe(c);
        QVERIFY(edited != saved);
        // No answer to the save question has been queued, and the edited sets must still be there
        // afterwards.
        frame.command(cmd::FileOpen);
        QCOMPARE(describe(c), edited);
        // No drops the deletion of Week 2, and the sets from the file take its place.
        ui->answerSaveNext(platform::SaveAnswer::No);
        frame.command(cmd::FileOpen);
        QCOMPARE(describe(c), saved);
        QCOMPARE(panel->list()->rowCount(), c.rowCount());
        // The default set with one bookmark and Week 2 with two: 2 + 3 rows.
        QCOMPARE(panel->list()->rowCount(), 5);

        // A set made from search results shows in the list at its first
        // bookmark, on the Browse page.
        press(panel->bar(), command::Hide);
        frame.command(cmd::TabFirst + COrderView::SearchResults);
        // Given in reverse catalog order on purpose: the set keeps the order of the results, so
        // its first bookmark, and the entry shown, is the one at positions[2].
        view->searches()->onMakeBookmarkSet("Beakers and flasks",
                                            {fc.positions[2], fc.positions[1]});
        QCOMPARE(view->currentTab(), int(COrderView::Browse));
        QVERIFY(panel->isVisible());
        // The new set comes after the two that were opened from the file.
        QCOMPARE(c.setAt(2)->nameText(), std::string("Beakers and flasks"));
        QCOMPARE(panel->selectedRow(), c.rowOfBookmark(c.setAt(2)->at(0)));
        QCOMPARE(page->currentEntryPosition(), fc.positions[2]);
        QVERIFY(doc.isModified());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// below, because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(BookmarkPanelTest)
#include "BookmarkPanelTest.moc"
