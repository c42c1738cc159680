// The New Search sub-tabs and the Search Results page driven as a user
// would, on the bundled catalog: every search's count is the one
// kestrava-cli gives for the same search.
#include "../PreviewProbe.h"
#include "bookmarks/BookmarkCollection.h"
#include "bookmarks/BookmarkSet.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "orders/CurrentOrder.h"
#include "orders/Order.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "search/CSearchResult.h"
#include "search/CatalogPageSource.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/CommandIds.h"
#include "shell/GridList.h"
#include "shell/ItemDialogView.h"
#include "shell/SubTabHost.h"
#include "shell/search/CategorySearchPage.h"
#include "shell/search/IndexSearchPage.h"
#include "shell/search/KeywordSearchPage.h"
#include "shell/search/PagesSearchPage.h"
#include "shell/search/QueryBox.h"
#include "shell/search/RefineBar.h"
#include "shell/search/RelatedSearchPage.h"
#include "shell/search/ResultsGrid.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchResultsPage.h"
#include "shell/search/SearchResultsPrinting.h"
#include "usage/UsageCounters.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace kv;
using namespace kv::shell;

namespace {

// The count kestrava-cli reports for a search ("N items" on its second line).
int cliCount(const QStringList& args) {
    // Runs the command-line program as a separate process, so the expected counts don't come from
    // the pages under test. A run that takes over 20 seconds or exits with a nonzero code gives
    // -1, which no grid row count can equal.
    QProcess cli;
    cli.start(QStringLiteral(KV_CLI), QStringList{QStringLiteral("search")} + args);
    if (!cli.waitForFinished(20000) || cli.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = cli.readAllStandardOutput().split('\n');
    // The second line is cut at its first blank and the first piece read as a number, so "12
    // items" gives 12. Output of a single line gives -1, and a first word that isn't a number
    // gives 0.
    return lines.size() > 1 ? lines[1].split(' ').value(0).toInt() : -1;
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test function and each data
// row. Every test therefore starts with a new window, document and scripted UI, an empty search
// history and one order line that it has to leave as it was.
class SearchPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::testing::ScopedScriptedUi> ui;
    std::unique_ptr<platform::testing::ScopedFakeHost> host;
    std::unique_ptr<bookmarks::BookmarkCollection> sets;
    std::unique_ptr<orders::COrderDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    search::SearchShell::EntryList entries; // what the catalog would find
    search::CatalogPageSource pageSource;
    std::vector<itemdb::ItemIndex> shownEntries; // goToItemEntry's calls

    COrderView* view() { return frame->view(); }
    SearchController& searches() { return *view()->searches(); }
    KeywordSearchPage* keyword() { return view()->keywordPage(); }
    SearchResultsPage* results() { return view()->resultsPage(); }
    // The result behind the grid. It is not the same thing as history().current(): picking an
    // earlier search from the recent list changes what the grid lists and leaves the current
    // result alone.
    const search::CSearchResult* shown() { return searches().session().results().shown(); }
    orders::Order& order() { return doc->order(); }

    // Types the query into the box and presses Enter.
    void typeQuery(const QString& query) {
        // SearchSubTabFirst plus an offset picks the sub-tab: 0 for keywords, 1 for the index, 2
        // for categories, 3 for related items and 4 for pages. The switch is needed because an
        // earlier search may have left the window on the results page.
        view()->command(cmd::SearchSubTabFirst);
        QueryBox* box = keyword()->queryBox();
        box->clear();
        // Only printable ASCII under 200 characters goes in key by key. keyClicks sends characters
        // as Latin-1, so Cyrillic or emoji would not arrive intact, and a 105,000-character query
        // would need as many key presses. An empty query counts as typable and sends nothing
        // before Enter.
        const bool typable =
            query.size() < 200 && std::all_of(query.begin(), query.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() < 0x7f;
            });
        if (typable)
            QTest::keyClicks(box, query);
        else
            box->setText(query); // as pasted
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Row 0 is the newest search and older ones follow; a refinement is the exception and is
    // looked for at row 1.
    QString recentText(int i) { return results()->recentList()->itemText(i); }

private slots:
    void initTestCase() {
        // loadTableHeader is given no source of its own, so the global tables must have theirs
        // before it runs. Tests later read the header, for instance for the catalog's item count.
        itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
        itemdb::loadTableHeader();
    }
    void init() {
        // The scripted UI and the fake host come before the document and the window, so a message
        // box raised at any later point is recorded in ui->shown. They are also the last to go in
        // cleanup.
        ui = std::make_unique<platform::testing::ScopedScriptedUi>();
        host = std::make_unique<platform::testing::ScopedFakeHost>();
        sets = std::make_unique<bookmarks::BookmarkCollection>();
        orders::OrderFileContext context;
        // The document gets a bare pointer to the collection, so sets has to live longer than doc.
        context.bookmarks = sets.get();
        doc = std::make_unique<orders::COrderDoc>(context);
        // The current order is a pointer into the document. cleanup sets it to null before it
        // destroys the document, so it never points at a dead order.
        orders::setCurrentOrder(&doc->order());
        frame = std::make_unique<CMainFrame>(*doc, nullptr);
        COrderView::Hooks hooks;
        // Even item indexes have a catalog entry and odd ones have none. Tests can thus find a row
        // of either kind by looking at the index alone.
        hooks.hasCatalogEntry = [](itemdb::ItemIndex item) { return item % 2 == 0; };
        hooks.goToItemEntry = [this](itemdb::ItemIndex item) {
            shownEntries.push_back(item);
            return true;
        };
        // Ignores the item set and answers from the entries member, working on a copy so that a
        // test can ask repeatedly. The list is cut only when it is longer than the limit: with a
        // limit of 150, 151 positions become 150 with overflow set, while exactly 150 come back
        // unchanged and without it.
        hooks.entriesForItems = [this](const common::ItemSet&, size_t limit) {
            auto found = entries;
            if (found.positions.size() > limit) {
                found.positions.resize(limit);
                found.overflow = true;
            }
            return found;
        };
        // The view is handed a pointer to a member of the test object, which outlives each window.
        hooks.pages = &pageSource;
        view()->setHooks(std::move(hooks));
        frame->resize(1000, 700);
        frame->show();
        // Later tests click at pixel positions and ask about keyboard focus, so the window must be
        // laid out and on screen before they start.
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        // No modal box in the way: close words are offered and declined.
        keyword()->chooseCloseWord = [](const search::KeywordPage::QueryProblem&) { return -1; };
        // Something the user typed that no search may touch.
        order().addLine(1606000, 3, 1000, 0, "keep me", 0);
    }
    // A test that orders something must delete its lines again: after each one the order may hold
    // only the line from init, with its quantity of 3.
    void cleanup() {
        QCOMPARE(order().lineCount(), uint16_t(1));
        QCOMPARE(order().line(0).quantity, 3);
        // Taken down in the reverse of the order in init. The window refers to the document, and
        // the document to the bookmark sets, so each goes before what it uses.
        frame.reset();
        orders::setCurrentOrder(nullptr);
        doc.reset();
        sets.reset();
        host.reset();
        ui.reset();
    }

    // Each query has to find something in the bundled catalog, because the test turns down an
    // expected count of 0.
    void keywordQueriesFindWhatTheCommandLineFinds_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("word") << QStringLiteral("beaker");
        QTest::newRow("rare word") << QStringLiteral("centrifuge");
        QTest::newRow("and") << QStringLiteral("glass beaker");
        QTest::newRow("or") << QStringLiteral("beaker or flask");
        QTest::newRow("not") << QStringLiteral("beaker not plastic");
        QTest::newRow("grouped") << QStringLiteral("glass (beaker or flask) not plastic");
        QTest::newRow("wildcard") << QStringLiteral("micro*");
        QTest::newRow("similar words") << QStringLiteral("lamp");
        QTest::newRow("plural") << QStringLiteral("battery");
        QTest::newRow("phrase") << QStringLiteral("\"test tube\"");
        QTest::newRow("two words") << QStringLiteral("microscope slides");
    }
    void keywordQueriesFindWhatTheCommandLineFinds() {
        QFETCH(QString, query);
        const int expected = cliCount({query});
        // Without this check a failed command-line run, which gives -1, would only show up later
        // as a puzzling row count.
        QVERIFY(expected > 0);
        typeQuery(query);
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QCOMPARE(results()->grid()->rowCount(), expected);
        QCOMPARE(recentText(0), QStringLiteral("( %1 ) [%2 items]").arg(query).arg(expected));
        QVERIFY(ui->shown.empty());
        // The options reach the search: descriptions only never finds more.
        keyword()->descriptionsOnlyBox()->setChecked(true);
        // Both boxes are set after the first search, so the same query runs again with only the
        // options changed. They correspond to the two flags given to the command line below.
        keyword()->noSimilarBox()->setChecked(true);
        typeQuery(query);
        QCOMPARE(results()->grid()->rowCount(),
                 cliCount({query, QStringLiteral("--descriptions-only"),
                           QStringLiteral("--no-similar")}));
    }

    void keywordErrorsShowTheBoxAndMarkThePlace_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        // Positions are zero-based offsets into the query in UTF-16 units. An error found at the
        // end of the text is marked just past the last character: "(beaker" has 7 characters and
        // is marked at 7. A position of -1 means the place is not checked.
        QTest::addColumn<int>("position");
        QTest::newRow("empty") << QString() << "Unexpected end of query." << 0;
        QTest::newRow("extra )") << "beaker )"
                                 << "Unexpected extra text at end of query." << 7;
        QTest::newRow("lone )") << ")"
                                << "Extra ')'." << 0;
        QTest::newRow("open (") << "(beaker"
                                << "Missing ')'." << 7;
        QTest::newRow("operator") << "and beaker"
                                  << "This is not allowed here." << 0;
        QTest::newRow("digit") << "beaker1"
                               << "Illegal character." << 6;
        QTest::newRow("lone star")
            << "*"
            << "A '*' cannot be used by itself. It must be part of a word." << 0;
        QTest::newRow("long word") << QString(40, QLatin1Char('a')) << "Word is too long." << 0;
        QTest::newRow("quote") << "\""
                               << "You must have at least one word following a quote "
                                  "character."
                               << 1;
        QTest::newRow("open quote") << "\"test tube"
                                    << "Missing closing quote character" << 10;
        QTest::newRow("unknown") << "zzzq"
                                 << "This word is not in the word bank." << 0;
        QTest::newRow("pattern") << "zzq*"
                                 << "No words in the word bank match this pattern." << 0;
        QString many = QStringLiteral("\"");
        for (int i = 0; i < 31; ++i)
            many += QStringLiteral("beaker ");
        // The opening quote and 31 times the 7 characters of "beaker " make 218, so the expected
        // mark at offset 218 is the closing quote. At 219 characters the query is too long for
        // key-by-key typing and is set as a paste.
        QTest::newRow("31 quoted")
            << many + QLatin1Char('"') << "Too many words inside quotes." << 218;
        // Bad input: no wildcard is made of a letter outside Windows-1252,
        // a control character is refused, a huge paste is answered.
        QTest::newRow("cyrillic") << QStringLiteral("beaker \u043c\u0435\u043d")
                                  << "Illegal character." << 7;
        QTest::newRow("emoji") << QStringLiteral("beaker\U0001F52C") << "Illegal character." << 6;
        QTest::newRow("control") << QStringLiteral("beaker\u0007") << "Illegal character." << 6;
        // 15000 repeats of 7 characters make 105,000. The row passes only if the page gives a
        // plain error and keeps the whole text in the box.
        QTest::newRow("100 kB") << QStringLiteral("beaker ").repeated(15000)
                                << "Query is too complex." << -1;
    }
    void keywordErrorsShowTheBoxAndMarkThePlace() {
        QFETCH(QString, query);
        QFETCH(QString, message);
        QFETCH(int, position);
        typeQuery(query);
        // A query with an error must neither open the results page nor enter the history, and must
        // raise exactly one box.
        QCOMPARE(view()->currentTab(), int(COrderView::NewSearch));
        QCOMPARE(ui->shown.size(), size_t(1));
        QCOMPARE(ui->shown[0].icon, platform::Icon::Exclamation);
        const QString box = QString::fromStdString(ui->shown[0].text);
        // Only the start of the box text is compared, up to the quote that closes the message. On
        // failure just 200 characters are printed, which keeps the huge query out of the log.
        QVERIFY2(box.startsWith(QStringLiteral("The error:\n\n\t\"") + message + QLatin1Char('"')),
                 qPrintable(box.left(200)));
        QCOMPARE(searches().session().history().size(), 0u);
        QueryBox* q = keyword()->queryBox();
        QCOMPARE(q->text(), query); // nothing typed is lost
        if (position >= 0) {
            // The page may mark the place with a selection or with the bare cursor. selectionStart
            // is -1 when nothing is selected, so the cursor position is used in that case.
            const int marked = q->hasSelectedText() ? q->selectionStart() : q->cursorPosition();
            QCOMPARE(marked, position);
        }
    }

    void closeWordsReplaceTheMistypedWord() {
        int offered = 0;
        // Replaces the handler from init that declines. Returning 0 accepts the first word
        // offered, and -1 would leave the query as typed.
        keyword()->chooseCloseWord = [&](const search::KeywordPage::QueryProblem& p) {
            offered = int(p.closeWords.size());
            return 0;
        };
        typeQuery(QStringLiteral("microscpe slides"));
        QVERIFY(offered >= 1);
        QCOMPARE(keyword()->queryBox()->text(), QStringLiteral("microscope slides"));
        // Accepting a word changes the text in the box; Enter is then pressed again to search for
        // the corrected query.
        QTest::keyClick(keyword()->queryBox(), Qt::Key_Return);
        QCOMPARE(results()->grid()->rowCount(), cliCount({QStringLiteral("microscope slides")}));
    }

    void upAndDownRecallTheQueriesOfTheRun() {
        typeQuery(QStringLiteral("beaker"));
        typeQuery(QStringLiteral("flask"));
        QueryBox* box = keyword()->queryBox();
        view()->command(cmd::SearchSubTabFirst);
        // Unfinished text must survive a trip through the history. Two Ups go from "flask" to
        // "beaker", the third has nowhere to go, and two Downs lead back through "flask" to this
        // text.
        box->setText(QStringLiteral("half typ"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QStringLiteral("flask"));
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up); // stays at the oldest
        QCOMPARE(box->text(), QStringLiteral("beaker"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("flask"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QStringLiteral("half typ"));
    }

    void wordBankFindAndInsertion() {
        view()->command(cmd::SearchSubTabFirst);
        GridList* words = keyword()->wordList();
        QTest::keyClicks(keyword()->findBox(), QStringLiteral("acid"));
        // Typing in the find box scrolls the list so that the matching word is the top visible
        // row. The expected row is looked up in the model, so the test does not depend on the size
        // of the word bank.
        QCOMPARE(words->topRow(), static_cast<int>(searches().keyword().wordList().find("ACID")));
        QVERIFY(words->rowText(words->topRow())
                    .startsWith(QStringLiteral("Acid"), Qt::CaseInsensitive));
        QueryBox* box = keyword()->queryBox();
        box->setText(QStringLiteral("battery"));
        // Insertion happens at the cursor, so it is put at the end of the 7 letters. The button
        // adds a blank and "and", 4 characters, which leaves the cursor at 11.
        box->setCursorPosition(7);
        QTest::mouseClick(keyword()->operatorButtons()[0], Qt::LeftButton); // And
        QCOMPARE(box->text(), QStringLiteral("battery and"));
        QCOMPARE(box->cursorPosition(), 11);
        // A height of 8 pixels falls in the top visible row, the one the find box scrolled to. The
        // word is inserted with a blank before it, because the text so far ends in "and" without
        // one.
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        QCOMPARE(box->text(), QStringLiteral("battery and ") + words->rowText(words->topRow()));
        QTest::mouseClick(keyword()->operatorButtons()[3], Qt::LeftButton); // "(": no blanks
        QVERIFY(box->text().endsWith(QLatin1Char('(')));
        // A widget can only have focus while its window is active, and some test platforms never
        // activate the window. The focus is therefore required only when the window is active.
        QVERIFY(box->hasFocus() || !frame->isActiveWindow());
    }

    void indexCategoriesRelatedAndPagesSearchFromTheirPages() {
        // Index: the first entry that lists items, ticked by a click.
        view()->command(cmd::SearchSubTabFirst + 1);
        IndexSearchPage* index = view()->indexPage();
        auto& indexModel = searches().index();
        uint32_t k = 0;
        // Index rows without a check box cannot be ticked, so the loop passes over them to the
        // first that has one.
        while (indexModel.row(k).marker != search::IndexPage::Marker::CheckBox)
            ++k;
        // Scrolling to row k puts it at the top of the list, so a click at (8, 8) lands on its
        // check box wherever it stands in the index.
        index->entries()->scrollTo(int(k));
        QTest::mouseClick(index->entries()->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(indexModel.selected(k));
        QTest::mouseClick(index->searchButton(), Qt::LeftButton);
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QVERIFY(
            QString::fromStdString(shown()->description()).startsWith(QStringLiteral("Index: ")));
        QVERIFY(!indexModel.selected(k)); // cleared after the search

        // Categories: New Products, the first group ticked from the keyboard.
        view()->command(cmd::SearchSubTabFirst + 2);
        CategorySearchPage* cats = view()->categoryPage();
        cats->categoryList()->setCurrentIndex(1);
        QVERIFY(cats->groups()->rowCount() > 0);
        cats->groups()->setFocus();
        // Space acts on the row that has the focus, so both the list's focus and its focus row are
        // set before the key is sent.
        cats->groups()->setFocusRow(0);
        QTest::keyClick(cats->groups(), Qt::Key_Space);
        QVERIFY(searches().categories().ticked(0));
        // The group's name is read from the model and used both for the expected description and
        // for the command line, so no catalog text is written into the test.
        const QString group = QString::fromStdString(searches().categories().rows()[0].name);
        QTest::mouseClick(cats->searchButton(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(shown()->description()), QStringLiteral("New: ") + group);
        QCOMPARE(results()->grid()->rowCount(),
                 cliCount({QStringLiteral("--category"), QStringLiteral("New Products"),
                           QStringLiteral("--sub"), group}));

        // Related: a typed item, often ordered together.
        view()->command(cmd::SearchSubTabFirst + 3);
        RelatedSearchPage* related = view()->relatedPage();
        QTest::keyClicks(related->itemBox(), QStringLiteral("40700-00"));
        // Typing a number must select the item choice by itself; the test never clicks that
        // button.
        QVERIFY(related->itemButton()->isChecked());
        QVERIFY(related->priorButton()->isEnabled()); // a search was recorded
        QTest::mouseClick(related->searchButton(), Qt::LeftButton);
        // No kind was chosen on the page, so this also checks that the search uses "ordered" when
        // the user leaves the kind alone.
        QCOMPARE(results()->grid()->rowCount(),
                 cliCount({QStringLiteral("--related"), QStringLiteral("40700-00"),
                           QStringLiteral("--kind"), QStringLiteral("ordered")}));
        // An unknown item is refused with the text as typed.
        view()->command(cmd::SearchSubTabFirst + 3);
        // keyClicks adds to what the box already holds, so any earlier number is removed first.
        related->itemBox()->clear();
        QTest::keyClicks(related->itemBox(), QStringLiteral("99999"));
        QTest::mouseClick(related->searchButton(), Qt::LeftButton);
        QCOMPARE(ui->lastText(), std::string("Sorry, \"99999\" is not a valid item number."));

        // Pages: a range, then a bad last page that takes the focus.
        view()->command(cmd::SearchSubTabFirst + 4);
        PagesSearchPage* pages = view()->pagesPage();
        pages->firstBox()->setText(QStringLiteral("12"));
        pages->lastBox()->setText(QStringLiteral("15"));
        QTest::keyClick(pages->lastBox(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(shown()->description()),
                 QStringLiteral("Page: 12 through 15"));
        QCOMPARE(results()->grid()->rowCount(),
                 cliCount({QStringLiteral("--pages"), QStringLiteral("12"), QStringLiteral("15")}));
        view()->command(cmd::SearchSubTabFirst + 4);
        pages->lastBox()->setText(QStringLiteral("3"));
        QTest::mouseClick(pages->searchButton(), Qt::LeftButton);
        // The first box still holds 12, which becomes the lower bound in the message. The upper
        // bound depends on the catalog, so the comparison stops before it.
        QVERIFY(ui->lastText().starts_with("Please enter an integer between 12 and "));
        QVERIFY(pages->lastBox()->hasFocus() || !frame->isActiveWindow());
    }

    void recentSearchesShowEarlierResultsAndKeepFifty() {
        QComboBox* recent = results()->recentList();
        QVERIFY(!recent->isEnabled());
        QCOMPARE(recent->itemText(0), QStringLiteral("<- no searches done ->"));
        typeQuery(QStringLiteral("beaker"));
        typeQuery(QStringLiteral("flask"));
        const int beakers = cliCount({QStringLiteral("beaker")});
        QCOMPARE(recent->currentIndex(), 0);
        // The signal is emitted directly because QComboBox sends activated only for a choice made
        // by the user, not for setCurrentIndex. Row 1 is the beaker search, since flask is newer.
        recent->activated(1);
        QCOMPARE(results()->grid()->rowCount(), beakers);
        QCOMPARE(QString::fromStdString(searches().session().history().current()->description()),
                 QStringLiteral("( flask )")); // the current result stays
        // Past fifty the oldest goes.
        for (int i = 0; i < 49; ++i) {
            // The set is created for the catalog's full item count and holds the single item i. It
            // is moved into the history, so a new one is built on each pass.
            common::ItemSet one(itemdb::tableHeader().itemCount);
            one.insert(uint32_t(i));
            searches().session().recordSearchResult("( x )", std::move(one));
        }
        QCOMPARE(recent->count(), 50);
        QVERIFY(!recent->itemText(49).contains(QStringLiteral("beaker")));
        QVERIFY(recent->itemText(49).contains(QStringLiteral("flask")));
    }

    void refineNarrowsTheShownResult() {
        // No owl pellet is a beaker: the refinement says so and records
        // nothing.
        typeQuery(QStringLiteral("owl pellets"));
        QTest::mouseClick(results()->refineButton(), Qt::LeftButton);
        typeQuery(QStringLiteral("beaker"));
        // The number in the message counts what the new query finds in the whole catalog, before
        // it is narrowed, so it equals the command line's count for "beaker" alone.
        QCOMPARE(ui->lastText(), std::to_string(cliCount({QStringLiteral("beaker")})) +
                                     " items match your search, but none of them are in the "
                                     "prior search you are refining.");
        QCOMPARE(searches().session().history().size(), 1u);
        QCheckBox* refine = view()->searchHost()->findChild<RefineBar*>()->refineBox();
        QVERIFY(refine->isChecked()); // kept for another try
        // Turns refining off again. Otherwise the slide search below would be looked for among the
        // owl pellets.
        refine->click();

        typeQuery(QStringLiteral("slide"));
        // The count is copied now because shown() gives a different result once the refined search
        // has run.
        const uint32_t slides = shown()->count();
        QTest::mouseClick(results()->refineButton(), Qt::LeftButton);
        QCOMPARE(view()->currentTab(), int(COrderView::NewSearch));
        QVERIFY(refine->isChecked());
        typeQuery(QStringLiteral("prepared"));
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QCOMPARE(shown()->kind(), search::CSearchResult::Kind::Refinement);
        QVERIFY(shown()->count() < slides);
        QVERIFY(recentText(1).startsWith(QStringLiteral("== AND ( prepared ) [")));
        QVERIFY(!refine->isChecked()); // cleared after the refined search
    }

    void resultsReadAsATableUnderTheirHeadingsAndSortByKeys() {
        typeQuery(QStringLiteral("beaker"));
        ResultsGrid* grid = results()->grid();
        ColumnHeaderBar* header = results()->header();
        auto& list = searches().session().results();
        QVERIFY(list.rowCount() > 2);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 4);
        QAccessibleInterface* headings = QAccessible::queryAccessibleInterface(header);
        const auto row = list.row(0);
        // The cells are listed in column order: quantity, number, page, description. The
        // description is converted from Latin-1 and the others from UTF-8, so accented letters in
        // a description compare correctly.
        const QStringList cells{QString::fromStdString(row.quantity),
                                QString::fromStdString(row.number),
                                QString::fromStdString(row.page),
                                QString::fromLatin1(row.description.c_str())};
        for (int c = 0; c < 4; ++c) {
            QAccessibleInterface* cell = table->cellAt(0, c);
            QCOMPARE(table->columnDescription(c), header->label(c));
            QCOMPARE(cell->text(QAccessible::Name), cells[c]);
            // Each cell names its heading and its row's item number, and
            // sits under its heading.
            QCOMPARE(cell->tableCellInterface()->columnHeaderCells(),
                     QList<QAccessibleInterface*>{headings->child(c)});
            // Column 1 holds the item number, which is itself the heading of the row, so it is not
            // asked for a row heading.
            if (c != 1)
                QCOMPARE(cell->tableCellInterface()->rowHeaderCells().value(0)->text(
                             QAccessible::Name),
                         cells[1]);
            QCOMPARE(cell->rect().left(), headings->child(c)->rect().left());
            QCOMPARE(cell->rect().width(), headings->child(c)->rect().width());
        }
        // The headings by keys: Home, Right to "Item", Enter sorts up,
        // Enter again down.
        header->setFocus(Qt::TabFocusReason);
        // Focus may arrive only after further events have been handled, so this waits for it. Keys
        // sent earlier could miss the header.
        QTRY_VERIFY(header->hasFocus());
        QTest::keyClick(header, Qt::Key_Home);
        QTest::keyClick(header, Qt::Key_Right);
        QTest::keyClick(header, Qt::Key_Return);
        // Sort keys count columns from 1 and carry the direction in the sign. Home and Right lead
        // to column 1, so the key is 2 going up and -2 going down.
        QCOMPARE(list.sortKey(), 2);
        QVERIFY(list.itemAt(0) < list.itemAt(1));
        QTest::keyClick(header, Qt::Key_Space);
        QCOMPARE(list.sortKey(), -2);
        QVERIFY(list.itemAt(0) > list.itemAt(1));
        // After sorting, the accessible table must answer with the new first row and not with a
        // cell it gave out before.
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name),
                 QString::fromStdString(list.row(0).number));
    }

    void headerSortsAndRowClicksOrderWithTheQuantityShownAtOnce() {
        typeQuery(QStringLiteral("microscope slides"));
        ResultsGrid* grid = results()->grid();
        ColumnHeaderBar* header = results()->header();
        // A new result starts sorted by code 4, the description column going up. The first click
        // on the page column, index 2, gives 3 and the second reverses it to -3.
        QCOMPARE(header->sortCode(), 4);
        const QPoint page = header->columnRect(2).center();
        QTest::mouseClick(header, Qt::LeftButton, {}, page);
        QTest::mouseClick(header, Qt::LeftButton, {}, page);
        QCOMPARE(searches().session().results().sortKey(), -3);
        QTest::mouseClick(header, Qt::LeftButton, {}, header->columnRect(1).center());
        auto& list = searches().session().results();
        QVERIFY(list.itemAt(0) < list.itemAt(1)); // item-number order

        for (int row : {0, 1}) {
            // The click below opens a modal dialog and does not return until it closes. The timer
            // is therefore set beforehand; it fires inside the dialog's own event loop and fills
            // in and accepts the dialog from there.
            QTimer::singleShot(0, this, [] {
                auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->quantityField()->setText(QStringLiteral("2"));
                QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            });
            // Rows are 16 pixels high, so row 0 is clicked at y = 8 and row 1 at y = 24. An x of
            // 30 hits the order icon, as the usage counter checked below confirms.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(30, row * 16 + 8));
            QVERIFY(grid->rowText(row).contains(QStringLiteral("2 on order")));
        }
        QCOMPARE(order().lineCount(), uint16_t(3));
        QCOMPARE(order().usage().words[usage::word::ResultsOrderIcon], 2u);
        order().deleteLine(2);
        order().deleteLine(1);
        QVERIFY(!grid->rowText(0).contains(QStringLiteral("on order")));
    }

    void itemDialogLeadsToTheRelatedAndPagesSubTabsPrefilled() {
        typeQuery(QStringLiteral("microscope slides"));
        const itemdb::ItemIndex item = searches().session().results().itemAt(0);
        const QString number =
            QString::fromStdString(itemdb::formatItemNumber(itemdb::itemNumberAt(item)));
        for (const char* button :
             {"Search for &Related Items", "Search for Other Items on &Page:"}) {
            QTimer::singleShot(0, this, [button] {
                auto* dialog = qobject_cast<ItemDialogView*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->quantityField()->setText(QStringLiteral("7")); // left behind, as told
                // The button is found by its text with the ampersand, since text() keeps the mark
                // for the shortcut key.
                for (auto* b : dialog->findChildren<QPushButton*>())
                    if (b->text() == QString::fromLatin1(button))
                        QTest::mouseClick(b, Qt::LeftButton);
                // If the button did not close the dialog, it is rejected here. Otherwise the key
                // press that opened it would never return and the run would hang.
                if (dialog->isVisible()) {
                    dialog->reject();
                    QFAIL(button);
                }
            });
            // From the keyboard: the search left it on the grid's first row.
            view()->showTab(COrderView::SearchResults);
            results()->grid()->setFocusRow(0);
            QTest::keyClick(results()->grid(), Qt::Key_Return);
            QCOMPARE(view()->currentTab(), int(COrderView::NewSearch));
        }
        QCOMPARE(order().lineCount(), uint16_t(1)); // the dialog's edits are not applied
        // The last of the two buttons leads to sub-tab 4, Pages, with the item's page as the first
        // page and the last page left blank. The related-items sub-tab must still hold what the
        // first button filled in.
        QCOMPARE(view()->searchHost()->current(), 4);
        QVERIFY(!view()->pagesPage()->firstBox()->text().isEmpty());
        QVERIFY(view()->pagesPage()->lastBox()->text().isEmpty());
        view()->command(cmd::SearchSubTabFirst + 3);
        QCOMPARE(view()->relatedPage()->itemBox()->text(), number);
        QVERIFY(view()->relatedPage()->kindButton(1)->isChecked());
    }

    void theCatalogIconAndBShowTheItemsEntry() {
        typeQuery(QStringLiteral("microscope slides"));
        ResultsGrid* grid = results()->grid();
        auto& list = searches().session().results();
        int withEntry = 0;
        // Finds the first row with an even item index, which the hook from init says has an entry.
        while (list.itemAt(size_t(withEntry)) % 2 != 0)
            ++withEntry;
        // The height is measured from the top of the visible area, so the row must be in view
        // without scrolling. An x of 150 hits the catalog icon.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(150, withEntry * 16 + 8));
        QCOMPARE(view()->currentTab(), int(COrderView::Browse));
        view()->showTab(COrderView::SearchResults);
        grid->setFocusRow(withEntry);
        QTest::keyClick(grid, Qt::Key_B);
        // The click and the B key must each report the same item once, and both count as a use of
        // the catalog icon.
        QCOMPARE(shownEntries, (std::vector<itemdb::ItemIndex>{list.itemAt(size_t(withEntry)),
                                                               list.itemAt(size_t(withEntry))}));
        QCOMPARE(order().usage().words[usage::word::ResultsCatalogIcon], 2u);
        // A row without an entry leads nowhere.
        int without = 0;
        while (list.itemAt(size_t(without)) % 2 == 0)
            ++without;
        view()->showTab(COrderView::SearchResults);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(150, without * 16 + 8));
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QCOMPARE(shownEntries.size(), size_t(2));
    }

    void orderedWithFromACatalogEntryShowsItsResultAtOnce() {
        // findItem takes the number without its dash, so 4070000 stands for 40700-00. It returns
        // the item's index, which is what the search is given.
        const itemdb::ItemIndex slides = *itemdb::findItem(4070000);
        view()->orderedWithSearch(slides);
        QCOMPARE(view()->currentTab(), int(COrderView::SearchResults));
        QCOMPARE(results()->grid()->rowCount(),
                 cliCount({QStringLiteral("--related"), QStringLiteral("40700-00"),
                           QStringLiteral("--kind"), QStringLiteral("ordered")}));
        QVERIFY(results()->grid()->hasFocus() || !frame->isActiveWindow());
    }

    void bookmarkSetFromAResultKeepsTheFirstHundredFifty() {
        view()->showTab(COrderView::SearchResults);
        QTest::mouseClick(results()->bookmarkButton(), Qt::LeftButton);
        QCOMPARE(ui->lastText(), std::string("Sorry, you must perform a search before you can "
                                             "create a bookmark set from search results."));
        typeQuery(QStringLiteral("microscope slides"));
        entries = {};
        // 151 entries are one more than a set may take, which is what brings up the question.
        for (int32_t i = 0; i < 151; ++i)
            entries.positions.push_back(1000 + i);
        // The answer is queued before the click because the question is raised, and answered,
        // while the click is being handled.
        ui->answerNext(false); // No: nothing is made
        QTest::mouseClick(results()->bookmarkButton(), Qt::LeftButton);
        // The collection already holds one set before the test makes any, so declining leaves 1
        // and accepting gives 2.
        QCOMPARE(sets->setCount(), size_t(1));
        ui->answerNext(true);
        QTest::mouseClick(results()->bookmarkButton(), Qt::LeftButton);
        QVERIFY(ui->lastText().starts_with("This search would result in more than 150 bookmarks."));
        QCOMPARE(sets->setCount(), size_t(2));
        QCOMPARE(sets->setAt(1)->nameText(), std::string("( microscope slides )"));
        QCOMPARE(sets->setAt(1)->count(), size_t(150));
        QVERIFY(doc->isModified());
        entries.positions.resize(150); // exactly 150 asks nothing
        // The number of boxes so far is kept, so that an unchanged number proves the third set was
        // made without a question.
        const size_t asked = ui->shown.size();
        QTest::mouseClick(results()->bookmarkButton(), Qt::LeftButton);
        QCOMPARE(ui->shown.size(), asked);
        QCOMPARE(sets->setCount(), size_t(3));
        entries = {};
        QTest::mouseClick(results()->bookmarkButton(), Qt::LeftButton);
        QVERIFY(ui->lastText().starts_with("Sorry, there are no items in this search result"));
    }

    void printOtherSearchResultsPrintsTheShownResult() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
        int dialogs = 0;
        // Stands in for the print dialog. It sends the output to a PDF file in the temporary
        // folder, and returning true lets the printing go on.
        frame->searchPrinting().confirm = [&](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QAction* menu = frame->action(cmd::PrintSearchResults);
        view()->showTab(COrderView::SearchResults);
        frame->command(cmd::PrintSearchResults);
        QCOMPARE(
            ui->lastText(),
            std::string("Sorry, you must perform a search before you can print search results"));
        // The refusal has to come before the dialog, so that the user is not asked for a printer
        // when there is nothing to print.
        QCOMPARE(dialogs, 0);
        typeQuery(QStringLiteral("microscope slides"));
        QTest::mouseClick(results()->printButton(), Qt::LeftButton);
        QCOMPARE(dialogs, 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        // Both attempts are counted: the refused one from the menu command and the one from the
        // page's button.
        QCOMPARE(order().usage().words[usage::word::PrintSearchResults], 2u);
        // The menu entry belongs to the Search Results page.
        view()->showTab(COrderView::NewSearch);
        auto* printOther = qobject_cast<QMenu*>(menu->parent());
        QVERIFY(printOther);
        // The entries are enabled or disabled when the menu is about to show. Emitting the signal
        // brings them up to date without opening the menu.
        emit printOther->aboutToShow();
        QVERIFY(!menu->isEnabled());
        view()->showTab(COrderView::SearchResults);
        emit printOther->aboutToShow();
        QVERIFY(menu->isEnabled());
    }

    void searchResultsPreviewFollowsThePrintCommand() {
        QAction* print = frame->action(cmd::PrintSearchResults);
        QAction* preview = frame->action(cmd::PreviewSearchResults);
        auto* printOther = qobject_cast<QMenu*>(print->parent());
        QVERIFY(printOther);
        for (COrderView::Tab tab : {COrderView::NewSearch, COrderView::SearchResults}) {
            view()->showTab(tab);
            emit printOther->aboutToShow();
            QCOMPARE(preview->isEnabled(), print->isEnabled());
            QCOMPARE(preview->isEnabled(), tab == COrderView::SearchResults);
        }
        // A reference into the order's counters, so later comparisons read the live value, while
        // before keeps a copy of the starting one.
        auto& counted = order().usage().words[usage::word::PrintSearchResults];
        const auto before = counted;
        PreviewSeen seen;
        // The watcher is set up before the command, so that a preview is caught as soon as it
        // opens.
        seeNextPreview(this, seen);
        frame->command(cmd::PreviewSearchResults);
        // Lets events that are already queued run, so a preview that opened by mistake would be
        // noticed before the count is compared with 0.
        QTest::qWait(0);
        QCOMPARE(seen.opened, 0);
        QCOMPARE(
            ui->lastText(),
            std::string("Sorry, you must perform a search before you can print search results"));
        QCOMPARE(counted, before + 1); // counted even when refused, as printing is
        typeQuery(QStringLiteral("microscope slides"));
        seeNextPreview(this, seen);
        frame->command(cmd::PreviewSearchResults);
        QCOMPARE(seen.opened, 1);
        QVERIFY(seen.pages > 0);
        // Pages 1 and 2 side by side, as the order form's preview shows them.
        QCOMPARE(seen.mode, QPrintPreviewWidget::AllPagesView);
        QCOMPARE(counted, before + 2);
    }
};

// Supplies main with a QApplication and runs the private slots. The class with Q_OBJECT is defined
// in this source file and not in a header, so moc's output has to be included after it.
QTEST_MAIN(SearchPagesTest)
#include "SearchPagesTest.moc"
