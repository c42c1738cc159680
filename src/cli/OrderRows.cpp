/*
 * Turns an order into the texts and table rows that the order commands write. Small helpers word
 * single fields, viewOf gathers one line's values, and exportHeader and exportLine build the two
 * halves of a row. exportColumns names the cells in that same order, and tableCsv and tableJson
 * join names and cells by position alone, so a change to one of these lists has to be made in its
 * partner too.
 */
#include "cli/OrderRows.h"

#include "cli/CliText.h"
#include "common/CsvField.h"
#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "orders/DeliveryDate.h"
#include "orders/OrderFile.h"
#include "platform/Host.h"
#include "usage/UsageCounters.h"

#include <cstdio>

namespace kv::cli {

using orders::OrderInfo;
using F = orders::OrderInfo::Field;

std::string shipPhone(const OrderInfo& info) {
    const std::string& area = info.text(F::ShipAreaCode);
    const std::string& phone = info.text(F::ShipPhone);
    if (area.empty())
        return phone;
    return "(" + area + ") " + phone;
}

std::string signatureName(int version) {
    const auto bytes = orders::signatureBytes(version);
    // The last byte of the signature is left off, so the signature must hold at least one byte.
    return std::string(bytes.begin(), bytes.end() - 1);
}

std::string cardNumber(const OrderInfo& info, bool showCard) {
    const std::string number =
        info.text(F::Card1) + info.text(F::Card2) + info.text(F::Card3) + info.text(F::Card4);
    // With four digits or fewer, masking all but the last four would hide nothing, so the whole
    // number becomes stars: "1234" gives "****". Sixteen digits give twelve stars and the last
    // four.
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
    // The special values are tested before the date is decoded, so that they come out as words.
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
    // A value that is neither special nor a date is shown as its raw number, so it stays visible
    // in the output.
    return "date " + std::to_string(value);
}

LineView viewOf(const orders::Order& order, uint16_t i) {
    const orders::OrderLine& line = order.line(i);
    LineView v;
    v.number = itemdb::formatItemNumber(line.itemNumber);
    v.units = "EA";
    // An item that cannot be found leaves the description empty and the units at "EA"; the number,
    // quantity and prices come from the order line itself and are filled in either way.
    if (auto item = order.lineItemIndex(i)) {
        const itemdb::ItemRecord record = itemdb::readItemRecord(*item);
        for (const auto& part : record.description) {
            // Empty parts are skipped before the space is added, so the description gets no double
            // or leading blanks from them.
            if (part[0] == 0)
                continue;
            if (!v.description.empty())
                v.description += ' ';
            v.description += part;
        }
        // The sign of the package size is dropped, so -12 and 12 both give "12"; zero keeps "EA".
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

std::string usageCode(const orders::Order& order) {
    // The fixed words (line count, this system's platform code) are
    // refreshed first, on a copy.
    usage::UsageCounters copy = order.usage();
    usage::refreshFixedWords(copy, order.lineCount(),
                             usage::platformCode(platform::host().osVersion()));
    // A usage record that cannot be encoded gives an empty code, and the export goes on.
    return usage::encodeUsage(copy, 60).value_or("");
}

// The 26 header names match the cells of exportHeader and the 9 line names those of exportLine, 35
// in all. A full row is the header cells followed by the line cells.
std::vector<Column> exportColumns() {
    std::vector<Column> columns;
    for (const char* name :
         {"po_number",   "ship_school",  "ship_teacher", "ship_street1", "ship_street2",
          "ship_street3", "ship_city",   "ship_state",   "ship_zip",     "ship_phone",
          "bill_school", "bill_street1", "bill_street2", "bill_street3", "bill_city",
          "bill_state",  "bill_zip",     "card_type",    "card_number",  "card_expires",
          "card_name",   "tax_rate",     "subtotal",     "tax",          "total",
          "usage_code"})
        columns.push_back({name});
    const char* lineColumns[] = {"line",       "item_number",    "description", "quantity", "units",
                                 "unit_price", "extended_price", "delivery",    "note"};
    // Columns 0 and 3, line and quantity, are the ones JSON writes as bare numbers. Prices and
    // totals stay quoted texts.
    for (size_t c = 0; c < std::size(lineColumns); ++c)
        columns.push_back({lineColumns[c], c == 0 || c == 3});
    return columns;
}

Row exportHeader(const orders::Order& order, bool showCard) {
    const OrderInfo& info = order.info();
    // An order without a card leaves its four card cells empty. Without this test the expiry cell
    // would still hold a lone "/".
    const bool card = info.cardType() != OrderInfo::NoCard;
    return {info.text(F::PoNumber),
            info.text(F::ShipSchool),
            info.text(F::ShipTeacher),
            info.text(F::ShipStreet1),
            info.text(F::ShipStreet2),
            info.text(F::ShipStreet3),
            info.text(F::ShipCity),
            info.text(F::ShipState),
            info.text(F::ShipZip),
            shipPhone(info),
            info.text(F::BillSchool),
            info.text(F::BillStreet1),
            info.text(F::BillStreet2),
            info.text(F::BillStreet3),
            info.text(F::BillCity),
            info.text(F::BillState),
            info.text(F::BillZip),
            card ? cardTypeName(info.cardType()) : "",
            card ? cardNumber(info, showCard) : "",
            card ? info.text(F::CardMonth) + "/" + info.text(F::CardYear) : "",
            card ? info.text(F::CardName) : "",
            info.taxMode() == OrderInfo::PaysTax ? common::formatNumber(info.taxRate(), 3, false)
                                                 : "exempt",
            common::formatNumber(order.subtotal(), 2, false),
            common::formatNumber(order.taxAmount(), 2, false),
            common::formatNumber(order.total(), 2, false),
            usageCode(order)};
}

// i counts from 0, while the line cell counts from 1.
Row exportLine(const orders::Order& order, uint16_t i) {
    const LineView v = viewOf(order, i);
    return {std::to_string(i + 1),
            v.number,
            v.description,
            std::to_string(v.quantity),
            v.units,
            common::formatNumber(v.unitPrice, 2, false),
            common::formatNumber(v.extended, 2, false),
            v.delivery,
            v.note};
}

// Column names are written as they are, so they must need no CSV quoting; cells go through
// csvField. The last cell of a row brings the line end, so a row without cells would add no line.
std::string tableCsv(const std::vector<Column>& columns, const std::vector<Row>& rows) {
    std::string text;
    for (size_t c = 0; c < columns.size(); ++c)
        text += columns[c].name + (c + 1 < columns.size() ? "," : "\r\n");
    for (const Row& row : rows)
        for (size_t c = 0; c < row.size(); ++c)
            text += common::csvField(row[c]) + (c + 1 < row.size() ? "," : "\r\n");
    return text;
}

// Cells of a number column are copied in unquoted and must already be valid JSON numbers. A row
// may not have more cells than there are columns, since the names are looked up by cell position,
// and it needs at least one cell, because the last one closes the object. No rows at all give
// "[]".
std::string tableJson(const std::vector<Column>& columns, const std::vector<Row>& rows) {
    std::string text = "[";
    for (size_t r = 0; r < rows.size(); ++r) {
        text += r ? ",\n {" : "\n {";
        for (size_t c = 0; c < rows[r].size(); ++c)
            text += jsonString(columns[c].name) + ": " +
                    (columns[c].number ? rows[r][c] : jsonString(rows[r][c])) +
                    (c + 1 < rows[r].size() ? ", " : "}");
    }
    return text + (rows.empty() ? "]\n" : "\n]\n");
}

} // namespace kv::cli
