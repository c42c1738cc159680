// A full order: 65,535 lines, each with a note, saved and loaded, over the
// bundled catalog, so finding every line's item costs what it costs in the
// program.
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/COrderDoc.h"
#include "orders/OrderFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Times saving and loading an order filled to the line limit, first as an image in memory and then
// through a document and a file on disk. Each benchmark builds its order before the timed loop,
// and building it installs the item tables that the item numbers come from. Throughput is worked
// out from the size of the written image.
void installCatalog() {
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
}

std::unique_ptr<kv::orders::Order> fullOrder() {
    installCatalog();
    auto order = std::make_unique<kv::orders::Order>();
    for (uint32_t i = 0; i < kv::orders::kMaxLines; ++i) {
        const uint32_t items = kv::itemdb::tableHeader().itemCount;
        const auto number = kv::itemdb::itemNumberAt(static_cast<kv::itemdb::ItemIndex>(i % items));
        order->addLine(number, 1 + int32_t(i % 7), 100 + int32_t(i % 5000), 0,
                       "Note for line " + std::to_string(i) + ": keep upright, deliver to lab 3",
                       0);
    }
    return order;
}

void BM_SaveFullOrder(benchmark::State& state) {
    auto order = fullOrder();
    kv::orders::OrderFileContext context;
    size_t bytes = 0;
    for (auto _ : state) {
        auto image = kv::orders::OrderFile::write(*order, context);
        // The order does not change between iterations, so the last size stands for all of them in
        // the throughput below.
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["file_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_SaveFullOrder)->Unit(benchmark::kMillisecond);

void BM_LoadFullOrder(benchmark::State& state) {
    auto order = fullOrder();
    kv::orders::OrderFileContext context;
    const auto image = kv::orders::OrderFile::write(*order, context);
    for (auto _ : state) {
        // A new order each time, so every read starts from an empty one. Making and destroying it
        // is part of the measured time.
        kv::orders::Order loaded;
        auto result = kv::orders::OrderFile::read(image, loaded, context);
        // The line count is checked as well as the result, so a read that stops short cannot pass
        // as a fast load.
        if (!result || loaded.lineCount() != kv::orders::kMaxLines)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.subtotal());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_LoadFullOrder)->Unit(benchmark::kMillisecond);

// Through the document and the disk: the safe save (with its syncs) and Open.
void BM_SaveAndOpenOnDisk(benchmark::State& state) {
    installCatalog();
    const auto path = std::filesystem::temp_directory_path() /
                      ("kv-bench-order-" + std::to_string(::getpid()) + ".qlm");
    kv::orders::COrderDoc doc;
    auto order = fullOrder();
    // Used only for its size in the throughput figure; the file on disk is written by the
    // document.
    const auto image = kv::orders::OrderFile::write(*order, {});
    // The document's own order is filled by copying line by line. fullOrder() gives every line a
    // note, so each can be dereferenced, and it passes 0 for the two values that are 0 here too.
    kv::orders::Order& target = doc.order();
    for (uint16_t i = 0; i < order->lineCount(); ++i)
        target.addLine(order->line(i).itemNumber, order->line(i).quantity, order->line(i).unitPrice,
                       0, *order->lineNote(i), 0);
    for (auto _ : state) {
        // If the save fails, the open is not tried. Each round opens into the same document, so
        // the next one saves what was just loaded.
        if (!doc.saveAs(path.string()) || !doc.openDocument(path.string()))
            state.SkipWithError("save or open failed");
    }
    std::filesystem::remove(path);
    // A round writes the file and reads it back, but its bytes are counted once.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_SaveAndOpenOnDisk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
