// Catalog browsing timings on the bundled catalog (KVR01TXT.DAT and
// KVR01IMG.DAT beside the program, or in the folder KV_CATALOG_DIR names):
//   EntryLayoutPaint  read, lay out (600 wide) and paint each entry in turn;
//                     counters give the median, 90th percentile and largest
//                     time per entry over the whole catalog
//   EntryLayout       the same without painting
//   PictureDecode     decoding the largest picture, true colour and palette
#include "catalog/CatalogImageFile.h"
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLayout.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/JpegDecoder.h"
#include "catalog/StyleRenderer.h"
#include "catalog/testing/RecordingTextDevice.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "platform/Host.h"

#ifdef KV_BENCH_QT
#include "platform/qt/QtTextDevice.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#endif

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace kv;
using namespace kv::catalog;

// Times reading, laying out and painting catalog entries, and decoding one picture. The first
// benchmark to ask for the catalog loads it and walks its tree into a flat list of entry
// positions, and the later ones share that copy. The two entry benchmarks run one common body,
// which takes the next position on each iteration and keeps its own time for it. The picture
// benchmark searches for its picture before the timed loop, then decodes that one repeatedly.
struct Catalog {
    std::unique_ptr<CatalogTextFile> file;
    std::vector<EntryPosition> entries;
};

// The function-local static is filled on the first call only. Callers ask for it before their
// timed loop, so loading never counts in the figures. A text file that cannot be opened ends the
// whole process.
Catalog& bundled() {
    static Catalog c = [] {
        Catalog out;
        std::string dir = std::getenv("KV_CATALOG_DIR") ? std::getenv("KV_CATALOG_DIR")
                                                        : platform::host().programFolder();
        // An empty folder name gets no slash, since adding one would turn a relative path into one
        // from the root.
        if (!dir.empty() && dir.back() != '/')
            dir += '/';
        auto text = CatalogStream::openFile(dir + "KVR01TXT.DAT");
        if (!text) {
            std::fprintf(stderr, "KVR01TXT.DAT not found in %s\n", dir.c_str());
            std::exit(1);
        }
        // The result of opening the picture file is passed on unchecked, so its absence does not
        // stop the program here; PictureDecode tests for a stream itself.
        out.file = std::make_unique<CatalogTextFile>(
            std::move(*text), CatalogStream::openFile(dir + "KVR01IMG.DAT"), true);
        // Depth-first walk with its own stack. A node is expanded before its children are read,
        // and the root itself is not listed. With children A and B under the root, C under B and D
        // under A, the list is A, B, C, D.
        std::vector<CatalogNode*> todo{&out.file->root()};
        while (!todo.empty()) {
            CatalogNode* n = todo.back();
            todo.pop_back();
            out.file->expandNode(*n);
            for (auto& child : n->children) {
                out.entries.push_back(child->position);
                todo.push_back(child.get());
            }
        }
        return out;
    }();
    return c;
}

#ifdef KV_BENCH_QT
struct Screen {
    // Declared before the device, which is given its address. It is as tall as the painted
    // rectangle and slightly wider than the 600 of the layout.
    QImage image{610, 4000, QImage::Format_RGB32};
    platform::qt::QtTextDevice device{&image};
};
#else
struct Screen {
    testing::RecordingTextDevice device;
};
#endif

void perEntry(benchmark::State& state, bool paint) {
    Catalog& c = bundled();
    Screen screen;
    StyleRenderer renderer;
    CatalogImageFile pictures(*c.file, false);
    DatabaseItemStatus status;
    EntryLayout layout({&renderer, &pictures, &status, nullptr, false});
    std::vector<double> times;
    size_t next = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The modulo starts the list again after the last entry. A run with fewer iterations than
        // entries covers only the front of the list.
        EntryPosition p = c.entries[next++ % c.entries.size()];
        auto node = c.file->readNode(p, nullptr);
        // A node that cannot be read gives a null entry. Layout is then skipped, but the iteration
        // is still timed and counted.
        auto entry = node ? c.file->readEntry(node->entryPosition) : nullptr;
        layout.attach(screen.device);
        if (entry)
            layout.layoutEntry(entry.get(), *node, 600);
        if (paint) {
#ifdef KV_BENCH_QT
            // Made inside the timed part, so setting up the painter counts as painting. It
            // outlives the device's begin and end.
            QPainter painter(&screen.image);
            screen.device.begin(&painter);
            layout.paintRect({0, 0, 600, 4000});
            screen.device.end();
#else
            layout.paintRect({0, 0, 600, 4000});
            // Without this the recorded calls would pile up from one entry to the next.
            screen.device.calls.clear();
#endif
        }
        layout.detach();
        benchmark::DoNotOptimize(layout.height());
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // Both indexes stay below the size, even for one sample. With 200 times the median is
        // element 180 - 80 = 100 and the 90th percentile element 180.
        state.counters["median_us"] = times[times.size() / 2];
        state.counters["p90_us"] = times[times.size() * 9 / 10];
        state.counters["max_us"] = times.back();
    }
    state.counters["entries"] = double(c.entries.size());
}

void EntryLayoutPaint(benchmark::State& state) {
    perEntry(state, true);
}
// From here on, plain EntryLayout in this namespace means this function and hides the catalog
// class, so perEntry() has to stand above it.
void EntryLayout(benchmark::State& state) {
    perEntry(state, false);
}

void PictureDecode(benchmark::State& state) {
    Catalog& c = bundled();
    // Pictures are numbered from 1, so 0 can mean that none was found. Largest means most stored
    // bytes, not most pixels, and the first of equals wins.
    int32_t best = 0, bestLength = 0;
    for (int32_t n = 1; n <= c.file->pictureCount(); ++n)
        if (auto loc = c.file->pictureLocation(n); loc && loc->length > bestLength) {
            best = n;
            bestLength = loc->length;
        }
    auto stream = c.file->pictureStream();
    if (!stream || best == 0) {
        state.SkipWithError("no pictures");
        return;
    }
    auto loc = *c.file->pictureLocation(best);
    PictureMode mode = state.range(0) ? PictureMode::Palette : PictureMode::TrueColour;
    int32_t width = 0, height = 0;
    for (auto _ : state) {
        // Each decode moves the stream, so every iteration clears its failure state and returns to
        // the picture's start.
        stream->clearFailure();
        stream->seek(loc.offset);
        auto picture = decodeJpeg(*stream, uint32_t(loc.length), mode);
        if (picture) {
            width = picture->width;
            height = picture->height;
        }
        benchmark::DoNotOptimize(picture);
    }
    state.counters["bytes"] = bestLength;
    // Widened before multiplying, so the product is not computed in 32 bits. It stays 0 if no
    // decode succeeds.
    state.counters["pixels"] = double(width) * height;
}

BENCHMARK(EntryLayoutPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(EntryLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(PictureDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
#ifdef KV_BENCH_QT
    // Has to be set before the application object is made, because Qt chooses its platform plugin
    // there. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#endif
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
