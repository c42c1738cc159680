// The paste-list dialog over 5,000 pasted lines: checked, previewed in its
// table and painted once, as the user sees it open (offscreen).
#include "itemdb/ItemNumbers.h"
#include "itemdb/TableHeader.h"
#include "orders/DeliveryDateDialog.h"
#include "orders/ItemDialogHost.h"
#include "orders/NoteDialog.h"
#include "orders/Order.h"
#include "shell/PasteListDialog.h"

#include <QTableView>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Times building the paste-list dialog from generated tab-separated text, showing it and
// repainting its preview once, with the text made before timing starts and a host that answers
// false to every request.
class NoHost : public kv::orders::ItemDialogHost {
public:
    bool runDeliveryDate(kv::orders::DeliveryDateDialog&) override { return false; }
    bool runNote(kv::orders::NoteDialog&) override { return false; }
    bool itemHasEntry(kv::itemdb::ItemIndex) override { return false; }
    bool goToItemEntry(kv::itemdb::ItemIndex) override { return false; }
};

std::string pastedList(int rows) {
    const uint32_t items = kv::itemdb::tableHeader().itemCount;
    std::string text = "Item #\tQty\r\n";
    for (int i = 0; i < rows; ++i) {
        // The unsigned product wraps instead of overflowing int, and the remainder keeps the index
        // below the item count, which must not be zero; with 10,000 items, row 2 would take index
        // 5838.
        const auto index = static_cast<kv::itemdb::ItemIndex>((uint32_t(i) * 7919u) % items);
        text += kv::itemdb::formatItemNumber(kv::itemdb::itemNumberAt(index)) + "\t" +
                std::to_string(1 + i % 40) + "\r\n";
    }
    return text;
}

void BM_PasteListDialogOpens(benchmark::State& state) {
    const std::string text = pastedList(int(state.range(0)));
    kv::orders::Order order;
    NoHost host;
    for (auto _ : state) {
        // Built inside the loop so that each iteration checks the whole text afresh; its
        // destruction is timed too.
        kv::shell::PasteListDialog dialog(order, host, text);
        dialog.show();
        dialog.previewTable()->viewport()->repaint();
        benchmark::DoNotOptimize(dialog.preview().lines.data());
    }
}
BENCHMARK(BM_PasteListDialogOpens)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

