// kestrava-cli batch: many order files into one table, each line checked
// against the catalog, for a supplier's order system.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/OrderOpening.h"
#include "cli/OrderRows.h"
#include "common/NumberFormat.h"
#include "orders/OrderBatch.h"
#include "orders/PosixFileOps.h"
#include "orders/SafeSave.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kv;

// Flattens many orders into one table with a row per order line, and writes it as CSV or JSON.
// readOrderBatch does the reading and checking; runBatch then walks its results once, building the
// table rows and a summary text side by side. The table goes out first, to stdout or a file, and
// the summary follows on stderr, so redirected output holds the table alone. If the table cannot
// be saved, the command ends without the summary.
constexpr const char* kUsage = "batch FILE... [--format csv|json] [-o OUT] [--show-card]";

int runBatch(const cli::CommandArgs& given) {
    const std::vector<std::string>& files = given.positional;
    const std::string output = given.value("output").value_or("");
    const std::string format = given.value("format").value_or("csv");
    const bool showCard = given.has("show-card");
    if (files.empty() || (format != "csv" && format != "json"))
        return given.usageError();
    const bookmarks::CatalogState catalog = cli::catalogState();
    // hardware_concurrency may return 0 when the count is not known, so the value passed is at
    // least 2: 0 and 1 become 2, 8 stays 8.
    const auto batch =
        orders::readOrderBatch(files, catalog, std::max(2u, std::thread::hardware_concurrency()));

    // The file, the columns of `export`, then what the checks found.
    std::vector<cli::Column> columns = {{"file"}};
    for (cli::Column& c : cli::exportColumns())
        columns.push_back(std::move(c));
    columns.push_back({"findings"});
    std::vector<cli::Row> rows;
    std::string summary;
    size_t skipped = 0;
    for (const orders::BatchOrder& b : batch) {
        // A file without an order adds no rows; its reason appears only in the summary.
        if (!b.order) {
            ++skipped;
            summary += b.path + ": skipped, " + b.problem + "\n";
            continue;
        }
        const orders::Order& order = *b.order;
        const cli::Row header = cli::exportHeader(order, showCard);
        // One text per order line, indexed by the finding's line number, which must therefore be
        // below lineCount. Several findings on a line are joined with "; ", and a line without any
        // keeps an empty cell.
        std::vector<std::string> findings(order.lineCount());
        for (const orders::BatchFinding& f : b.findings)
            findings[f.line] += (findings[f.line].empty() ? "" : "; ") + f.text();
        for (uint16_t i = 0; i < order.lineCount(); ++i) {
            // Cells have no names, only positions, so they must be added in the order the columns
            // were: file, order fields, line fields, findings. The order fields are made once per
            // order and repeated on each of its rows. An order without lines gives no row but
            // still gets its summary.
            cli::Row row = {b.path};
            row.insert(row.end(), header.begin(), header.end());
            const cli::Row line = cli::exportLine(order, i);
            row.insert(row.end(), line.begin(), line.end());
            row.push_back(findings[i]);
            rows.push_back(std::move(row));
        }
        summary += b.path + ": " + std::to_string(order.lineCount()) +
                   (order.lineCount() == 1 ? " line" : " lines") + ", sub-total " +
                   common::formatMoney(order.subtotal()) + ", " +
                   std::to_string(b.findings.size()) +
                   (b.findings.size() == 1 ? " finding\n" : " findings\n");
    }
    // The format was checked at the start, so anything other than csv is json here.
    const std::string table =
        cli::toUtf8(format == "csv" ? cli::tableCsv(columns, rows) : cli::tableJson(columns, rows));
    if (output.empty()) {
        std::fputs(table.c_str(), stdout);
    } else {
        orders::PosixFileOps ops;
        // Card numbers in full are for the owner's eyes only.
        if (!orders::saveFileSafely(
                output,
                std::span(reinterpret_cast<const uint8_t*>(table.data()), table.size()), ops,
                showCard)) {
            std::fprintf(stderr, "kestrava-cli: %s cannot be written\n", output.c_str());
            return cli::kExitCannotWrite;
        }
    }
    std::fputs(cli::toUtf8(summary).c_str(), stderr);
    // Skipped files are also entries of batch, hence the subtraction: 5 entries with 1 skipped are
    // reported as 4 orders.
    std::fprintf(stderr, "%zu orders, %zu rows, %zu files skipped\n", batch.size() - skipped,
                 rows.size(), skipped);
    // A file left out is a failure, though the rest of the table was written.
    return skipped ? cli::kExitFailed : cli::kExitDone;
}

// The option layer checks only that format has a value; runBatch itself refuses anything but the
// two names.
const cli::CommandRegistrar batchCommand(
    {"batch", kUsage,
     "Reads many order files into one table: one row per order line, with the file, the "
     "order's fields as export writes them, and what checking the line against the catalog "
     "found (unknown or discontinued item, price drift, duplicate item, another catalog "
     "stamp). Damaged files are skipped with their reason; a summary per order goes to "
     "stderr, and the exit status is 1 when a file was skipped.",
     runBatch,
     {{"format", 0, true, "csv (the default) or json"},
      {"output", 'o', true, "write the table to OUT instead of stdout"},
      {"show-card", 0, false, "card numbers in full, not masked"}}});

} // namespace
