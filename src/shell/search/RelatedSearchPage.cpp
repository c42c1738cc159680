/*
 * Edits the related-items model through radio buttons, an item box and a list of prior searches.
 * User actions on the source controls go to the model first and then to refresh, which shows what
 * the model made of them; for instance, it decides which source is now selected. The kind buttons
 * write straight to the model without a refresh. Changes to the search history also refresh the
 * page.
 */
#include "shell/search/RelatedSearchPage.h"

#include "platform/qt/TextCodec.h"
#include "shell/search/HistoryCombo.h"
#include "shell/search/SearchController.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;
using search::RelatedPage;

RelatedSearchPage::RelatedSearchPage(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    // The lambdas below keep a reference to this model, not a copy, so it must live as long as the
    // page's connections.
    RelatedPage& model = searches.related();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    auto* group = new QGroupBox(QStringLiteral("Related Items"), this);
    auto* rows = new QVBoxLayout(group);

    auto* source = new QGroupBox(QStringLiteral("Search for items related to:"), group);
    auto* sourceRows = new QGridLayout(source);
    m_itemButton = new QRadioButton(QStringLiteral("I&tem:"), source);
    m_item = new QLineEdit(source);
    m_item->setMaxLength(10);
    m_item->setMaximumWidth(140);
    m_item->setAccessibleName(QStringLiteral("Item number"));
    m_priorButton =
        new QRadioButton(QStringLiteral("An&y Item found by the prior search:"), source);
    m_prior = new QComboBox(source);
    m_prior->setAccessibleName(QStringLiteral("Prior search"));
    m_prior->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_prior->setMinimumContentsLength(16);
    sourceRows->addWidget(m_itemButton, 0, 0);
    sourceRows->addWidget(m_item, 0, 1, Qt::AlignLeft);
    sourceRows->addWidget(m_priorButton, 1, 0);
    sourceRows->addWidget(m_prior, 1, 1);
    sourceRows->setColumnStretch(1, 1);
    rows->addWidget(source);

    auto* kinds = new QGroupBox(QStringLiteral("Search for items that are:"), group);
    auto* kindRows = new QVBoxLayout(kinds);
    const char* labels[] = {"In the same index categories", "Often ordered together",
                            "Either of the above"};
    for (int k = 0; k < 3; ++k) {
        m_kinds[k] = new QRadioButton(QString::fromLatin1(labels[k]), kinds);
        kindRows->addWidget(m_kinds[k]);
        // The button's position is its RelatedKind value, so the labels must stay in the enum's
        // order: k = 1 is "Often ordered together". The button being switched off also emits
        // toggled, and the test on `on` ignores it.
        connect(m_kinds[k], &QRadioButton::toggled, this, [&model, k](bool on) {
            if (on)
                model.kind = static_cast<search::RelatedKind>(k);
        });
    }
    rows->addWidget(kinds);
    auto* buttonRow = new QHBoxLayout;
    m_search = new QPushButton(QStringLiteral("Search"), group);
    buttonRow->addWidget(m_search);
    buttonRow->addStretch(1);
    rows->addLayout(buttonRow);
    rows->addStretch(1);
    page->addWidget(group, 1);

    // clicked, unlike toggled, is not emitted by setChecked, so refresh can set these buttons
    // without calling setSource.
    connect(m_itemButton, &QRadioButton::clicked, this, [this, &model] {
        model.setSource(RelatedPage::Source::TypedItem);
        refresh();
    });
    connect(m_priorButton, &QRadioButton::clicked, this, [this, &model] {
        model.setSource(RelatedPage::Source::PriorSearch);
        refresh();
    });
    // textEdited reports only the user's edits; the setText in refresh does not come back here.
    connect(m_item, &QLineEdit::textEdited, this, [this, &model](const QString& text) {
        model.setItemText(fromQString(text));
        refresh();
    });
    connect(m_prior, &QComboBox::activated, this, [this, &model](int index) {
        model.choosePriorSearch(index);
        refresh();
    });
    connect(m_search, &QPushButton::clicked, this, [this, &model] {
        model.search();
        refresh();
    });
    // Enter goes through the button, so it takes the same path as a click, refresh included.
    connect(m_item, &QLineEdit::returnPressed, m_search, &QPushButton::click);
    connect(&m_searches, &SearchController::historyChanged, this, &RelatedSearchPage::refresh);
    refresh();
}

void RelatedSearchPage::refresh() {
    const RelatedPage& model = m_searches.related();
    fillHistoryCombo(*m_prior, m_searches.session().relatedList());
    m_priorButton->setEnabled(model.priorSearchEnabled());
    {
        const QSignalBlocker a(m_itemButton), b(m_priorButton);
        // The two buttons exclude each other because they share a parent. Qt ignores unchecking
        // the one that is on, so a change from item to prior takes effect at the second call,
        // which also clears the first button.
        m_itemButton->setChecked(model.source() == RelatedPage::Source::TypedItem);
        m_priorButton->setChecked(model.source() == RelatedPage::Source::PriorSearch);
    }
    // This may emit toggled, but the handler then only stores the kind the model already has.
    m_kinds[static_cast<int>(model.kind)]->setChecked(true);
    // setText moves the cursor to the end, so an equal text is left alone; otherwise typing in the
    // middle of a number would lose its place.
    if (m_item->text() != toQString(model.itemText()))
        m_item->setText(toQString(model.itemText()));
}

// The model is filled first, then refresh copies its state to the widgets. With the focus on
// Search, Space starts the search.
void RelatedSearchPage::prefillRelated(itemdb::ItemIndex item) {
    m_searches.related().prefillRelated(item);
    refresh();
    m_search->setFocus(Qt::OtherFocusReason);
}

} // namespace kv::shell
