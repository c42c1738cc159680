#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kv::shell {

class SearchController;

// The Pages sub-tab: the first and last page boxes and "Search". A box that
// fails its check takes the focus. A view over search::PagesPage.
class PagesSearchPage : public QWidget {
    Q_OBJECT
public:
    PagesSearchPage(SearchController& searches, QWidget* parent = nullptr);

    QLineEdit* firstBox() const { return m_first; }
    QLineEdit* lastBox() const { return m_last; }
    QPushButton* searchButton() const { return m_search; }

    // From the item dialog's page list: that page alone, and the page shown.
    void prefillPages(uint32_t page);

private:
    void runSearch();

    SearchController& m_searches;
    QLineEdit* m_first;
    QLineEdit* m_last;
    QPushButton* m_search;
};

} // namespace kv::shell
