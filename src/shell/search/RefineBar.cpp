/*
 * Shows the session's refine choice and sends the user's changes back to it. Each handler updates
 * the session first and then calls refresh, which redraws both controls from the session, so the
 * widgets hold no state of their own. History changes and a newly shown search lead to the same
 * refresh.
 */
#include "shell/search/RefineBar.h"

#include "shell/search/HistoryCombo.h"
#include "shell/search/SearchController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kv::shell {

RefineBar::RefineBar(SearchController& searches, QWidget* parent)
    : QWidget(parent), m_searches(searches) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 2);
    column->setSpacing(3);
    column->addWidget(new QLabel(
        QStringLiteral(
            "Select the base of your search (start a new search or refine a previous one):"),
        this));
    auto* row = new QHBoxLayout;
    m_refine = new QCheckBox(QStringLiteral("Refine the results of:"), this);
    m_list = new QComboBox(this);
    m_list->setAccessibleName(QStringLiteral("Search to refine"));
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_list->setMinimumContentsLength(20);
    row->addWidget(m_refine);
    row->addWidget(m_list, 1);
    column->addLayout(row);

    connect(m_refine, &QCheckBox::toggled, this, [this](bool on) {
        m_searches.session().setRefineTicked(on);
        refresh();
    });
    // activated fires only for a choice by the user, so refilling the list does not come back
    // here.
    connect(m_list, &QComboBox::activated, this, [this](int index) {
        m_searches.session().chooseRefineEntry(index);
        refresh();
    });
    connect(&m_searches, &SearchController::historyChanged, this, &RefineBar::refresh);
    connect(&m_searches, &SearchController::newSearchShown, this, &RefineBar::refresh);
    refresh();
}

void RefineBar::refresh() {
    const auto& session = m_searches.session();
    fillHistoryCombo(*m_list, session.refineList());
    // setChecked emits toggled when the tick changes; unblocked, it would write to the session
    // again and re-enter refresh.
    const QSignalBlocker quiet(m_refine);
    m_refine->setEnabled(session.refineList().enabled);
    m_refine->setChecked(session.refineTicked());
}

} // namespace kv::shell
