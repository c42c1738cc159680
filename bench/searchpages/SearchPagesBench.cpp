// The window's search pages on the bundled catalog, offscreen: a keyword
// search from the Search button (or Enter) to the painted Search Results
// page, one typed character in the word bank's find box with the list
// painted, and switching between two recent searches.
// Run with --benchmark_repetitions=N for medians.
#include "QueryClasses.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "orders/CurrentOrder.h"
#include "platform/Ui.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/GridList.h"
#include "shell/search/KeywordSearchPage.h"
#include "shell/search/QueryBox.h"
#include "shell/search/SearchController.h"
#include "shell/search/SearchResultsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>

using namespace kv;

namespace {

class QuietUi : public platform::Ui {
public:
    void message(const std::string&, platform::Icon) override {}
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }
};

struct Window {
    QuietUi ui;
    orders::COrderDoc doc;
    shell::CMainFrame frame{doc, nullptr};

    Window() {
        platform::setUi(&ui);
        orders::setCurrentOrder(&doc.order());
        frame.resize(1366, 768);
        frame.show();
        QApplication::processEvents();
    }
    shell::COrderView& view() { return *frame.view(); }
};

Window* window = nullptr;

void runQuery(const char* query) {
    shell::KeywordSearchPage* page = window->view().keywordPage();
    page->queryBox()->setText(QString::fromLatin1(query));
    page->runSearch();
    window->view().resultsPage()->repaint();
}

void BM_SearchToPaintedResults(benchmark::State& state, const char* query) {
    runQuery(query); // the kept search texts of the mode are built once per run
    for (auto _ : state)
        runQuery(query);
    state.counters["items"] = double(window->view().searches()->session().results().rowCount());
}

// The two halves of the first: painting the page alone, and the search with
// the lists refilled and the grid reloaded but nothing painted.
void BM_ResultsPagePaint(benchmark::State& state) {
    runQuery("beaker");
    for (auto _ : state)
        window->view().resultsPage()->repaint();
}

void BM_SearchWithoutPaint(benchmark::State& state, const char* query) {
    runQuery(query);
    shell::KeywordSearchPage* page = window->view().keywordPage();
    for (auto _ : state)
        page->runSearch();
}

// Typing "microscope" one character after another.
void BM_WordBankFindPerCharacter(benchmark::State& state) {
    shell::KeywordSearchPage* page = window->view().keywordPage();
    window->view().showTab(shell::COrderView::NewSearch);
    window->view().showSubTab(shell::COrderView::NewSearch, 0);
    const QString word = QStringLiteral("microscope");
    int n = 1;
    for (auto _ : state) {
        page->findBox()->setText(word.left(n));
        page->wordList()->viewport()->repaint();
        n = n % int(word.size()) + 1;
    }
}

void BM_SwitchRecentSearch(benchmark::State& state) {
    runQuery("beaker or flask");
    runQuery("micro*");
    QComboBox* recent = window->view().resultsPage()->recentList();
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        emit recent->activated(index);
        window->view().resultsPage()->repaint();
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    itemdb::loadTableHeader();
    Window w;
    window = &w;
    for (const bench::Query& q : bench::kQueryClasses)
        benchmark::RegisterBenchmark((std::string("BM_SearchToPaintedResults/") + q.name).c_str(),
                                     BM_SearchToPaintedResults, q.query)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SearchToPaintedResults/many_items", BM_SearchToPaintedResults,
                                 "not beaker")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ResultsPagePaint", BM_ResultsPagePaint)
        ->Unit(benchmark::kMillisecond);
    for (const char* q : {"beaker", "not beaker"})
        benchmark::RegisterBenchmark((std::string("BM_SearchWithoutPaint/") + q).c_str(),
                                     BM_SearchWithoutPaint, q)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WordBankFindPerCharacter", BM_WordBankFindPerCharacter)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SwitchRecentSearch", BM_SwitchRecentSearch)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}
