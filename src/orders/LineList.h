#pragma once

#include "itemdb/ItemNumbers.h"
#include "orders/Order.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::orders {

// A list of order lines as teachers keep them in a spreadsheet or an email,
// pasted or imported: one row per line, an item number and a quantity.
//
// The text is single-byte, or UTF-8 or UTF-16 with a byte-order mark as
// spreadsheets save it. Rows are split at tabs when the row has one, else at semicolons, else at
// commas, else at runs of spaces; a field may stand in double quotes ("" is
// a quote inside). Blank rows are skipped. The item number takes any form
// quick add takes ("16060", "1606000", "16060-00"). The first row is a
// heading when its first field is not an item number and it holds no digit
// run that could be one; a heading that names an item column ("item",
// "number", "no", "#", "part", "catalog") and a quantity column ("qty",
// "quantity", "count", "amount") says where they are, otherwise the item
// number is the first field and the quantity the second.
//
//   "16060\t3"            16060-00, 3
//   "16060-00, 3"         16060-00, 3
//   "\"16060\";\"12\""    16060-00, 12
//   "Qty,Item\n2,10100"   10100-00, 2 (the heading names the columns)
//   "16060"               no quantity
//   "16060 x3"            a quantity that is not a whole number 1..9999
struct ListLine {
    enum class Status {
        Add,          // a new line of the order
        AddUp,        // the item is on the order (or higher in the list):
                      // the quantities are added up at the line's price
        BadNumber,    // not an item number
        UnknownItem,  // not in the catalog; `description` holds the short
                      // description of an item that is no longer sold
        Discontinued, // in the catalog, but no longer sold
        NoQuantity,
        BadQuantity, // not a whole number from 1 to 9999, or a total that
                     // would not fit the line or the order
    };

    size_t row = 0;   // 1-based, in the text
    std::string text; // the row as it stood
    Status status = Status::BadNumber;
    itemdb::ItemNumber number = 0;
    int32_t quantity = 0;      // as asked, in ordering units
    int32_t onOrderBefore = 0; // AddUp: the quantity it is added to
    // AddUp of an item higher in the list: that row's index in `lines`.
    std::optional<size_t> addsUpTo;
    // Add and AddUp: the line as it will be (AddUp: at the line's price).
    std::string description;     // the first description line
    int32_t unitsPerPackage = 1; // above 1: a packaged item
    int32_t unitPrice = 0;
    int64_t extendedPrice = 0; // of this row's quantity
    bool liveMaterial = false;
    // Add: the quick add's discount question, when the quantity is close to
    // the break; with takeDiscount the row is raised to discountFrom.
    std::optional<std::string> discountOffer;
    int32_t discountFrom = 0;
    int32_t discountUnitPrice = 0;

    bool valid() const { return status == Status::Add || status == Status::AddUp; }
    // Why the row cannot be added (empty for a valid one).
    std::string problem() const;
};

struct LineListPreview {
    std::vector<ListLine> lines;        // every row but blank ones and the heading
    std::optional<std::string> heading; // the row read as a heading
    size_t validCount() const;
    bool anyLiveMaterial() const; // among the valid rows that add a line
};

// Reads and checks the list against the catalog and `order` (unchanged).
LineListPreview previewLineList(std::string_view text, const Order& order);

struct LineListChoices;
// The quantity an AddUp row is added to once the choices are applied (a
// row higher in the list may be raised to its discount quantity).
int32_t quantityBefore(const LineListPreview& preview, const ListLine& line,
                       const LineListChoices& choices);

struct LineListChoices {
    bool addUp = true;          // rows of items already on the order
    bool takeDiscounts = false; // raise offered rows to the discount quantity
    int32_t delivery = 0;       // the delivery choice of live material
};

// Adds every valid row in one step, all or nothing (NoRoom, TooLarge: the
// order is unchanged). The preview must be of this order as it still is.
LineResult addLineList(Order& order, const LineListPreview& preview,
                       const LineListChoices& choices);

} // namespace kv::orders
