// The bookmark dialog and the set dialog on their own, over a collection.
#include "bookmarks/BookmarkCollection.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/BookmarkSetDialog.h"
#include "bookmarks/EntryTitles.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/bookmarks/BookmarkViews.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <map>

using namespace kv;
using namespace kv::shell;

namespace {

// Titles for the two entries used here. An entry that is not in the map gets an empty title, which
// the lookup also adds to the map.
class TableTitles : public bookmarks::EntryTitles {
public:
    std::map<int32_t, std::string> titles{{100, "Beakers"}, {200, "Flasks"}};
    std::string titleAt(int32_t entry) override { return titles[entry]; }
};

} // namespace

class BookmarkWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::testing::ScopedScriptedUi> ui;

private slots:
    // A new scripted UI for each test function, so that recorded messages do not carry over.
    void init() { ui = std::make_unique<platform::testing::ScopedScriptedUi>(); }
    void cleanup() { ui.reset(); }

    // Create mode preselects the current set; the colour follows the set
    // chosen; OK stores the note with Windows line ends in the set chosen.
    void bookmarkDialogPlacesTheBookmarkWithItsNote() {
        bookmarks::BookmarkCollection c;
        TableTitles titles;
        // The collection now has the default set at index 0 and Lab at index 1, the same numbers
        // as in the dialog's combo.
        bookmarks::BookmarkSet* lab = c.makeSetFromEntries("Lab", {200});
        c.recolourSet(lab, 3);
        bookmarks::BookmarkDialog model(c, 100, titles);
        BookmarkDialogView view(model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QStringLiteral("Create Bookmark on Beakers"));
        QCOMPARE(view.sets()->count(), 2);
        // Making Lab from entries did not make it the current set, so the dialog starts on the
        // default set, whose colour is Yellow.
        QCOMPARE(view.sets()->currentIndex(), 0);
        QCOMPARE(view.colourView()->accessibleName(), QStringLiteral("Yellow"));
        // The note has the focus from the start, so a user can type at once.
        QVERIFY(view.note()->hasFocus());
        QTest::keyClicks(view.note(), QStringLiteral("for Monday"));
        QTest::keyClick(view.note(), Qt::Key_Return);
        QTest::keyClicks(view.note(), QStringLiteral("lab 2"));
        view.sets()->setFocus();
        // One step down goes from the default set to Lab, and the colour view must follow to
        // colour 3, Purple.
        QTest::keyClick(view.sets(), Qt::Key_Down);
        QCOMPARE(view.colourView()->accessibleName(), QStringLiteral("Purple"));
        QTest::mouseClick(view.okButton(), Qt::LeftButton);
        QCOMPARE(view.result(), int(QDialog::Accepted));
        // The new bookmark goes behind entry 200 in Lab. The set chosen also becomes the current
        // one, and the default set, preselected at first, gets nothing.
        QCOMPARE(lab->count(), 2u);
        QCOMPARE(lab->at(1)->entry(), 100);
        QCOMPARE(lab->at(1)->noteText(), std::string("for Monday\r\nlab 2"));
        QCOMPARE(c.currentSet(), lab);
        QVERIFY(c.defaultSet()->empty());
    }

    void bookmarkDialogEditsAndCancelKeepsAll() {
        bookmarks::BookmarkCollection c;
        TableTitles titles;
        bookmarks::BookmarkSet* lab = c.makeSetFromEntries("Lab", {200});
        // Stored with a Windows line end; the dialog shows it with a plain line feed, and Escape
        // must leave the stored form as it was.
        c.setNote(lab->at(0), std::string("old\r\nnote"));
        {
            // The first dialog has its own block, so it is gone before a second one is opened on
            // the same bookmark.
            bookmarks::BookmarkDialog model(c, *lab->at(0), titles);
            BookmarkDialogView view(model);
            QCOMPARE(view.windowTitle(), QStringLiteral("Edit Bookmark on Flasks"));
            QCOMPARE(view.sets()->currentIndex(), 1);
            QCOMPARE(view.note()->toPlainText(), QStringLiteral("old\nnote"));
            view.show();
            QTest::keyClick(&view, Qt::Key_Escape);
            QCOMPARE(view.result(), int(QDialog::Rejected));
        }
        QCOMPARE(lab->at(0)->noteText(), std::string("old\r\nnote"));
        // Moved to the default set with the note emptied: the set goes, the
        // bookmark has no note.
        bookmarks::BookmarkDialog model(c, *lab->at(0), titles);
        BookmarkDialogView view(model);
        view.note()->clear();
        view.sets()->setCurrentIndex(0);
        // Lab holds this one bookmark, so the move removes the set, and lab must not be used after
        // this click.
        QTest::mouseClick(view.okButton(), Qt::LeftButton);
        QCOMPARE(c.setCount(), 1u);
        QCOMPARE(c.defaultSet()->count(), 1u);
        // An emptied note is stored as no note at all, not as an empty text.
        QVERIFY(!c.defaultSet()->at(0)->note());
    }

    // The name is checked on OK: a refusal keeps the dialog open with the
    // focus in the name; the colour starts at the least used one.
    void setDialogChecksTheNameAndKeepsTheDialogOpen() {
        bookmarks::BookmarkCollection c;
        c.makeSetFromEntries("Lab", {200}); // Green, the least used then
        bookmarks::BookmarkSetDialog model(c);
        BookmarkSetDialogView view(model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.windowTitle(), QStringLiteral("New Bookmark Set"));
        QCOMPARE(view.colours()->count(), 6);
        // The default set uses Yellow and Lab uses Green, so Blue, at index 2, is the first colour
        // not yet used.
        QCOMPARE(view.colours()->currentText(), QStringLiteral("Blue"));
        const struct {
            const char* name;
            const char* message;
        } refused[] = {
            {"", "Sorry, you must enter a non-blank name for the bookmark set."},
            {"-x", "Sorry, bookmark set names can not start with a dash."},
            {"Lab", "Sorry, that name is already in use for another bookmark set."},
        };
        for (const auto& r : refused) {
            // Cleared for each name, so that the message compared below comes from this click.
            ui->clear();
            view.name()->setText(QString::fromLatin1(r.name));
            QTest::mouseClick(view.okButton(), Qt::LeftButton);
            QCOMPARE(ui->lastText(), std::string(r.message));
            QVERIFY(view.isVisible());
            QVERIFY(view.name()->hasFocus());
            QCOMPARE(c.setCount(), 2u);
        }
        // Differs from Lab in the case of one letter and is accepted: names are compared with
        // case.
        view.name()->setText(QStringLiteral("lab"));
        view.colours()->setFocus();
        // One step down goes from Blue at 2 to Purple at 3, the number found in the stored set
        // below.
        QTest::keyClick(view.colours(), Qt::Key_Down);
        QCOMPARE(view.colourView()->accessibleName(), QStringLiteral("Purple"));
        QTest::keyClick(view.name(), Qt::Key_Return);
        QCOMPARE(view.result(), int(QDialog::Accepted));
        // The three refusals added nothing: the default set, Lab and the new set make three. The
        // new one also becomes the current set.
        QCOMPARE(c.setCount(), 3u);
        QCOMPARE(c.setAt(2)->nameText(), std::string("lab"));
        QCOMPARE(c.setAt(2)->colour(), 3);
        QCOMPARE(c.currentSet(), c.setAt(2));
    }

    void setDialogEditsTheDefaultSetsColourOnly() {
        bookmarks::BookmarkCollection c;
        bookmarks::BookmarkSetDialog model(c, *c.defaultSet());
        BookmarkSetDialogView view(model);
        QCOMPARE(view.windowTitle(), QStringLiteral("Edit Bookmark Set"));
        // The default set's name is shown but can not be typed over, so OK has just the colour to
        // store.
        QVERIFY(!view.name()->isEnabled());
        QCOMPARE(view.name()->text(), QStringLiteral("== default set =="));
        // The index in the combo is the colour number kept in the set.
        view.colours()->setCurrentIndex(4);
        QTest::mouseClick(view.okButton(), Qt::LeftButton);
        QCOMPARE(c.defaultSet()->colour(), 4);
        QCOMPARE(c.defaultSet()->nameText(), std::string("== default set =="));
    }
};

QTEST_MAIN(BookmarkWindowsTest)
#include "BookmarkWindowsTest.moc"
