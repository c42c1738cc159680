// Browse page timings on the bundled catalog, through the real widgets on
// the offscreen platform (KVR01TXT.DAT and KVR01IMG.DAT from the build's
// bin folder, or the folder KV_CATALOG_DIR names at run time):
//   FollowLink     goes to every entry of the tree in turn, as a link does,
//                  and paints the page's entry display 800 pixels wide
//                  (picture decoded when it is not the one held); counters
//                  give the median, 90th percentile and slowest entry
//   ScrollLine     one line down (or back up at the end) on the longest
//                  entry, with the frame it paints; strip_median_us is the
//                  entry's own painting of the line that comes into view
//   FirstBrowseTab a fresh main window on the Select page switches to the
//                  Browse tab and paints it (the page is built then)
#include "catalog/BrowseModel.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "platform/testing/FakeHost.h"
#include "platform/testing/ScriptedUi.h"
#include "shell/CMainFrame.h"
#include "shell/COrderView.h"
#include "shell/browse/BrowsePage.h"
#include "shell/browse/EntryDisplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

struct Window {
    platform::testing::ScopedFakeHost host;
    std::unique_ptr<catalog::CatalogTextFile> file;
    std::unique_ptr<orders::COrderDoc> doc;
    std::unique_ptr<shell::CMainFrame> frame;

    Window() {
        const char* dir = std::getenv("KV_CATALOG_DIR");
        host.folder = std::string(dir ? dir : KV_CATALOG_DIR) + "/";
        file = catalog::CatalogTextFile::open(host);
        doc = std::make_unique<orders::COrderDoc>();
        frame = std::make_unique<shell::CMainFrame>(*doc, nullptr);
        frame->view()->setCatalog(file.get(), &host);
        frame->resize(1240, 760);
        frame->show();
        QApplication::processEvents();
    }
    shell::BrowsePage* page() { return frame->view()->browsePage(); }
    // Widens the window until the entry display is 800 pixels wide.
    void displayWidth(int width) {
        for (int i = 0; i < 3; ++i) {
            const int now = page()->display()->viewport()->width();
            if (now == width)
                return;
            frame->resize(frame->width() + width - now, frame->height());
            QApplication::processEvents();
        }
    }
};

std::vector<catalog::EntryPosition> allEntries(catalog::CatalogTextFile& file) {
    std::vector<catalog::EntryPosition> out;
    std::vector<catalog::CatalogNode*> todo{&file.root()};
    while (!todo.empty()) {
        catalog::CatalogNode* n = todo.back();
        todo.pop_back();
        file.expandNode(*n);
        for (auto& child : n->children) {
            out.push_back(child->position);
            todo.push_back(child.get());
        }
    }
    return out;
}

void percentiles(benchmark::State& state, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    if (times.empty())
        return;
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p90_us"] = times[times.size() * 9 / 10];
    state.counters["max_us"] = times.back();
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void FollowLink(benchmark::State& state) {
    Window w;
    w.frame->view()->showTab(shell::COrderView::Browse);
    w.displayWidth(800);
    const std::vector<catalog::EntryPosition> entries = allEntries(*w.file);
    std::vector<double> times;
    // Each iteration walks the whole tree; the counters are per entry.
    for (auto _ : state)
        for (catalog::EntryPosition p : entries) {
            const auto start = Clock::now();
            w.page()->goToEntry(p);
            w.page()->display()->viewport()->repaint();
            times.push_back(since(start));
        }
    percentiles(state, std::move(times));
    state.counters["entries"] = double(entries.size());
    state.counters["width"] = w.page()->display()->viewport()->width();
}

void ScrollLine(benchmark::State& state) {
    Window w;
    w.frame->view()->showTab(shell::COrderView::Browse);
    w.displayWidth(800);
    // The tallest entry, so most steps scroll.
    catalog::EntryPosition tallest = catalog::kNoEntry;
    int32_t height = 0;
    for (catalog::EntryPosition p : allEntries(*w.file)) {
        w.page()->goToEntry(p);
        if (w.page()->model().layout().height() > height) {
            height = w.page()->model().layout().height();
            tallest = p;
        }
    }
    w.page()->goToEntry(tallest);
    QWidget* display = w.page()->display();
    QApplication::processEvents();
    std::vector<double> times, strips;
    // The entry's own share of a frame: the 20-pixel strip painted into an
    // image, without Qt's scrolling and flushing of the window.
    QImage strip(800, catalog::BrowseModel::kLineStep, QImage::Format_RGB32);
    shell::EntryDisplay* entryDisplay = w.page()->display();
    int key = Qt::Key_Down;
    for (auto _ : state) {
        auto& model = w.page()->model();
        if (model.scrollPosition() >= model.scrollMaximum())
            key = Qt::Key_Up;
        else if (model.scrollPosition() == 0)
            key = Qt::Key_Down;
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(display, &press);
        // The frame the step asked for.
        QApplication::processEvents();
        times.push_back(since(start));

        const auto stripStart = Clock::now();
        {
            QPainter p(&strip);
            const int32_t top = model.scrollPosition() + entryDisplay->viewport()->height() -
                                catalog::BrowseModel::kLineStep;
            p.translate(0, -top);
            entryDisplay->device().begin(&p);
            model.paint({0, top, 800, top + catalog::BrowseModel::kLineStep});
            entryDisplay->device().end();
        }
        strips.push_back(since(stripStart));
    }
    percentiles(state, std::move(times));
    std::sort(strips.begin(), strips.end());
    if (!strips.empty())
        state.counters["strip_median_us"] = strips[strips.size() / 2];
    state.counters["entry_height"] = height;
}

void FirstBrowseTab(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        state.ResumeTiming();
        const auto start = Clock::now();
        w->frame->view()->showTab(shell::COrderView::Browse);
        w->frame->repaint();
        times.push_back(since(start));
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    percentiles(state, std::move(times));
}

BENCHMARK(FollowLink)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ScrollLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstBrowseTab)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    itemdb::loadTableHeader();
    kv::platform::testing::ScopedScriptedUi ui;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
