#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace kv::shell {

class SearchController;

// The bar above the search pages: "Refine the results of:" and the history
// list. Both stay disabled until the first result is recorded.
class RefineBar : public QWidget {
    Q_OBJECT
public:
    RefineBar(SearchController& searches, QWidget* parent = nullptr);

    QCheckBox* refineBox() const { return m_refine; }
    QComboBox* list() const { return m_list; }
    // Shows the session's refine state again.
    void refresh();

private:
    SearchController& m_searches;
    QCheckBox* m_refine;
    QComboBox* m_list;
};

} // namespace kv::shell
