#pragma once

#include <QWidget>

class QComboBox;
class QToolButton;

namespace kv::orders {
class Order;
}

namespace kv::shell {

class ColumnHeaderBar;
class ResultsGrid;
class SearchController;

// The Search Results tab: "Recent Searches" with its list, the three small
// buttons (bookmark set, refine, print), the two legends, the column header
// bar (sorting by description from the start) and the results grid.
class SearchResultsPage : public QWidget {
    Q_OBJECT
public:
    SearchResultsPage(SearchController& searches, QWidget* parent = nullptr);

    QComboBox* recentList() const { return m_recent; }
    QToolButton* bookmarkButton() const { return m_bookmark; }
    QToolButton* refineButton() const { return m_refine; }
    QToolButton* printButton() const { return m_print; }
    ColumnHeaderBar* header() const { return m_header; }
    ResultsGrid* grid() const { return m_grid; }

    // Follows a new current order (after New, Open or Merge).
    void attach(orders::Order* order);

private:
    void refillRecent();

    SearchController& m_searches;
    QComboBox* m_recent;
    QToolButton* m_bookmark;
    QToolButton* m_refine;
    QToolButton* m_print;
    ColumnHeaderBar* m_header;
    ResultsGrid* m_grid;
};

} // namespace kv::shell
