// The Items on Order grid over an order of 400 lines of the bundled catalog,
// in a 1280 by 900 page (about 45 rows in view): one full repaint of the
// grid, and the pointer swept across every row in view and along the
// headings, as the status bar's hover texts follow it (offscreen).
#include "itemdb/ItemNumbers.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableHeader.h"
#include "orders/Order.h"
#include "shell/ColumnHeaderBar.h"
#include "shell/ItemsOnOrderPage.h"
#include "shell/OrderLinesGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

struct OrderPage {
    kv::orders::Order order;
    kv::shell::ItemsOnOrderPage page;

    OrderPage() {
        const uint32_t items = kv::itemdb::tableHeader().itemCount;
        for (uint32_t i = 0; i < 400; ++i) {
            const auto index = static_cast<kv::itemdb::ItemIndex>((i * 7919u) % items);
            order.addLine(kv::itemdb::itemNumberAt(index), int32_t(1 + i % 40),
                          kv::itemdb::readItemRecord(index).price, 0, "", 0);
        }
        page.attach(&order);
        page.resize(1280, 900);
        page.show();
        QApplication::processEvents();
    }
};

void move(QWidget* w, int x, int y) {
    const QPointF at(x, y);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_OrderGridPaints(benchmark::State& state) {
    OrderPage p;
    QWidget* viewport = p.page.grid()->viewport();
    for (auto _ : state)
        viewport->repaint();
    state.counters["rows"] = p.page.grid()->visibleRows();
}
BENCHMARK(BM_OrderGridPaints)->Unit(benchmark::kMillisecond);

// Per sweep: 8 moves along each row in view, then 64 along the headings.
void BM_OrderGridPointerSweep(benchmark::State& state) {
    OrderPage p;
    kv::shell::OrderLinesGrid* grid = p.page.grid();
    QWidget* viewport = grid->viewport();
    kv::shell::ColumnHeaderBar* header = p.page.header();
    const int w = viewport->width();
    for (auto _ : state) {
        for (int row = 0; row < grid->visibleRows(); ++row)
            for (int i = 0; i < 8; ++i)
                move(viewport, w * i / 8, row * grid->rowHeight() + grid->rowHeight() / 2);
        for (int i = 0; i < 64; ++i)
            move(header, header->width() * i / 64, header->height() / 2);
    }
    state.counters["rows"] = grid->visibleRows();
}
BENCHMARK(BM_OrderGridPointerSweep)->Unit(benchmark::kMicrosecond);

} // namespace
