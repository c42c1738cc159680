// kestrava-cli show / export / merge: order files for scripts and for a
// supplier's order system.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/OrderOpening.h"
#include "cli/OrderRows.h"
#include "common/NumberFormat.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace kv;
using namespace kv::cli;
using orders::OrderInfo;
using F = orders::OrderInfo::Field;

int runShow(const CommandArgs& given) {
    const std::vector<std::string>& files = given.positional;
    if (files.size() != 1)
        return given.usageError();
    auto opened = openOrder(files[0]);
    if (!opened)
        return cli::kExitFailed;
    // Re-priced lines and dropped items are told on stderr, beside the data.
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    const orders::Order& order = opened->doc->order();
    const OrderInfo& info = order.info();
    auto out = [](const std::string& s) { std::fputs(cli::toUtf8(s).c_str(), stdout); };
    // Empty fields leave no line, so a missing label in the printout means an empty field in the
    // order.
    auto field = [&](const char* label, F f) {
        const std::string text = info.text(f);
        if (!text.empty())
            out(std::string("  ") + label + ": " + text + "\n");
    };

    // The path is already in the system's encoding; only the order's texts
    // are Windows-1252.
    std::printf("Order file %s ", files[0].c_str());
    out("(" + signatureName(opened->doc->openedVersion()) + ")\n");
    out(oldOrderReport(*opened));
    struct Labelled {
        const char* label;
        F field;
    };
    // The heading is printed even if all its fields are empty. The fields follow in the order of
    // the list, and the three street lines share one label.
    auto block = [&](const char* heading, std::initializer_list<Labelled> fields) {
        out(std::string(heading) + ":\n");
        for (const auto& f : fields)
            field(f.label, f.field);
    };
    block("Ship to", {{"School", F::ShipSchool},
                      {"Teacher", F::ShipTeacher},
                      {"Street", F::ShipStreet1},
                      {"Street", F::ShipStreet2},
                      {"Street", F::ShipStreet3},
                      {"City", F::ShipCity},
                      {"State", F::ShipState},
                      {"Zip", F::ShipZip}});
    if (const std::string phone = shipPhone(info); !phone.empty())
        out("  Phone: " + phone + "\n");
    block("Bill to", {{"P.O. Number", F::PoNumber},
                      {"School or District", F::BillSchool},
                      {"Street", F::BillStreet1},
                      {"Street", F::BillStreet2},
                      {"Street", F::BillStreet3},
                      {"City", F::BillCity},
                      {"State", F::BillState},
                      {"Zip", F::BillZip}});
    out(std::string("Credit card: ") + cardTypeName(info.cardType()) + "\n");
    // The number is masked unless --show-card was given. Number and expiry are printed for any
    // card type, even when empty, while the name goes through field() and is left out when it is
    // blank.
    if (info.cardType() != OrderInfo::NoCard) {
        out("  Number: " + cardNumber(info, given.has("show-card")) + "\n");
        out("  Expires: " + info.text(F::CardMonth) + "/" + info.text(F::CardYear) + "\n");
        field("Name", F::CardName);
    }
    // The rate is formatted with three decimals, unlike the money amounts, so the two formatters
    // must not be swapped.
    out(info.taxMode() == OrderInfo::PaysTax
            ? "Tax: pays tax at " + common::formatNumber(info.taxRate(), 3, false) + "%\n"
            : std::string("Tax: not required to pay tax\n"));
    if (const auto& notes = order.orderText(orders::OrderText::Notes))
        out("Order notes:\n  " + *notes + "\n");

    out("Lines: " + std::to_string(order.lineCount()) + "\n");
    // The heading and the rows below use the same column widths and share this buffer; a width
    // changed in one format has to be changed in the other. snprintf keeps within the buffer and
    // ends the text with a null.
    char row[256];
    std::snprintf(row, sizeof row, "  %5s  %-8s  %-40s %8s %5s %12s %14s  %s\n", "Line", "Item",
                  "Description", "Quantity", "Units", "Unit price", "Extended", "Delivery");
    out(row);
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        const LineView v = viewOf(order, i);
        // %-40.40s both pads and cuts the description to 40 bytes, which equals 40 characters only
        // while the text is still one byte per character. out() converts afterwards; converting
        // first could cut a UTF-8 sequence in two and would upset the columns. Line numbers shown
        // start at 1, the index at 0.
        std::snprintf(row, sizeof row, "  %5u  %-8s  %-40.40s %8d %5s %12s %14s  %s\n",
                      unsigned(i) + 1, v.number.c_str(), v.description.c_str(), v.quantity,
                      v.units.c_str(), common::formatMoney(v.unitPrice).c_str(),
                      common::formatMoney(v.extended).c_str(), v.delivery.c_str());
        out(row);
        // The note has a line of its own outside the row buffer, so its length is not limited by
        // it.
        if (!v.note.empty())
            out("         Note: " + v.note + "\n");
    }
    out("Sub-total: " + common::formatMoney(order.subtotal()) + "\n");
    out("Tax: " + common::formatMoney(order.taxAmount()) + "\n");
    out("Total: " + common::formatMoney(order.total()) + "\n");
    out("Bookmark sets:\n");
    // Only a count of exactly 1 takes the singular: "0 bookmarks", "1 bookmark", "2 bookmarks".
    for (size_t s = 0; s < opened->bookmarks.setCount(); ++s) {
        const auto* set = opened->bookmarks.setAt(s);
        out("  " + set->nameText() + " (" + std::to_string(set->count()) + " bookmark" +
            (set->count() == 1 ? "" : "s") + ")\n");
    }
    out("Usage code: " + usageCode(order) + "\n");
    return cli::kExitDone;
}

int runExport(const CommandArgs& given) {
    // A missing --format becomes an empty string, which is neither csv nor json, so it ends in the
    // same usage error as an unknown format.
    const std::string format = given.value("format").value_or("");
    if (given.positional.size() != 1 || (format != "csv" && format != "json"))
        return given.usageError();
    auto opened = openOrder(given.positional[0]);
    if (!opened)
        return cli::kExitFailed;
    // Re-priced lines and dropped items are told on stderr, beside the data.
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    const orders::Order& order = opened->doc->order();
    // Header fields repeated on every row, then the line's own.
    const cli::Row header = cli::exportHeader(order, given.has("show-card"));
    // Each row is a copy of the header fields followed by the fields of one line, and this order
    // must agree with exportColumns(). An order without lines gives no rows, so its header fields
    // do not appear in the output.
    std::vector<cli::Row> rows;
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        cli::Row row = header;
        const cli::Row line = cli::exportLine(order, i);
        row.insert(row.end(), line.begin(), line.end());
        rows.push_back(std::move(row));
    }
    // The table is built from the order's own encoding and converted once as a whole.
    // exportHeader, exportLine and the table functions must therefore not return UTF-8, or it
    // would be encoded twice.
    const std::string text = format == "csv" ? cli::tableCsv(cli::exportColumns(), rows)
                                             : cli::tableJson(cli::exportColumns(), rows);
    std::fputs(cli::toUtf8(text).c_str(), stdout);
    return cli::kExitDone;
}

int runMerge(const CommandArgs& given) {
    const std::vector<std::string>& files = given.positional;
    // A missing option and an empty name are treated alike, so saveAs is not called without a
    // path.
    const std::string output = given.value("output").value_or("");
    if (files.size() != 2 || output.empty())
        return given.usageError();
    auto opened = openOrder(files[0]);
    if (!opened)
        return cli::kExitFailed;
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    orders::COrderDoc& doc = *opened->doc;
    // The merge changes the document in memory. When it fails, the function returns before saveAs,
    // so no half-merged order is written to OUT.
    if (!doc.mergeOrderFile(files[1])) {
        if (const std::string why = doc.lastProblem().text(); !why.empty())
            std::fprintf(stderr, "kestrava-cli: %s\n", why.c_str());
        return cli::kExitFailed;
    }
    // A failed save has an exit code of its own, so that a script can tell it from an input file
    // that could not be opened or merged.
    return doc.saveAs(output) ? cli::kExitDone : cli::kExitCannotWrite;
}

// Shared by show and export, and defined above their registrars so that it is initialized before
// they copy it.
const cli::CliOption kShowCard{"show-card", 0, false, "the card number in full, not masked"};

const cli::CommandRegistrar showCommand({"show", "show FILE [--show-card]",
                                         "Prints an order file: information, lines, totals, "
                                         "bookmark sets and usage code (card number masked).",
                                         runShow,
                                         {kShowCard}});
const cli::CommandRegistrar exportCommand(
    {"export",
     "export FILE --format csv|json [--show-card]",
     "One row per order line with the order's header fields, for an order system.",
     runExport,
     {{"format", 0, true, "csv or json"}, kShowCard}});
const cli::CommandRegistrar mergeCommand(
    {"merge",
     "merge FILE OTHER -o OUT",
     "Adds the lines and bookmark sets of OTHER to FILE and saves the result as OUT.",
     runMerge,
     {{"output", 'o', true, "the order file to write (FILE and OTHER stay as they are)"}}});

} // namespace
