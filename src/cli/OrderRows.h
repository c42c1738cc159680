#pragma once

// What the order commands share: opening an order file as the program does,
// and the rows `export` writes (also used by `batch`).
#include "bookmarks/BookmarkCollection.h"
#include "orders/COrderDoc.h"
#include "orders/Order.h"
#include "platform/Ui.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::cli {

// While it lives, the core's messages go to stderr (or nowhere, quiet) and
// questions are answered No.
class ScopedCliUi : public platform::Ui {
public:
    explicit ScopedCliUi(bool quiet);
    ~ScopedCliUi() override;
    ScopedCliUi(const ScopedCliUi&) = delete;
    ScopedCliUi& operator=(const ScopedCliUi&) = delete;

    void message(const std::string& text, platform::Icon) override;
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }

private:
    bool m_quiet;
    platform::Ui* m_previous;
};

// The catalog text database's stamp decides whether bookmarks still fit.
bookmarks::CatalogState catalogState();

// An order file opened as the program opens it (older ones re-priced).
struct OpenedOrder {
    bookmarks::BookmarkCollection bookmarks;
    std::unique_ptr<orders::COrderDoc> doc;
    // For an older file: the "Old Order" report and what the prices did.
    std::optional<std::string> oldOrderReport;
    std::optional<orders::PriceChanges> priceChanges;
};
// Null, with the message and the reason on stderr, when it cannot be opened.
std::unique_ptr<OpenedOrder> openOrder(const std::string& path);
// The report of an older file that was re-priced on opening, or "".
std::string oldOrderReport(const OpenedOrder& opened);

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
