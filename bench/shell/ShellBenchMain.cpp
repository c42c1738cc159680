// The shell benchmarks run offscreen over the bundled catalog.
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Picks the Qt platform before QApplication reads it, then installs the catalog source before the
// registered benchmarks build widgets and look up items.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
