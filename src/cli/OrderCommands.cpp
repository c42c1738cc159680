// kestrava-cli show / export / merge: order files for scripts and for a
// supplier's order system.
#include "bookmarks/BookmarkCollection.h"
#include "catalog/CatalogTextFile.h"
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "orders/COrderDoc.h"
#include "orders/DeliveryDate.h"
#include "orders/OldOrderDialog.h"
#include "orders/OrderFile.h"
#include "orders/PosixFileOps.h"
#include "orders/SafeSave.h"
#include "platform/Host.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kv;
using orders::OrderInfo;
using F = orders::OrderInfo::Field;

// "(217) 555-0134", or the number alone when there is no area code.
std::string shipPhone(const OrderInfo& info) {
    const std::string& area = info.text(F::ShipAreaCode);
    const std::string& phone = info.text(F::ShipPhone);
    if (area.empty())
        return phone;
    return "(" + area + ") " + phone;
}

// While it lives, the core's messages go to stderr (or nowhere, quiet) and
// questions are answered No.
class ScopedCliUi : public platform::Ui {
public:
    explicit ScopedCliUi(bool quiet) : m_quiet(quiet), m_previous(&platform::ui()) {
        platform::setUi(this);
    }
    ~ScopedCliUi() override { platform::setUi(m_previous); }
    ScopedCliUi(const ScopedCliUi&) = delete;
    ScopedCliUi& operator=(const ScopedCliUi&) = delete;

    void message(const std::string& text, platform::Icon) override {
        if (!m_quiet)
            std::fprintf(stderr, "kestrava-cli: %s\n", text.c_str());
    }
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }

private:
    bool m_quiet;
    platform::Ui* m_previous;
};

struct Options {
    std::vector<std::string> files;
    std::string format;
    std::string output;
    bool showCard = false;
    bool ok = true;
};

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--show-card") {
            o.showCard = true;
        } else if ((a == "--format" || a == "--output" || a == "-o") && i + 1 < args.size()) {
            (a == "--format" ? o.format : o.output) = args[++i];
        } else if (a.rfind("--format=", 0) == 0) {
            o.format = a.substr(9);
        } else {
            // Options were checked before: anything else is a file, even
            // one whose name begins with '-' (given after "--").
            o.files.push_back(a);
        }
    }
    return o;
}

int usage(const char* text) {
    std::fprintf(stderr, "Usage: kestrava-cli %s\n", text);
    return cli::kExitUsage;
}

// The catalog text database's stamp decides whether bookmarks still fit.
bookmarks::CatalogState catalogState() {
    std::unique_ptr<catalog::CatalogTextFile> catalog;
    {
        ScopedCliUi quiet(true);
        catalog = catalog::CatalogTextFile::open(platform::host());
    }
    bookmarks::CatalogState state;
    if (catalog) {
        state.available = catalog->available();
        state.stamp = catalog->stamp();
    }
    return state;
}

// An order file opened as the program opens it (older ones re-priced).
struct OpenedOrder {
    bookmarks::BookmarkCollection bookmarks;
    std::unique_ptr<orders::COrderDoc> doc;
    std::optional<std::vector<std::string>> oldOrderRows;
    int version = 0;
};

// Where and why a damaged file is damaged, under the window's message.
void printProblem(const orders::COrderDoc& doc) {
    const std::string why = doc.lastProblem().text();
    if (!why.empty())
        std::fprintf(stderr, "kestrava-cli: %s\n", why.c_str());
}

std::unique_ptr<OpenedOrder> openOrder(const std::string& path) {
    auto opened = std::make_unique<OpenedOrder>();
    orders::OrderFileContext context;
    context.catalog = catalogState();
    context.bookmarks = &opened->bookmarks;
    context.platformCode = usage::platformCode(platform::host().osVersion());
    opened->doc = std::make_unique<orders::COrderDoc>(context);
    OpenedOrder* raw = opened.get();
    opened->doc->setHooks(
        {{}, [raw](const orders::OldOrderDialog& dialog) { raw->oldOrderRows = dialog.rows(); }});
    if (const auto file = orders::readOrderFile(path))
        if (auto v = orders::signatureVersion(file.bytes))
            opened->version = *v;
    ScopedCliUi messages(false);
    if (!opened->doc->openDocument(path)) {
        printProblem(*opened->doc);
        return nullptr;
    }
    return opened;
}

// The "Old Order" report of an older file that was re-priced on opening,
// or nothing for a file of the current version.
std::string oldOrderReport(const OpenedOrder& opened) {
    if (!opened.oldOrderRows)
        return {};
    std::string text = std::string(orders::OldOrderDialog::kTitle) + ": " +
                       orders::OldOrderDialog::kWarning + "\n  " + orders::OldOrderDialog::kGroup +
                       ":\n";
    for (const auto& row : *opened.oldOrderRows)
        text += "    " + row + "\n";
    return text;
}

std::string signatureName(int version) {
    const auto bytes = orders::signatureBytes(version);
    return std::string(bytes.begin(), bytes.end() - 1);
}

std::string cardNumber(const OrderInfo& info, bool showCard) {
    const std::string number =
        info.text(F::Card1) + info.text(F::Card2) + info.text(F::Card3) + info.text(F::Card4);
    if (showCard || number.size() <= 4)
        return showCard ? number : std::string(number.size(), '*');
    return std::string(number.size() - 4, '*') + number.substr(number.size() - 4);
}

const char* cardTypeName(uint8_t type) {
    switch (type) {
    case OrderInfo::MasterCard:
        return "Master Card";
    case OrderInfo::Visa:
        return "Visa";
    default:
        return "none";
    }
}

std::string deliveryText(int32_t value) {
    if (value == orders::delivery::None)
        return "";
    if (value == orders::delivery::ShipImmediately)
        return "Ship immediately";
    if (value == orders::delivery::HoldUntilNotice)
        return "Hold until further notice";
    if (auto date = orders::decodeDate(value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
        return text;
    }
    return "date " + std::to_string(value);
}

struct LineView {
    std::string number, description, units, delivery, note;
    int32_t quantity, unitPrice;
    int64_t extended;
};

LineView viewOf(const orders::Order& order, uint16_t i) {
    const orders::OrderLine& line = order.line(i);
    LineView v;
    v.number = itemdb::formatItemNumber(line.itemNumber);
    v.units = "EA";
    if (auto item = order.lineItemIndex(i)) {
        const itemdb::ItemRecord record = itemdb::readItemRecord(*item);
        for (const auto& part : record.description) {
            if (part[0] == 0)
                continue;
            if (!v.description.empty())
                v.description += ' ';
            v.description += part;
        }
        if (record.packageSize != 0)
            v.units =
                std::to_string(record.packageSize < 0 ? -record.packageSize : record.packageSize);
    }
    v.quantity = line.quantity;
    v.unitPrice = line.unitPrice;
    v.extended = line.extendedPrice();
    v.delivery = deliveryText(line.delivery);
    v.note = order.lineNote(i).value_or("");
    return v;
}

// The code the printed order form would carry: the fixed words (line count,
// this system's platform code) are refreshed first, on a copy.
std::string usageCode(const orders::Order& order) {
    usage::UsageCounters copy = order.usage();
    usage::refreshFixedWords(copy, order.lineCount(),
                             usage::platformCode(platform::host().osVersion()));
    return usage::encodeUsage(copy, 60).value_or("");
}

int runShow(const std::vector<std::string>& args) {
    const Options o = parseOptions(args);
    if (!o.ok || o.files.size() != 1 || !o.format.empty() || !o.output.empty())
        return usage("show FILE [--show-card]");
    auto opened = openOrder(o.files[0]);
    if (!opened)
        return cli::kExitFailed;
    // Re-priced lines and dropped items are told on stderr, beside the data.
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    const orders::Order& order = opened->doc->order();
    const OrderInfo& info = order.info();
    auto out = [](const std::string& s) { std::fputs(cli::toUtf8(s).c_str(), stdout); };
    auto field = [&](const char* label, F f) {
        const std::string text = info.text(f);
        if (!text.empty())
            out(std::string("  ") + label + ": " + text + "\n");
    };

    // The path is already in the system's encoding; only the order's texts
    // are Windows-1252.
    std::printf("Order file %s ", o.files[0].c_str());
    out("(" + signatureName(opened->version) + ")\n");
    out(oldOrderReport(*opened));
    struct Labelled {
        const char* label;
        F field;
    };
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
    if (info.cardType() != OrderInfo::NoCard) {
        out("  Number: " + cardNumber(info, o.showCard) + "\n");
        out("  Expires: " + info.text(F::CardMonth) + "/" + info.text(F::CardYear) + "\n");
        field("Name", F::CardName);
    }
    out(info.taxMode() == OrderInfo::PaysTax
            ? "Tax: pays tax at " + common::formatNumber(info.taxRate(), 3, false) + "%\n"
            : std::string("Tax: not required to pay tax\n"));
    if (const auto& notes = order.orderText(orders::OrderText::Notes))
        out("Order notes:\n  " + *notes + "\n");

    out("Lines: " + std::to_string(order.lineCount()) + "\n");
    char row[256];
    std::snprintf(row, sizeof row, "  %5s  %-8s  %-40s %8s %5s %12s %14s  %s\n", "Line", "Item",
                  "Description", "Quantity", "Units", "Unit price", "Extended", "Delivery");
    out(row);
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        const LineView v = viewOf(order, i);
        std::snprintf(row, sizeof row, "  %5u  %-8s  %-40.40s %8d %5s %12s %14s  %s\n",
                      unsigned(i) + 1, v.number.c_str(), v.description.c_str(), v.quantity,
                      v.units.c_str(), common::formatMoney(v.unitPrice).c_str(),
                      common::formatMoney(v.extended).c_str(), v.delivery.c_str());
        out(row);
        if (!v.note.empty())
            out("         Note: " + v.note + "\n");
    }
    out("Sub-total: " + common::formatMoney(order.subtotal()) + "\n");
    out("Tax: " + common::formatMoney(order.taxAmount()) + "\n");
    out("Total: " + common::formatMoney(order.total()) + "\n");
    out("Bookmark sets:\n");
    for (size_t s = 0; s < opened->bookmarks.setCount(); ++s) {
        const auto* set = opened->bookmarks.setAt(s);
        out("  " + set->nameText() + " (" + std::to_string(set->count()) + " bookmark" +
            (set->count() == 1 ? "" : "s") + ")\n");
    }
    out("Usage code: " + usageCode(order) + "\n");
    return cli::kExitDone;
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}


int runExport(const std::vector<std::string>& args) {
    const Options o = parseOptions(args);
    if (!o.ok || o.files.size() != 1 || (o.format != "csv" && o.format != "json") ||
        !o.output.empty())
        return usage("export FILE --format csv|json [--show-card]");
    auto opened = openOrder(o.files[0]);
    if (!opened)
        return cli::kExitFailed;
    // Re-priced lines and dropped items are told on stderr, beside the data.
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    const orders::Order& order = opened->doc->order();
    const OrderInfo& info = order.info();

    // Header fields repeated on every row, then the line's own.
    std::vector<std::pair<const char*, std::string>> header = {
        {"po_number", info.text(F::PoNumber)},
        {"ship_school", info.text(F::ShipSchool)},
        {"ship_teacher", info.text(F::ShipTeacher)},
        {"ship_street1", info.text(F::ShipStreet1)},
        {"ship_street2", info.text(F::ShipStreet2)},
        {"ship_street3", info.text(F::ShipStreet3)},
        {"ship_city", info.text(F::ShipCity)},
        {"ship_state", info.text(F::ShipState)},
        {"ship_zip", info.text(F::ShipZip)},
        {"ship_phone", shipPhone(info)},
        {"bill_school", info.text(F::BillSchool)},
        {"bill_street1", info.text(F::BillStreet1)},
        {"bill_street2", info.text(F::BillStreet2)},
        {"bill_street3", info.text(F::BillStreet3)},
        {"bill_city", info.text(F::BillCity)},
        {"bill_state", info.text(F::BillState)},
        {"bill_zip", info.text(F::BillZip)},
        {"card_type", info.cardType() == OrderInfo::NoCard ? "" : cardTypeName(info.cardType())},
        {"card_number", info.cardType() == OrderInfo::NoCard ? "" : cardNumber(info, o.showCard)},
        {"card_expires", info.cardType() == OrderInfo::NoCard
                             ? ""
                             : info.text(F::CardMonth) + "/" + info.text(F::CardYear)},
        {"card_name", info.cardType() == OrderInfo::NoCard ? "" : info.text(F::CardName)},
        {"tax_rate", info.taxMode() == OrderInfo::PaysTax
                         ? common::formatNumber(info.taxRate(), 3, false)
                         : "exempt"},
        {"subtotal", common::formatNumber(order.subtotal(), 2, false)},
        {"tax", common::formatNumber(order.taxAmount(), 2, false)},
        {"total", common::formatNumber(order.total(), 2, false)},
        {"usage_code", usageCode(order)},
    };
    const char* lineColumns[] = {"line",       "item_number",    "description", "quantity", "units",
                                 "unit_price", "extended_price", "delivery",    "note"};
    const bool csv = o.format == "csv";
    std::string text;
    if (csv) {
        for (const auto& [name, value] : header)
            text += std::string(name) + ",";
        for (size_t c = 0; c < std::size(lineColumns); ++c)
            text += std::string(lineColumns[c]) + (c + 1 < std::size(lineColumns) ? "," : "\r\n");
    } else {
        text += "[";
    }
    for (uint16_t i = 0; i < order.lineCount(); ++i) {
        const LineView v = viewOf(order, i);
        const std::string values[] = {std::to_string(i + 1),
                                      v.number,
                                      v.description,
                                      std::to_string(v.quantity),
                                      v.units,
                                      common::formatNumber(v.unitPrice, 2, false),
                                      common::formatNumber(v.extended, 2, false),
                                      v.delivery,
                                      v.note};
        if (csv) {
            for (const auto& [name, value] : header)
                text += csvField(value) + ",";
            for (size_t c = 0; c < std::size(values); ++c)
                text += csvField(values[c]) + (c + 1 < std::size(values) ? "," : "\r\n");
        } else {
            text += i ? ",\n {" : "\n {";
            for (const auto& [name, value] : header)
                text += cli::jsonString(name) + ": " + cli::jsonString(value) + ", ";
            for (size_t c = 0; c < std::size(values); ++c) {
                const bool number = c == 0 || c == 3;
                text += cli::jsonString(lineColumns[c]) + ": " +
                        (number ? values[c] : cli::jsonString(values[c])) +
                        (c + 1 < std::size(values) ? ", " : "}");
            }
        }
    }
    if (!csv)
        text += order.lineCount() ? "\n]\n" : "]\n";
    std::fputs(cli::toUtf8(text).c_str(), stdout);
    return cli::kExitDone;
}

int runMerge(const std::vector<std::string>& args) {
    const Options o = parseOptions(args);
    if (!o.ok || o.files.size() != 2 || o.output.empty() || !o.format.empty() || o.showCard)
        return usage("merge FILE OTHER -o OUT");
    auto opened = openOrder(o.files[0]);
    if (!opened)
        return cli::kExitFailed;
    std::fputs(cli::toUtf8(oldOrderReport(*opened)).c_str(), stderr);
    ScopedCliUi messages(false);
    orders::COrderDoc& doc = *opened->doc;
    if (!doc.mergeOrderFile(o.files[1])) {
        printProblem(doc);
        return cli::kExitFailed;
    }
    return doc.saveAs(o.output) ? cli::kExitDone : cli::kExitCannotWrite;
}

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
