// A supplier's batch: 1,000 order files of 50 lines read, checked against
// the bundled catalog and turned into export rows and one CSV table, as
// `kestrava-cli batch` does.
#include "cli/OrderRows.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/OrderBatch.h"
#include "orders/OrderFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The files, written once into a scratch folder removed at exit.
struct Folder {
    fs::path dir;
    std::vector<std::string> paths;
    Folder() {
        // Comes first because the item count and item numbers used below are taken from the
        // installed tables.
        kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("kv-batch-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const uint32_t items = kv::itemdb::tableHeader().itemCount;
        kv::orders::OrderFileContext context;
        for (uint32_t f = 0; f < 1000; ++f) {
            kv::orders::Order order;
            for (uint32_t i = 0; i < 50; ++i) {
                // Each file starts 50 further on and steps by 7: file 2 begins with 100, 107, 114.
                // The modulo brings larger values back into the catalog.
                const auto index = static_cast<kv::itemdb::ItemIndex>((f * 50 + i * 7) % items);
                // Some lines share an item: duplicates are part of the work.
                order.addLine(kv::itemdb::itemNumberAt(index), 1 + int32_t(i % 9),
                              100 + int32_t(i * 13), 0, i % 10 == 0 ? "deliver to lab 3" : "", 0);
            }
            const auto image = kv::orders::OrderFile::write(order, context);
            paths.push_back((dir / ("order-" + std::to_string(f) + ".qlm")).string());
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before anything reads it.
            std::ofstream(paths.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        }
    }
    ~Folder() { fs::remove_all(dir); }
};

void BM_BatchThousandOrders(benchmark::State& state) {
    // Static, so the files are written once, before the timed loop, and serve both argument
    // values. Its destructor removes them at exit.
    static Folder folder;
    const kv::bookmarks::CatalogState catalog{0x4B560001, true};
    size_t bytes = 0;
    for (auto _ : state) {
        const auto batch =
            kv::orders::readOrderBatch(folder.paths, catalog, unsigned(state.range(0)));
        std::vector<kv::cli::Row> rows;
        // Matches the 50 lines written to each file, so the row vector does not have to grow while
        // it is filled.
        rows.reserve(folder.paths.size() * 50);
        for (const auto& b : batch) {
            // One skipped file ends the benchmark with an error, because a smaller batch would
            // give a time that cannot be compared.
            if (!b.order) {
                state.SkipWithError("a file was skipped");
                return;
            }
            // Built once per order and copied into the row of each of its lines.
            const kv::cli::Row header = kv::cli::exportHeader(*b.order, false);
            for (uint16_t i = 0; i < b.order->lineCount(); ++i) {
                // The cells go in as path, order header, line, then number of findings. The
                // finding count belongs to the file, so it repeats on all its rows.
                kv::cli::Row row = {b.path};
                row.insert(row.end(), header.begin(), header.end());
                const kv::cli::Row line = kv::cli::exportLine(*b.order, i);
                row.insert(row.end(), line.begin(), line.end());
                row.push_back(std::to_string(b.findings.size()));
                rows.push_back(std::move(row));
            }
        }
        const std::string table = kv::cli::tableCsv(kv::cli::exportColumns(), rows);
        bytes = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["table_bytes"] = double(bytes);
}
// Real time is used because the default, the main thread's CPU time, leaves out work done on other
// threads.
BENCHMARK(BM_BatchThousandOrders)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
