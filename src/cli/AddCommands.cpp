// kestrava-cli add: a list of item numbers and quantities (CSV or text, as
// a spreadsheet or an email holds it) added to an order file, with the
// checks of the window's Paste List and a report of every row on stderr.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/OrderOpening.h"
#include "common/NumberFormat.h"
#include "common/NumberText.h"
#include "common/WholeFile.h"
#include "orders/DeliveryDate.h"
#include "orders/LineList.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kv;
using orders::ListLine;

// Adds the rows of a list file to an order and writes the result under another name. runAdd holds
// the whole sequence: it settles the choices from the options, reads the list and the order, has
// previewLineList match the rows, words each row with rowReport, then applies that same preview
// with addLineList and saves. Preview and choices are shared by the report and the change, so both
// must be given the same pair. The save is the last step that can fail, so nothing is written when
// an earlier one ends the command.
constexpr const char* kUsage =
    "add ORDER LIST -o OUT [--no-add-up] [--take-discounts] [--delivery ship|hold|MM/DD/YYYY]";

// "ship", "hold" or a date MM/DD/YYYY (month and day of one or two digits);
// none for anything else.
std::optional<int32_t> parseDelivery(const std::string& text) {
    if (text == "ship")
        return orders::delivery::ShipImmediately;
    if (text == "hold")
        return orders::delivery::HoldUntilNotice;
    const size_t slash1 = text.find('/');
    // slash2 ends up as npos when either slash is missing, so the one test below covers both
    // cases.
    const size_t slash2 = slash1 == std::string::npos ? slash1 : text.find('/', slash1 + 1);
    if (slash2 == std::string::npos)
        return std::nullopt;
    const std::string_view all(text);
    // For "7/4/2025" the slashes are at 1 and 3, which gives "7", "4" and "2025". Anything after a
    // further slash stays in the year text, so "7/4/2025/" has a year of five characters and is
    // refused.
    const std::string_view monthText = all.substr(0, slash1);
    const std::string_view dayText = all.substr(slash1 + 1, slash2 - slash1 - 1);
    const std::string_view yearText = all.substr(slash2 + 1);
    // The year needs exactly four digits, so that "25" is not taken for the year 25. An empty
    // month or day passes this test and is left to the number reader.
    if (monthText.size() > 2 || dayText.size() > 2 || yearText.size() != 4)
        return std::nullopt;
    // Unsigned, so that a sign is refused too.
    const auto month = common::parseNumberIn(monthText, 1u, 12u);
    const auto day = common::parseNumberIn(dayText, 1u, 31u);
    const auto year = common::parseNumberIn(yearText, 0u, 9999u);
    if (!month || !day || !year)
        return std::nullopt;
    // No date for a year a delivery cannot have or a day past the month's end.
    const int32_t value = orders::encodeDate(int(*year), int(*month), int(*day));
    // encodeDate gives 0 for a date it refuses. 02/30/2025 passes the ranges above and becomes
    // none here.
    return value ? std::optional<int32_t>(value) : std::nullopt;
}

// Words one row of the preview. The cases are tried in order: a row that cannot be added, an item
// already on the order, then a new line, which alone carries price, description and notes. A row
// without an item number is named by its own text in quotes.
std::string rowReport(const orders::LineListPreview& preview, const ListLine& l,
                      const orders::LineListChoices& choices) {
    std::string text = "row " + std::to_string(l.row) + ": ";
    text += l.number ? itemdb::formatItemNumber(l.number) : "\"" + l.text + "\"";
    if (!l.valid())
        return text + ": not added: " + l.problem();
    // For a row of 3 where quantityBefore gives 2, this reads "3 added to the 2 already on the
    // order".
    if (l.status == ListLine::Status::AddUp)
        return text + (choices.addUp
                           ? ": " + std::to_string(l.quantity) + " added to the " +
                                 std::to_string(orders::quantityBefore(preview, l, choices)) +
                                 " already on the order"
                           : ": already on the order, left out (--no-add-up)");
    // The notes follow the quantity the preview holds. A quantity raised for a discount therefore
    // shows only in its note, not in the "N x price" part.
    std::string notes;
    if (l.discountOffer)
        notes += choices.takeDiscounts
                     ? "; raised to " + std::to_string(l.discountFrom) + " for the discount price"
                     : "; discount from " + std::to_string(l.discountFrom) + " at " +
                           common::formatMoney(l.discountUnitPrice) + " (--take-discounts)";
    if (l.liveMaterial && !choices.delivery)
        notes += "; live material without a delivery date (--delivery)";
    return text + ": " + std::to_string(l.quantity) + " x " + common::formatMoney(l.unitPrice) +
           " " + l.description + notes;
}

int runAdd(const cli::CommandArgs& given) {
    const std::vector<std::string>& files = given.positional;
    const std::string output = given.value("output").value_or("");
    orders::LineListChoices choices;
    if (given.has("no-add-up"))
        choices.addUp = false;
    if (given.has("take-discounts"))
        choices.takeDiscounts = true;
    // Every value given is checked and the last one stays: "--delivery ship --delivery hold"
    // leaves hold, while a bad value ends the command even if a good one follows it.
    for (const std::string& text : given.values("delivery")) {
        const auto delivery = parseDelivery(text);
        if (!delivery) {
            std::fprintf(stderr, "kestrava-cli: not a delivery choice: %s\n", text.c_str());
            return cli::kExitUsage;
        }
        choices.delivery = *delivery;
    }
    // An empty output covers both a missing -o and one given as an empty string.
    if (files.size() != 2 || output.empty())
        return given.usageError();
    // A list of item numbers is small; a file far larger is not one.
    const common::WholeFile list = common::readWholeFile(files[1], 16 * 1024 * 1024);
    if (!list) {
        std::fprintf(stderr, "kestrava-cli: %s\n", orders::openFailedMessage(files[1]).c_str());
        return cli::kExitFailed;
    }

    const auto opened = cli::openOrder(files[0]);
    if (!opened)
        return cli::kExitFailed;
    if (opened->droppedItems)
        std::fprintf(stderr,
                     "kestrava-cli: the order is of an older version: re-priced, %zu "
                     "items no longer sold taken off\n",
                     opened->droppedItems);
    orders::COrderDoc& doc = *opened->doc;

    // The bytes go in with their length, so a zero byte in the file does not cut the list short at
    // this point.
    const orders::LineListPreview preview = orders::previewLineList(
        std::string_view(reinterpret_cast<const char*>(list.bytes.data()), list.bytes.size()),
        doc.order());
    std::string report;
    if (preview.heading)
        report += "heading: " + *preview.heading + "\n";
    // Counts the rows that will go in, under the same rule rowReport words them by: valid, and not
    // an add-up row when --no-add-up is given. The closing message prints this count, so the
    // condition has to change together with the choices.
    size_t taken = 0;
    for (const ListLine& l : preview.lines) {
        report += rowReport(preview, l, choices) + "\n";
        if (l.valid() && (l.status != ListLine::Status::AddUp || choices.addUp))
            ++taken;
    }
    std::fputs(cli::toUtf8(report).c_str(), stderr);
    // A row left out by --no-add-up is valid, so it counts neither as taken nor as refused. Of 5
    // rows with one invalid and one left out that way, 3 are taken and 1 is refused.
    const size_t refused = preview.lines.size() - preview.validCount();
    // Stops before the order is touched, so no copy without additions is saved. This also happens
    // when every row was valid but left out by --no-add-up.
    if (taken == 0) {
        std::fprintf(stderr, "kestrava-cli: no line to add; %s not written\n", output.c_str());
        return cli::kExitFailed;
    }
    const orders::LineResult added = orders::addLineList(doc.order(), preview, choices);
    if (!added) {
        std::fprintf(stderr, "kestrava-cli: %s\n", added.message().c_str());
        return cli::kExitFailed;
    }
    if (!doc.saveAs(output))
        return cli::kExitFailed;
    std::fprintf(stderr, "%zu of %zu lines added", taken, preview.lines.size());
    if (refused)
        std::fprintf(stderr, "; %zu could not be", refused);
    std::fprintf(stderr, ". Sub-total %s\n", common::formatMoney(doc.order().subtotal()).c_str());
    // A row left out is invalid input, even though the rest was saved.
    return refused ? cli::kExitFailed : cli::kExitDone;
}

// runAdd looks its options up by these long names, so renaming one here means renaming it there
// too.
const cli::CommandRegistrar addCommand(
    {"add",
     kUsage,
     "Adds a list of item numbers and quantities (CSV or text, with or without a heading) to "
     "ORDER and saves the result as OUT; every row is reported on stderr.",
     runAdd,
     {{"output", 'o', true, "the order file to write (ORDER stays as it is)"},
      {"no-add-up", 0, false, "a row for an item already on the order is left out, not added up"},
      {"take-discounts", 0, false, "quantities close to a discount are raised to it"},
      {"delivery", 0, true, "live material: ship, hold or a date MM/DD/YYYY"}}});

} // namespace
