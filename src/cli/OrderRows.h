#pragma once

// What the order commands share: opening an order file (OrderOpening.h), the
// texts of an order's fields and the rows `export` writes (also used by
// `batch`).
#include "cli/OrderOpening.h"
#include "orders/Order.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::cli {

// "(217) 555-0134", or the number alone when there is no area code.
std::string shipPhone(const orders::OrderInfo& info);
std::string signatureName(int version);
// All but the last four digits masked unless showCard.
std::string cardNumber(const orders::OrderInfo& info, bool showCard);
const char* cardTypeName(uint8_t type);
std::string deliveryText(int32_t value);

struct LineView {
    std::string number, description, units, delivery, note;
    int32_t quantity, unitPrice;
    int64_t extended;
};
LineView viewOf(const orders::Order& order, uint16_t i);
// The code the printed order form would carry.
std::string usageCode(const orders::Order& order);

// The columns of an export row: the order's header fields, then the line's.
// A column is named and says whether JSON writes it as a number.
struct Column {
    std::string name;
    bool number = false;
};
using Row = std::vector<std::string>;
std::vector<Column> exportColumns();
// The header values of an order, repeated on each of its rows.
Row exportHeader(const orders::Order& order, bool showCard);
// The values of line i.
Row exportLine(const orders::Order& order, uint16_t i);

// A table as CSV (heading row, CRLF) or as a JSON array of objects.
std::string tableCsv(const std::vector<Column>& columns, const std::vector<Row>& rows);
std::string tableJson(const std::vector<Column>& columns, const std::vector<Row>& rows);

} // namespace kv::cli
