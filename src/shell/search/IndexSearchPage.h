#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kv::shell {

class GridList;
class SearchController;

// The Index sub-tab: every index entry, a click (or Space) ticking an entry
// that lists items; the find box scrolls to a heading; "Search" and
// "Deselect All". A view over search::IndexPage.
class IndexSearchPage : public QWidget {
    Q_OBJECT
public:
    IndexSearchPage(SearchController& searches, QWidget* parent = nullptr);

    QLineEdit* findBox() const { return m_find; }
    GridList* entries() const { return m_list; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* deselectButton() const { return m_deselect; }

private:
    SearchController& m_searches;
    QLineEdit* m_find;
    GridList* m_list;
    QPushButton* m_search;
    QPushButton* m_deselect;
};

} // namespace kv::shell
