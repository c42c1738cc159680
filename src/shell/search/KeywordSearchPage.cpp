/*
 * Lets the user build a keyword query by typing, by clicking words or by pressing operator
 * buttons, and runs it. Between actions the query box holds the true text; insertWith and
 * runSearch copy it into the KeywordPage model just before they use it. Edits made by the model
 * are spliced back into the box, and problems it reports come back through showProblem, which
 * marks the faulty word or offers close ones. The box counts characters while the model counts
 * bytes, so positions are converted on the way.
 */
#include "shell/search/KeywordSearchPage.h"

#include "platform/Ui.h"
#include "platform/qt/TextCodec.h"
#include "shell/GridList.h"
#include "shell/search/QueryBox.h"
#include "shell/search/QueryText.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchPageParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;
using search::KeywordPage;

KeywordSearchPage::KeywordSearchPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches), m_model(searches.keyword()) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    page->setSpacing(6);

    auto* queryGroup = new QGroupBox(
        QStringLiteral("Search for: (either type in your query, or select words and operations "
                       "below)"),
        this);
    auto* queryRow = new QHBoxLayout(queryGroup);
    m_query = new QueryBox(queryGroup);
    m_query->setAccessibleName(QStringLiteral("Search for"));
    m_query->setAccessibleDescription(
        QStringLiteral("Type a query; Enter runs it, Up and Down recall earlier queries"));
    m_search = new QPushButton(QStringLiteral("Search"), queryGroup);
    queryRow->addWidget(m_query, 1);
    queryRow->addWidget(m_search);
    page->addWidget(queryGroup);

    m_middle = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* middle = m_middle;
    auto* bankGroup =
        new QGroupBox(QStringLiteral("Word bank (click words to add them to your query)"), this);
    auto* bank = new QVBoxLayout(bankGroup);
    m_find = findRow(QStringLiteral("Find in the word bank"), *bank, bankGroup);
    m_words = new GridList(GridList::Selection::None, 16, bankGroup);
    m_words->setAccessibleName(QStringLiteral("Word bank"));
    m_words->setAccessibleDescription(QStringLiteral("Space or Enter adds the word to your query"));
    // A click adds a word and leaves the caret in the query box.
    m_words->setFocusPolicy(Qt::TabFocus);
    m_words->setMinimumHeight(16 * 5);
    auto& list = m_model.wordList();
    m_words->setRowCount(static_cast<int>(list.rowCount()));
    m_words->drawRow = [&list](GridRowPainter& row, int r, bool) {
        row.textAt(5, toQString(list.rowWord(static_cast<size_t>(r))));
    };
    m_words->rowText = [&list](int r) { return toQString(list.rowWord(static_cast<size_t>(r))); };
    m_words->rowHover = [&list](int r, int) {
        return QStringLiteral("Add \"%1\" to your query")
            .arg(toQString(list.rowWord(static_cast<size_t>(r))));
    };
    m_words->clickRow = [this](int r, int) {
        insertWith([this, r] { m_model.clickWordRow(static_cast<size_t>(r)); });
    };
    bank->addWidget(m_words, 1);
    middle->addWidget(bankGroup, 3);

    auto* tools = new QGroupBox(QStringLiteral("Advanced Search Tools"), this);
    auto* grid = new QGridLayout(tools);
    grid->addWidget(
        new QLabel(QStringLiteral("Click to add advanced options to your query:"), tools), 0, 0, 1,
        3);
    // The position in this table does three jobs: it is cast to KeywordPage::Button, it indexes
    // m_operators, and the layout below picks buttons by it. A new or moved entry therefore needs
    // the enum, the loop's 8 and the addRow numbers to change with it.
    struct Op {
        const char* label;
        const char* name;
    };
    const Op ops[] = {{"And", "And"},          {"Or", "Or"},         {"Not", "Not"},
                      {"( ", "Open group"},    {")", "Close group"}, {"*", "Any letters"},
                      {"?", "Any one letter"}, {"\"", "Quote"}};
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(ops[i].label), tools);
        b->setAccessibleName(QString::fromLatin1(ops[i].name));
        // In a dialog, an auto-default button could be pressed by Enter, which in the query box is
        // meant to run the search.
        b->setAutoDefault(false);
        b->setMinimumWidth(36);
        m_operators.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            insertWith([this, i] { m_model.pressButton(static_cast<KeywordPage::Button>(i)); });
        });
    }
    auto* logic = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        logic->addWidget(m_operators[size_t(i)]);
    logic->addStretch(1);
    grid->addLayout(logic, 1, 0, 1, 3);
    // Puts count buttons, starting at first, in one grid row with their label and an optional
    // example. addRow(3, 5, 2, ...) places buttons 5 and 6, the two wildcards, in row 3.
    auto addRow = [&](int row, int first, int count, const char* label, const char* example) {
        auto* buttons = new QHBoxLayout;
        for (int i = first; i < first + count; ++i)
            buttons->addWidget(m_operators[size_t(i)]);
        grid->addLayout(buttons, row, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(label), tools), row, 1);
        if (example)
            grid->addWidget(new QLabel(QString::fromLatin1(example), tools), row, 2);
    };
    addRow(2, 3, 2, "Grouping", nullptr);
    addRow(3, 5, 2, "Wildcard search", "eg: microsc*");
    addRow(4, 7, 1, "Exact wording", "eg: \"battery holder\"");
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);
    middle->addWidget(tools, 2);
    page->addLayout(middle, 1);

    auto* options = new QGroupBox(
        QStringLiteral("Too many matches? Try refining your search, or checking these options"),
        this);
    auto* optionRows = new QVBoxLayout(options);
    m_descriptionsOnly = wrappingCheckBox(
        QStringLiteral(
            "Only look in short item descriptions, not index entries, for words to match."),
        *optionRows, options);
    m_noSimilar = wrappingCheckBox(QStringLiteral("Do not automatically include plurals and words "
                                                  "with similar meanings in the search. "),
                                   *optionRows, options);
    page->addWidget(options);

    connect(m_search, &QPushButton::clicked, this, &KeywordSearchPage::runSearch);
    connect(m_query, &QLineEdit::returnPressed, this, &KeywordSearchPage::runSearch);
    followFindBox(m_find, m_words, [&list](const QString& text) {
        return static_cast<int>(list.find(platform::qt::fromQString(text)));
    });
    // The options reach the model at each toggle, so runSearch does not have to read the boxes.
    connect(m_descriptionsOnly, &QCheckBox::toggled, this,
            [this](bool on) { m_model.descriptionsOnly = on; });
    connect(m_noSimilar, &QCheckBox::toggled, this,
            [this](bool on) { m_model.noSimilarWords = on; });
    m_model.showError = [this](const KeywordPage::QueryProblem& p) { showProblem(p); };
    chooseCloseWord = [this](const KeywordPage::QueryProblem& p) { return defaultChooser(p); };
}

// A width of 759 stacks the two groups and 760 puts them side by side.
void KeywordSearchPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // On a narrow window the word bank and the tools stand one above the other.
    m_middle->setDirection(width() < 760 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Runs a model edit at the caret or over the selection, and copies just the changed part back to
// the box. The edit may replace nothing but the selected bytes, since the text on either side is
// taken from the box and not from the model.
void KeywordSearchPage::insertWith(const std::function<void()>& edit) {
    const QString box = m_query->text();
    const int start =
        m_query->hasSelectedText() ? m_query->selectionStart() : m_query->cursorPosition();
    const int length = m_query->hasSelectedText() ? int(m_query->selectedText().size()) : 0;
    m_model.query() = toQueryEdit(box, start, length);
    // These are read before edit() changes them. Take "red brick" with "brick" selected: before is
    // 9, firstByte 4 and replaced 5. If the edit leaves "red tile", inserted is 8 + 5 - 9 = 4, and
    // the four bytes from 4 on, "tile", go into the box.
    const size_t before = m_model.query().text.size();
    const size_t firstByte = m_model.query().selectionStart;
    const size_t replaced = m_model.query().selectionEnd - firstByte;
    edit();
    const auto& q = m_model.query();
    // Only the selection changed: splice the new bytes in so everything else
    // keeps the characters as typed.
    const size_t inserted = q.text.size() + replaced - before;
    const QString middle = toQString(std::string_view(q.text).substr(firstByte, inserted));
    m_query->setText(box.left(start) + middle + box.mid(start + length));
    // The caret's distance from the start of the insertion is a byte count used as a character
    // count, which relies on the inserted text taking one byte per character.
    m_query->setCursorPosition(start + static_cast<int>(q.selectionStart - firstByte));
    // With this focus reason the line edit keeps its caret; a Tab or shortcut reason would select
    // the whole text.
    m_query->setFocus(Qt::OtherFocusReason);
}

// The text is handed to remember() before the search, so this happens for queries the model
// rejects as well. The model's selection is collapsed to the end, which drops any range left by an
// earlier insertWith.
void KeywordSearchPage::runSearch() {
    const QString box = m_query->text();
    m_query->remember(box);
    const QueryBytes bytes = toQueryBytes(box);
    m_model.query().text = bytes.text;
    m_model.query().selectionStart = m_model.query().selectionEnd = bytes.text.size();
    m_model.search();
}

// Turns the error's byte range into characters through bytes.at, which needs an entry for the end
// of the text too. For "red xyz" with position 4 and length 3, at one byte per character, from is
// 4 and to is 7. A negative position counts as 0, one past the end gives an empty range with the
// caret at the end, and a length of 0 still marks one byte.
void KeywordSearchPage::showProblem(const KeywordPage::QueryProblem& problem) {
    // The query box marks where the error was found.
    const QueryBytes bytes = toQueryBytes(m_query->text());
    const size_t at =
        std::min(static_cast<size_t>(std::max(0, problem.error.position)), bytes.text.size());
    const int from = bytes.at[at];
    const int to =
        bytes.at[std::min(at + std::max<size_t>(problem.wordLength, 1), bytes.text.size())];
    if (problem.closeWords.empty()) {
        platform::ui().message(problem.boxText, platform::Icon::Exclamation);
    } else {
        // An empty callback, -1 or an index out of range all mean that no word was chosen, and the
        // faulty part is then selected instead. A chosen word replaces it without starting a new
        // search. The box must not change while the chooser is open, because from and to were
        // worked out earlier.
        const int chosen = chooseCloseWord ? chooseCloseWord(problem) : -1;
        if (chosen >= 0 && static_cast<size_t>(chosen) < problem.closeWords.size()) {
            const QString word = toQString(problem.closeWords[size_t(chosen)]);
            const QString box = m_query->text();
            m_query->setText(box.left(from) + word + box.mid(to));
            m_query->setFocus(Qt::OtherFocusReason);
            m_query->setCursorPosition(from + static_cast<int>(word.size()));
            return;
        }
    }
    m_query->setFocus(Qt::OtherFocusReason);
    if (to > from)
        m_query->setSelection(from, to - from);
    else
        m_query->setCursorPosition(from);
}

// Offers one button per close word and returns its index in closeWords, or -1 for OK or a closed
// box. OK is the default, so a plain Enter leaves the query alone. The clicked button is compared
// by pointer because the word buttons share one role, which could not tell them apart.
int KeywordSearchPage::defaultChooser(const KeywordPage::QueryProblem& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Calvex Kestrava"),
                    toQString(problem.boxText), QMessageBox::NoButton, window());
    // The message may quote what the user typed, so it must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> words;
    for (const auto& w : problem.closeWords)
        words.push_back(box.addButton(toQString(w), QMessageBox::AcceptRole));
    box.setDefaultButton(box.addButton(QMessageBox::Ok));
    box.exec();
    for (size_t i = 0; i < words.size(); ++i)
        if (box.clickedButton() == words[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace kv::shell
