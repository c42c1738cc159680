#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv::shell {

class GridList;
class SearchController;

// The Categories sub-tab: the category drop-down, the find box and the
// chosen category's sub-categories with check boxes; "Search" and
// "Deselect All". A view over search::CategoryPage.
class CategorySearchPage : public QWidget {
    Q_OBJECT
public:
    CategorySearchPage(SearchController& searches, QWidget* parent = nullptr);

    QComboBox* categoryList() const { return m_category; }
    QLineEdit* findBox() const { return m_find; }
    GridList* groups() const { return m_list; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* deselectButton() const { return m_deselect; }

private:
    SearchController& m_searches;
    QComboBox* m_category;
    QLineEdit* m_find;
    GridList* m_list;
    QPushButton* m_search;
    QPushButton* m_deselect;
};

} // namespace kv::shell
