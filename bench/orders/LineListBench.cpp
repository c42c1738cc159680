// A pasted list of 5,000 lines checked and previewed, then added, over the
// bundled catalog: the spreadsheet rows (heading, tabs, item numbers in the
// three forms, a few bad rows) a large school's yearly order makes.
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/LineList.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string pastedList(int rows) {
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    const uint32_t items = kv::itemdb::tableHeader().itemCount;
    std::string text = "Item #\tQty\tDescription\r\n";
    for (int i = 0; i < rows; ++i) {
        const auto index = static_cast<kv::itemdb::ItemIndex>((uint32_t(i) * 7919u) % items);
        std::string number = kv::itemdb::formatItemNumber(kv::itemdb::itemNumberAt(index));
        if (i % 3 == 1)
            number.erase(5, 1); // 9999999
        else if (i % 3 == 2 && number.ends_with("-00"))
            number.resize(5); // 99999
        if (i % 97 == 0)
            number = "99999"; // not in the catalog
        text += number + "\t" + std::to_string(1 + i % 40) + "\tfrom the science store list\r\n";
    }
    return text;
}

void BM_PreviewPastedList(benchmark::State& state) {
    const std::string text = pastedList(int(state.range(0)));
    kv::orders::Order order;
    size_t valid = 0;
    for (auto _ : state) {
        const kv::orders::LineListPreview preview = kv::orders::previewLineList(text, order);
        valid = preview.validCount();
        benchmark::DoNotOptimize(preview.lines.data());
    }
    state.counters["valid_rows"] = double(valid);
}
BENCHMARK(BM_PreviewPastedList)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PreviewAndAddPastedList(benchmark::State& state) {
    const std::string text = pastedList(int(state.range(0)));
    for (auto _ : state) {
        kv::orders::Order order;
        const kv::orders::LineListPreview preview = kv::orders::previewLineList(text, order);
        benchmark::DoNotOptimize(kv::orders::addLineList(order, preview, {}));
    }
}
BENCHMARK(BM_PreviewAndAddPastedList)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
