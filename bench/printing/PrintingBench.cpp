// The purchase order form of a 1,000-line order over the bundled catalog:
// laying it out (pagination alone) and printing every page to a PDF file.
// Run with --benchmark_repetitions=N for medians.
#include "itemdb/CatalogTables.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/Pricing.h"
#include "itemdb/TableHeader.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "orders/DeliveryDate.h"
#include "orders/Order.h"
#include "printing/OrderForm.h"
#include "printing/RecordingSurface.h"

#ifdef KV_BENCH_QT
#include "printing/qt/PrintJob.h"

#include <QGuiApplication>
#endif

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace kv;

namespace {

// Times the order form at three depths: pagination alone, pagination plus recorded drawing calls,
// and, in Qt builds, a finished PDF file. All three take their order from one builder, called
// before the timed loop, and construct a new form on each iteration so that no layout is carried
// over. The first two lay out for the page size given here, while the PDF run names its Letter
// size to the print job.
constexpr printing::PrintSurface::Size kLetter{8000, 10500};

// Every seventh line has a note, every eleventh a delivery date, every
// thirteenth comes from a recommended-materials list.
std::unique_ptr<orders::Order> makeOrder(int lines) {
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    const uint32_t items = itemdb::tableHeader().itemCount;
    auto order = std::make_unique<orders::Order>(items);
    const int32_t dated = orders::encodeDate(2027, 4, 12);
    // Stops at the catalog's item count, so an order can be shorter than asked; the lines counter
    // reports the real number.
    for (int i = 0; i < lines && uint32_t(i) < items; ++i) {
        // Steps through the catalog by sevens: 0, 7, 14, up to 6993 for 1,000 lines, wrapping
        // round in a smaller catalog.
        const auto index = static_cast<itemdb::ItemIndex>(uint32_t(i) * 7 % items);
        const auto pricing = itemdb::priceItem(index);
        const int32_t quantity = 1 + i % 5;
        const std::string note = i % 7 == 0 ? "Deliver to room 114\rKeep upright" : "";
        const int32_t delivery = i % 11 == 0 ? dated : orders::delivery::None;
        const uint8_t flags = i % 13 == 0 ? orders::lineflag::FromRecommended : 0;
        // The price is worked out for the quantity just chosen, so the two must be passed
        // together.
        order->addLine(pricing.itemNumber, quantity, itemdb::linePrice(pricing, quantity), delivery,
                       note, flags);
    }
    order->setTax(1, 6250);
    order->setOrderText(orders::OrderText::Notes, "Please call before delivering live material.");
    return order;
}

void BM_OrderFormPagination(benchmark::State& state) {
    auto order = makeOrder(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        printing::OrderForm form(*order, printing::PrintSettings::defaults(), {});
        pages = form.buildOrderForm(kLetter);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["lines"] = double(order->lineCount());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_OrderFormPagination)->Arg(1000)->Unit(benchmark::kMillisecond);

// Pagination and the drawing calls of every page, without a device.
void BM_OrderFormRecorded(benchmark::State& state) {
    auto order = makeOrder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        printing::OrderForm form(*order, printing::PrintSettings::defaults(), {});
        // Has to come before printPage(), and its result is the number of the last page, as pages
        // count from 1.
        const int pages = form.buildOrderForm(kLetter);
        size_t calls = 0;
        for (int n = 1; n <= pages; ++n) {
            // A new surface for each page, so its list holds that page's calls alone and the sum
            // counts none twice.
            printing::RecordingSurface surface(kLetter);
            form.printPage(surface, n);
            calls += surface.calls.size();
        }
        benchmark::DoNotOptimize(calls);
    }
}
BENCHMARK(BM_OrderFormRecorded)->Arg(1000)->Unit(benchmark::kMillisecond);

#ifdef KV_BENCH_QT
void BM_OrderFormToPdf(benchmark::State& state) {
    auto order = makeOrder(static_cast<int>(state.range(0)));
    // The name is fixed, so each iteration writes over the same file.
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/kv_printing_bench.pdf";
    int pages = 0;
    for (auto _ : state) {
        printing::OrderForm form(*order, printing::PrintSettings::defaults(), {});
        // A failed print and a print of no pages both come out as 0 and are reported as an error.
        pages =
            printing::printToPdf(path, QPageSize::Letter, printing::orderFormJob(form)).value_or(0);
        if (pages == 0)
            state.SkipWithError("cannot write the PDF file");
    }
    // Measures the file left by the last iteration. If it cannot be opened, the size counter is
    // simply left out.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        std::fseek(f, 0, SEEK_END);
        state.counters["pdf_bytes"] = double(std::ftell(f));
        std::fclose(f);
    }
    std::remove(path.c_str());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_OrderFormToPdf)->Arg(1000)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef KV_BENCH_QT
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets an argument list of its own, so the benchmark flags stay untouched for the library
    // below. Count and array must outlive the application object, which keeps referring to them.
    int qtArgc = 1;
    char name[] = "kv_printing_bench";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
#endif
    benchmark::Initialize(&argc, argv);
    // Initialize() has already taken out the flags it knows, so a mistyped one is still there and
    // ends the program before any timing.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
