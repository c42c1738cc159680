/*
 * Builds the results tab from top to bottom and connects it to the search session. User actions go
 * to the session, and the controller's two signals bring changes back to the recent list and the
 * grid. The page keeps no search state, only a reference to the controller, which must outlive it.
 * The grid makes the header bar, so it has to exist before the header can be placed and connected.
 */
#include "shell/search/SearchResultsPage.h"

#include "shell/ClickLegend.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/Pictures.h"
#include "shell/search/HistoryCombo.h"
#include "shell/search/ResultsGrid.h"
#include "shell/search/SearchController.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::shell {

namespace {

// A small printer in the grid glyphs' manner.
QIcon printerIcon(const QPalette& palette) {
    QPixmap pix(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette.color(QPalette::WindowText));
    p.setBrush(palette.color(QPalette::Base));
    // The half coordinates put the one-pixel pen on whole pixels, which keeps the lines sharp
    // under antialiasing.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(palette.color(QPalette::Mid));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(palette.color(QPalette::Base));
    // Drawn last, as this sheet starts at y 10.5 and has to cover part of the body, which reaches
    // down to 12.5.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    return QIcon(pix);
}

QToolButton* smallButton(const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setStatusTip(tip);
    // The button shows no text, so the tip is also its name for screen readers.
    b->setAccessibleName(tip);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

SearchResultsPage::SearchResultsPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 8, 10, 6);
    page->setSpacing(6);

    auto* recentGroup = new QGroupBox(QStringLiteral("Recent Searches"), this);
    auto* recentRows = new QVBoxLayout(recentGroup);
    auto* caption = new QLabel(
        QStringLiteral("You can return to the result of a recent search by selecting it here:"),
        recentGroup);
    caption->setWordWrap(true);
    m_recent = new QComboBox(recentGroup);
    m_recent->setAccessibleName(QStringLiteral("Recent Searches"));
    // The width follows the 20 characters set below and not the longest entry, so a long search
    // text can't widen the window.
    m_recent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_recent->setMinimumContentsLength(20);
    caption->setBuddy(m_recent);
    recentRows->addWidget(caption);
    recentRows->addWidget(m_recent);
    page->addWidget(recentGroup);

    const QImage glyphs = pictures::glyphStrip(devicePixelRatioF());
    auto* legends = new QHBoxLayout;
    legends->setSpacing(24);
    // The numbers 6 and 8 match kCartGlyph and kCatalogGlyph in ResultsGrid.cpp, which are local
    // to that file; change them together.
    legends->addWidget(clickLegend(glyphs, 6, QStringLiteral("to order items."), this));
    legends->addWidget(
        clickLegend(glyphs, 8, QStringLiteral("for more information about an item."), this));
    legends->addStretch(1);
    page->addLayout(legends);

    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    m_bookmark =
        smallButton(QIcon(glyphPixmap(glyphs, 9)),
                    QStringLiteral("Create a bookmark set from the search results."), this);
    m_refine = smallButton(QIcon(glyphPixmap(glyphs, 11)),
                           QStringLiteral("Start a new search within these search results."), this);
    m_print =
        smallButton(printerIcon(palette()), QStringLiteral("Print these search results."), this);
    buttons->addWidget(m_bookmark);
    buttons->addWidget(m_refine);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    body->addLayout(buttons);

    m_grid = new ResultsGrid(searches.session().results(), this);
    m_header = m_grid->header();
    // The grid's constructor makes the header after the grid itself, so by creation order Tab
    // would reach the grid first.
    QWidget::setTabOrder(m_header, m_grid);
    // The header starts out with the sorting the list already has, so the two agree before the
    // first click.
    m_header->setSortCode(searches.session().results().sortKey());
    auto* gridBox = new QVBoxLayout;
    gridBox->setSpacing(0);
    gridBox->addWidget(m_header);
    gridBox->addWidget(m_grid, 1);
    body->addLayout(gridBox, 1);
    page->addLayout(body, 1);

    // activated comes only from a choice by the user, so refilling the box does not run a search
    // entry again.
    connect(m_recent, &QComboBox::activated, this,
            [this](int index) { m_searches.session().chooseRecentEntry(index); });
    connect(m_bookmark, &QToolButton::clicked, this,
            [this] { m_searches.session().bookmarkShownResult(); });
    connect(m_refine, &QToolButton::clicked, this,
            [this] { m_searches.session().refineShownResult(); });
    connect(m_print, &QToolButton::clicked, this,
            [this] { m_searches.session().printShownResult(); });
    // The signal's own number is not used: the header's full sort code goes to the list, and then
    // the grid reloads from the sorted list.
    connect(m_header, &ColumnHeaderBar::sortRequested, this, [this](int) {
        m_searches.session().results().setSortKey(m_header->sortCode());
        m_grid->reload();
    });
    connect(&m_searches, &SearchController::historyChanged, this, &SearchResultsPage::refillRecent);
    connect(&m_searches, &SearchController::shownResultChanged, m_grid, &ResultsGrid::reload);
    // The session may already hold searches from before the connection above, so the box is filled
    // once by hand.
    refillRecent();
}

void SearchResultsPage::refillRecent() {
    fillHistoryCombo(*m_recent, m_searches.session().recentList());
}

void SearchResultsPage::attach(orders::Order* order) {
    m_grid->attach(order);
}

} // namespace kv::shell
