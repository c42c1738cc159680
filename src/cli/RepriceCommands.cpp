// kestrava-cli reprice: what opening an older order does to its prices.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/OrderOpening.h"
#include "common/NumberFormat.h"
#include "orders/OldOrderDialog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kv;

constexpr const char* kUsage = "reprice ORDER [-o OUT] [--format text|csv|json]";

// Writes the changes as one JSON object: the changed lines, then the old and new sub-totals.
// Amounts go in without quotes, so the text from formatNumber has to be a valid JSON number; item
// number and description are quoted by jsonString.
std::string priceChangeJson(const orders::PriceChanges& changes) {
    auto amount = [](int64_t cents) { return common::formatNumber(cents, 2, false); };
    std::string text = "{\"lines\": [";
    for (size_t i = 0; i < changes.lines.size(); ++i) {
        const orders::PriceChange& c = changes.lines[i];
        // The separator is written before a line and not after it, so the last one has no trailing
        // comma. An empty list closes at once as "[]".
        text += std::string(i ? ",\n " : "\n ") + "{\"item_number\": " +
                cli::jsonString(itemdb::formatItemNumber(c.itemNumber)) +
                ", \"description\": " + cli::jsonString(orders::itemDescription(c.itemNumber)) +
                ", \"quantity\": " + std::to_string(c.quantity) + ", \"old_unit_price\": " +
                amount(c.oldUnitPrice) + ", \"new_unit_price\": " + amount(c.newUnitPrice) +
                ", \"difference\": " + amount(c.difference()) + "}";
    }
    text += changes.lines.empty() ? "]" : "\n]";
    return text + ", \"old_subtotal\": " + amount(changes.oldSubtotal) +
           ", \"new_subtotal\": " + amount(changes.newSubtotal) + "}\n";
}

int runReprice(const cli::CommandArgs& given) {
    const std::vector<std::string>& files = given.positional;
    const std::string output = given.value("output").value_or("");
    const std::string format = given.value("format").value_or("text");
    if (files.size() != 1 || (format != "text" && format != "csv" && format != "json")) {
        return given.usageError();
    }
    auto opened = cli::openOrder(files[0]);
    if (!opened)
        return cli::kExitFailed;
    // A current order is re-priced by nobody: nothing moved.
    orders::PriceChanges changes = opened->priceChanges.value_or(orders::PriceChanges{});
    // Both sub-totals are set to the order's present one, so that csv and json keep their usual
    // shape and show no difference, instead of the default values of an empty PriceChanges.
    if (!opened->priceChanges)
        changes.oldSubtotal = changes.newSubtotal = opened->doc->order().subtotal();
    std::string text;
    // The dropped items appear in the text report; csv and json are built from the price changes
    // alone. The text branch falls back to a short notice when opening the order made no report.
    if (format == "csv")
        text = orders::priceChangeCsv(changes);
    else if (format == "json")
        text = priceChangeJson(changes);
    else if (opened->oldOrderReport)
        text = *opened->oldOrderReport;
    else
        text = "The order is of the current version: nothing was re-priced.\n" +
               orders::priceChangeText(changes);
    // The report is printed before the order is saved, so a failed save still leaves the full
    // report on stdout and shows in the exit code. Without -o nothing is saved.
    std::fputs(cli::toUtf8(text).c_str(), stdout);
    if (!output.empty() && !opened->doc->saveAs(output))
        return cli::kExitCannotWrite;
    return cli::kExitDone;
}

// Constructing this object registers the command under its name, with the help text and options
// that runReprice reads. An option read there by name has to be listed here.
const cli::CommandRegistrar repriceCommand(
    {"reprice", kUsage,
     "Opens ORDER as the program does (an older order is re-priced to the current catalog and "
     "loses the items no longer sold) and prints the Old Order report: the dropped items, the "
     "lines whose unit price changed and the old and new sub-total.",
     runReprice,
     {{"output", 'o', true, "save the re-priced order as OUT (ORDER stays as it is)"},
      {"format", 0, true, "text (the default), csv or json"}}});

} // namespace
