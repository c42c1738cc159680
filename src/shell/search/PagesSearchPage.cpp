/*
 * Carries two page-number texts between a pair of line edits and the controller's pages model,
 * which does the searching. Typing leaves the model alone: runSearch copies both boxes into it
 * when the button or Enter asks for a search, and prefillPages copies the other way. The model
 * also decides which box, if any, gets the focus after a search.
 */
#include "shell/search/PagesSearchPage.h"

#include "platform/qt/TextCodec.h"
#include "shell/search/SearchController.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

PagesSearchPage::PagesSearchPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    auto* group = new QGroupBox(QStringLiteral("Page Numbers"), this);
    auto* grid = new QGridLayout(group);
    auto* firstLabel = new QLabel(QStringLiteral("Fir&st page:"), group);
    auto* lastLabel = new QLabel(QStringLiteral("&Last page:"), group);
    m_first = new QLineEdit(group);
    m_last = new QLineEdit(group);
    for (QLineEdit* box : {m_first, m_last}) {
        box->setMaxLength(10);
        box->setMaximumWidth(90);
    }
    // The buddies make the labels' mnemonics work: "s" leads to the first box and "L" to the last.
    firstLabel->setBuddy(m_first);
    lastLabel->setBuddy(m_last);
    // Created after both boxes, so Tab goes first, last, Search, although the grid sets the button
    // beside the first box.
    m_search = new QPushButton(QStringLiteral("Search"), group);
    grid->addWidget(firstLabel, 0, 0);
    grid->addWidget(m_first, 0, 1);
    grid->addWidget(m_search, 0, 3);
    grid->addWidget(lastLabel, 1, 0);
    grid->addWidget(m_last, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("(leave blank to search for a single page)"), group),
                    1, 2);
    // The empty column 4 takes the spare width, which keeps the boxes and the button together at
    // the left.
    grid->setColumnStretch(4, 1);
    page->addWidget(group);

    auto* note = new QGroupBox(QStringLiteral("Note:"), this);
    auto* noteRow = new QVBoxLayout(note);
    auto* noteText = new QLabel(
        QStringLiteral("All page numbers are as found in the 2001 Calvex full-line catalog."),
        note);
    noteText->setWordWrap(true);
    noteRow->addWidget(noteText);
    page->addWidget(note);
    page->addStretch(1);

    connect(m_search, &QPushButton::clicked, this, &PagesSearchPage::runSearch);
    connect(m_first, &QLineEdit::returnPressed, this, &PagesSearchPage::runSearch);
    connect(m_last, &QLineEdit::returnPressed, this, &PagesSearchPage::runSearch);
}

void PagesSearchPage::runSearch() {
    search::PagesPage& model = m_searches.pages();
    // Both texts must go in before search(), since the model holds older values until now.
    model.firstPage = fromQString(m_first->text());
    model.lastPage = fromQString(m_last->text());
    model.search();
    // With no box named the focus stays put. Otherwise the text is selected too, so the next
    // keystroke replaces it.
    if (auto focus = model.focus()) {
        QLineEdit* box = *focus == search::PagesPage::Box::First ? m_first : m_last;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void PagesSearchPage::prefillPages(uint32_t pageNumber) {
    search::PagesPage& model = m_searches.pages();
    model.prefillPages(pageNumber);
    m_first->setText(toQString(model.firstPage));
    m_last->setText(toQString(model.lastPage));
    m_search->setFocus(Qt::OtherFocusReason);
}

} // namespace kv::shell
