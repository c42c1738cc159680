#pragma once

#include "search/KeywordPage.h"

#include <QWidget>
#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kv::shell {

class GridList;
class QueryBox;
class SearchController;

// The Keyword sub-tab: the query box with "Search" (Enter runs it too), the
// word bank with its "Find:" box, the advanced-search buttons and the two
// options. A view over search::KeywordPage.
class KeywordSearchPage : public QWidget {
    Q_OBJECT
public:
    KeywordSearchPage(SearchController& searches, QWidget* parent = nullptr);

    QueryBox* queryBox() const { return m_query; }
    QPushButton* searchButton() const { return m_search; }
    QLineEdit* findBox() const { return m_find; }
    GridList* wordList() const { return m_words; }
    QCheckBox* descriptionsOnlyBox() const { return m_descriptionsOnly; }
    QCheckBox* noSimilarBox() const { return m_noSimilar; }
    // The operator buttons in the order of KeywordPage::Button.
    const std::vector<QPushButton*>& operatorButtons() const { return m_operators; }

    // Runs the search as the button does.
    void runSearch();

    // A query error with close words: the box with one button per word;
    // returns the chosen word's position, or -1. Tests replace it.
    std::function<int(const search::KeywordPage::QueryProblem&)> chooseCloseWord;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The model's query edit from the box, and the box from the model after
    // an insertion (characters outside the replaced selection stay as typed).
    void insertWith(const std::function<void()>& edit);
    void showProblem(const search::KeywordPage::QueryProblem& problem);
    int defaultChooser(const search::KeywordPage::QueryProblem& problem);

    SearchController& m_searches;
    search::KeywordPage& m_model;
    QueryBox* m_query;
    QPushButton* m_search;
    QLineEdit* m_find;
    GridList* m_words;
    QCheckBox* m_descriptionsOnly;
    QCheckBox* m_noSimilar;
    std::vector<QPushButton*> m_operators;
    QBoxLayout* m_middle;
};

} // namespace kv::shell
