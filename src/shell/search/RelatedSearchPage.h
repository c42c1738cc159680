#pragma once

#include "itemdb/ItemNumbers.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kv::shell {

class SearchController;

// The Related sub-tab: items related to a typed item or to any item of a
// prior search, in the same index categories, often ordered together, or
// either. A view over search::RelatedPage.
class RelatedSearchPage : public QWidget {
    Q_OBJECT
public:
    RelatedSearchPage(SearchController& searches, QWidget* parent = nullptr);

    QRadioButton* itemButton() const { return m_itemButton; }
    QLineEdit* itemBox() const { return m_item; }
    QRadioButton* priorButton() const { return m_priorButton; }
    QComboBox* priorList() const { return m_prior; }
    QRadioButton* kindButton(int kind) const { return m_kinds[kind]; }
    QPushButton* searchButton() const { return m_search; }

    // From the item dialog: the item's number typed in, often ordered
    // together, and the page shown.
    void prefillRelated(itemdb::ItemIndex item);
    // Shows the model's state again.
    void refresh();

private:
    SearchController& m_searches;
    QRadioButton* m_itemButton;
    QLineEdit* m_item;
    QRadioButton* m_priorButton;
    QComboBox* m_prior;
    QRadioButton* m_kinds[3];
    QPushButton* m_search;
};

} // namespace kv::shell
