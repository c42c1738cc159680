// kestrava-cli add: a list of item numbers and quantities (CSV or text, as
// a spreadsheet or an email holds it) added to an order file, with the
// checks of the window's Paste List and a report of every row on stderr.
#include "bookmarks/BookmarkCollection.h"
#include "catalog/CatalogTextFile.h"
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/NumberFormat.h"
#include "common/WholeFile.h"
#include "orders/COrderDoc.h"
#include "orders/DeliveryDate.h"
#include "orders/LineList.h"
#include "orders/OldOrderDialog.h"
#include "orders/OrderFile.h"
#include "platform/Host.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kv;
using orders::ListLine;

constexpr const char* kUsage =
    "add ORDER LIST -o OUT [--no-add-up] [--take-discounts] [--delivery ship|hold|MM/DD/YYYY]";

// Messages of the core go to stderr; questions are answered No.
class StderrUi : public platform::Ui {
public:
    StderrUi() : m_previous(&platform::ui()) { platform::setUi(this); }
    ~StderrUi() override { platform::setUi(m_previous); }
    StderrUi(const StderrUi&) = delete;
    StderrUi& operator=(const StderrUi&) = delete;

    void message(const std::string& text, platform::Icon) override {
        if (!quiet)
            std::fprintf(stderr, "kestrava-cli: %s\n", cli::toUtf8(text).c_str());
    }
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }
    bool quiet = false;

private:
    platform::Ui* m_previous;
};

// "ship", "hold" or a date MM/DD/YYYY; none for anything else.
std::optional<int32_t> parseDelivery(const std::string& text) {
    if (text == "ship")
        return orders::delivery::ShipImmediately;
    if (text == "hold")
        return orders::delivery::HoldUntilNotice;
    int month = 0, day = 0, year = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &month, &day, &year, &end) != 3)
        return std::nullopt;
    const int32_t value = orders::encodeDate(year, month, day);
    return value ? std::optional<int32_t>(value) : std::nullopt;
}

std::string rowReport(const orders::LineListPreview& preview, const ListLine& l,
                      const orders::LineListChoices& choices) {
    std::string text = "row " + std::to_string(l.row) + ": ";
    text += l.number ? itemdb::formatItemNumber(l.number) : "\"" + l.text + "\"";
    if (!l.valid())
        return text + ": not added: " + l.problem();
    if (l.status == ListLine::Status::AddUp)
        return text + (choices.addUp
                           ? ": " + std::to_string(l.quantity) + " added to the " +
                                 std::to_string(orders::quantityBefore(preview, l, choices)) +
                                 " already on the order"
                           : ": already on the order, left out (--no-add-up)");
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
    for (const std::string& text : given.values("delivery")) {
        const auto delivery = parseDelivery(text);
        if (!delivery) {
            std::fprintf(stderr, "kestrava-cli: not a delivery choice: %s\n", text.c_str());
            return cli::kExitUsage;
        }
        choices.delivery = *delivery;
    }
    if (files.size() != 2 || output.empty())
        return given.usageError();
    // A list of item numbers is small; a file far larger is not one.
    const common::WholeFile list = common::readWholeFile(files[1], 16 * 1024 * 1024);
    if (!list) {
        std::fprintf(stderr, "kestrava-cli: %s\n", orders::openFailedMessage(files[1]).c_str());
        return cli::kExitFailed;
    }

    StderrUi ui;
    bookmarks::BookmarkCollection bookmarks;
    orders::OrderFileContext context;
    {
        ui.quiet = true; // a missing catalog file is no concern of a list
        std::unique_ptr<catalog::CatalogTextFile> catalog =
            catalog::CatalogTextFile::open(platform::host());
        context.catalog = {catalog ? catalog->stamp() : 0, catalog && catalog->available()};
        ui.quiet = false;
    }
    context.bookmarks = &bookmarks;
    context.platformCode = usage::platformCode(platform::host().osVersion());
    orders::COrderDoc doc(context);
    size_t dropped = 0;
    doc.setHooks({{}, [&dropped](const orders::OldOrderDialog& d) { dropped = d.rows().size(); }});
    if (!doc.openDocument(files[0]))
        return cli::kExitFailed;
    if (dropped)
        std::fprintf(stderr,
                     "kestrava-cli: the order is of an older version: re-priced, %zu "
                     "items no longer sold taken off\n",
                     dropped);

    const orders::LineListPreview preview = orders::previewLineList(
        std::string_view(reinterpret_cast<const char*>(list.bytes.data()), list.bytes.size()),
        doc.order());
    std::string report;
    if (preview.heading)
        report += "heading: " + *preview.heading + "\n";
    size_t taken = 0;
    for (const ListLine& l : preview.lines) {
        report += rowReport(preview, l, choices) + "\n";
        if (l.valid() && (l.status != ListLine::Status::AddUp || choices.addUp))
            ++taken;
    }
    std::fputs(cli::toUtf8(report).c_str(), stderr);
    const size_t refused = preview.lines.size() - preview.validCount();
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

const cli::CommandRegistrar addCommand(
    {"add", kUsage,
     "Adds a list of item numbers and quantities (CSV or text, with or without a heading) to "
     "ORDER and saves the result as OUT; every row is reported on stderr.",
     runAdd,
     {{"output", 'o', true, "the order file to write (ORDER stays as it is)"},
      {"no-add-up", 0, false, "a row for an item already on the order is left out, not added up"},
      {"take-discounts", 0, false, "quantities close to a discount are raised to it"},
      {"delivery", 0, true, "live material: ship, hold or a date MM/DD/YYYY"}}});

} // namespace
