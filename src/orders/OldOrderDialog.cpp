/*
 * Re-prices an order while the dialog object is being built and renders the outcome as list rows,
 * plain text or CSV. The constructor does the changing through Order::reprice(); the other methods
 * read what it recorded. Descriptions are looked up in the catalog when a text is made.
 */
#include "orders/OldOrderDialog.h"

#include "common/CsvField.h"
#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/ShortDescriptions.h"
#include "orders/Order.h"

#include <cstdio>

namespace kv::orders {

OldOrderDialog::OldOrderDialog(Order& order) {
    m_dropped = order.reprice(&m_priceChanges);
    for (itemdb::ItemNumber number : m_dropped)
        m_rows.push_back(itemdb::formatItemNumber(number) + " " + itemdb::shortDescription(number));
    // The placeholder goes into the rows alone, so listEnabled(), which looks at the dropped
    // numbers, still reports an empty list.
    if (m_rows.empty())
        m_rows.emplace_back(kNone);
}

std::string OldOrderDialog::reportText() const {
    std::string text = std::string(kTitle) + ": " + kWarning + "\n  " + kGroup + ":\n";
    for (const auto& row : m_rows)
        text += "    " + row + "\n";
    text += std::string("  ") + kPriceGroup + ":\n";
    const std::string table = priceChangeText(m_priceChanges);
    size_t start = 0;
    while (start < table.size()) {
        // Relies on priceChangeText() ending its last row with a newline. Without one, end + 1
        // would wrap to 0 and the loop would start over.
        const size_t end = table.find('\n', start);
        text += "    " + table.substr(start, end - start + 1);
        start = end + 1;
    }
    return text;
}

std::string itemDescription(itemdb::ItemNumber number) {
    const auto index = itemdb::findItem(number);
    if (!index)
        return {};
    const itemdb::ItemRecord record = itemdb::readItemRecord(*index);
    std::string description;
    // Empty description lines are skipped so that the joined text gets no doubled spaces.
    for (const auto& part : record.description) {
        if (part[0] == 0)
            continue;
        if (!description.empty())
            description += ' ';
        description += part;
    }
    return description;
}

std::string priceChangeText(const PriceChanges& changes) {
    using common::formatMoney;
    std::string text;
    char row[256];
    if (changes.lines.empty()) {
        text += std::string(OldOrderDialog::kNoPriceChange) + "\n";
    } else {
        std::snprintf(row, sizeof row, "%-8s  %-40s %8s %12s %12s %14s\n", "Item", "Description",
                      "Quantity", "Old price", "New price", "Difference");
        text += row;
        for (const PriceChange& c : changes.lines) {
            // The precision in %-40.40s cuts long descriptions. With the other fields within their
            // widths a row is 101 characters, newline included, which leaves ample room in the
            // buffer.
            std::snprintf(row, sizeof row, "%-8s  %-40.40s %8d %12s %12s %14s\n",
                          itemdb::formatItemNumber(c.itemNumber).c_str(),
                          itemDescription(c.itemNumber).c_str(), c.quantity,
                          formatMoney(c.oldUnitPrice).c_str(), formatMoney(c.newUnitPrice).c_str(),
                          formatMoney(c.difference()).c_str());
            text += row;
        }
    }
    text += "Old sub-total: " + formatMoney(changes.oldSubtotal) + "\n";
    text += "New sub-total: " + formatMoney(changes.newSubtotal) + "\n";
    return text;
}

std::string priceChangeCsv(const PriceChanges& changes) {
    // Grouping is off because a comma within an amount would split it into two CSV fields.
    auto amount = [](int64_t cents) { return common::formatNumber(cents, 2, false); };
    std::string text =
        "item_number,description,quantity,old_unit_price,new_unit_price,difference\r\n";
    for (const PriceChange& c : changes.lines)
        text += itemdb::formatItemNumber(c.itemNumber) + "," +
                common::csvField(itemDescription(c.itemNumber)) + "," +
                std::to_string(c.quantity) + "," + amount(c.oldUnitPrice) + "," +
                amount(c.newUnitPrice) + "," + amount(c.difference()) + "\r\n";
    // The sub-totals close the table as a row of their own.
    text += "subtotal,,," + amount(changes.oldSubtotal) + "," + amount(changes.newSubtotal) + "," +
            amount(int64_t(changes.newSubtotal) - changes.oldSubtotal) + "\r\n";
    return text;
}

// Building the dialog does the re-pricing, so it happens even when show is empty.
void reconcileOldOrder(Order& order, const std::function<void(const OldOrderDialog&)>& show) {
    OldOrderDialog dialog(order);
    if (show)
        show(dialog);
}

} // namespace kv::orders
