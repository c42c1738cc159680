/*
 * Turns pasted or imported text into checked rows and then into order lines, in two phases.
 * previewLineList() narrows the text to single bytes, cuts it into rows and fields, and has
 * check() give each data row a status and, where it is valid, a price from the catalog or the
 * order. addLineList() then builds lines from the valid rows and the user's choices and hands them
 * to Order::mergeLines() in one call. The preview copies prices and quantities out of the order,
 * so editing the order between the two phases makes it stale.
 */
#include "orders/LineList.h"

#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "orders/QuickAdd.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace kv::orders {

namespace {

// Blank means codes 0 to 32, so tabs and control characters go too. The cast to unsigned keeps
// bytes above 127 from counting as negative and being cut off.
std::string_view trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

// The fields of one row, quotes taken off.
std::vector<std::string> splitRow(std::string_view row) {
    // One separator is fixed for the whole row before a field is read, and 0 stands for splitting
    // at blanks. The search does not look at quotes, so a tab inside a quoted field also decides
    // it.
    char separator = 0;
    for (char candidate : {'\t', ';', ','})
        if (row.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool started = false;
    // With a separator, empty fields are kept: "16060,,3" gives three fields and the columns stay
    // in place. When splitting at blanks, an empty field is kept only if it was quoted, which is
    // what started remembers.
    auto finish = [&] {
        if (started || !field.empty() || separator)
            fields.push_back(std::string(trim(field)));
        field.clear();
        started = false;
    };
    for (size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            // The pair has to be tested before the single quote, or its first half would end the
            // field.
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only while nothing but blanks stands before it, and those
        // blanks are dropped. Further on in a field it is an ordinary character, as in 3"x5".
        if (c == '"' && trim(field).empty()) {
            field.clear();
            quoted = true;
            started = true;
        } else if (separator ? c == separator : (c == ' ' || c == '\t')) {
            if (separator || started || !field.empty())
                finish();
        } else {
            field += c;
        }
    }
    // The last field has no separator behind it. A row that ends in one, such as "16060,", gets
    // its empty second field here.
    finish();
    return fields;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words must be passed in lower case, as only the field is lowered. A match counts when no
// letter or digit touches it: "no" is found in "Item no." but not in "Notes".
bool namesColumn(const std::string& field, std::initializer_list<const char*> words) {
    const std::string f = lower(field);
    for (const char* w : words) {
        const std::string word = w;
        // The whole field, or a word of it ("Item #", "Qty ordered").
        for (size_t at = f.find(word); at != std::string::npos; at = f.find(word, at + 1)) {
            const bool startOk = at == 0 || !std::isalnum(static_cast<unsigned char>(f[at - 1]));
            const size_t end = at + word.size();
            const bool endOk = end == f.size() || !std::isalnum(static_cast<unsigned char>(f[end]));
            if (startOk && endOk)
                return true;
        }
    }
    return false;
}

// A single item number in any field makes the row data, so a list without a heading keeps its
// first row. A row without letters is no heading either and is checked like the others.
bool looksLikeHeading(const std::vector<std::string>& fields) {
    if (fields.empty() || itemdb::parseItemNumber(fields[0]))
        return false;
    for (const std::string& f : fields)
        if (itemdb::parseItemNumber(f))
            return false;
    return std::any_of(fields.begin(), fields.end(), [](const std::string& f) {
        return std::any_of(f.begin(), f.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    });
}

// Takes digits only, so "3.0", "+3" and "x3" give nothing. The limit of nine digits keeps the
// value at 999999999 or below, which int32_t holds without overflow; the allowed range is the
// caller's test.
std::optional<int32_t> wholeNumber(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string firstDescriptionLine(const itemdb::ItemRecord& record) {
    return std::string(trim(record.description[0]));
}

struct Columns {
    size_t item = 0;
    size_t quantity = 1;
};

// Fills the line step by step and returns at the first failed test, so a refused row still carries
// what was found before, such as its number and description. The line is not in lines yet; the
// caller appends it afterwards.
void check(ListLine& line, const std::vector<std::string>& fields, const Columns& columns,
           const Order& order, std::unordered_map<itemdb::ItemNumber, size_t>& seen,
           std::vector<ListLine>& lines) {
    const std::string numberText = columns.item < fields.size() ? fields[columns.item] : "";
    const auto number = itemdb::parseItemNumber(numberText);
    if (!number) {
        line.status = ListLine::Status::BadNumber;
        return;
    }
    line.number = *number;
    const auto item = itemdb::findItem(*number);
    if (!item) {
        line.status = ListLine::Status::UnknownItem;
        // The text for "no data" is cleared because problem() tells an item that is no longer sold
        // from an unknown number by whether the description is empty.
        line.description = itemdb::shortDescription(*number);
        if (line.description == itemdb::kNoDataText)
            line.description.clear();
        return;
    }
    const itemdb::ItemRecord record = itemdb::readItemRecord(*item);
    line.description = firstDescriptionLine(record);
    line.liveMaterial = record.liveMaterial;
    if (record.discontinued()) {
        line.status = ListLine::Status::Discontinued;
        return;
    }
    const std::string quantityText =
        columns.quantity < fields.size() ? std::string(trim(fields[columns.quantity])) : "";
    if (quantityText.empty()) {
        line.status = ListLine::Status::NoQuantity;
        return;
    }
    const auto quantity = wholeNumber(quantityText);
    if (!quantity || *quantity < 1 || *quantity > QuickAdd::kMaxQuantity) {
        line.status = ListLine::Status::BadQuantity;
        return;
    }
    line.quantity = *quantity;
    const itemdb::ItemPricing pricing = itemdb::priceItem(*item);
    line.unitsPerPackage = pricing.packaged ? pricing.unitsPerPackage : 1;

    // Higher in the list, or on the order: added up at that line's price.
    if (auto it = seen.find(*number); it != seen.end()) {
        // The list is consulted before the order because the earlier row already counts what the
        // order holds. With 5 on the order and rows of 2 and 3, the first row is added to 5 and
        // the second to 5 + 2 = 7.
        const ListLine& first = lines[it->second];
        line.status = ListLine::Status::AddUp;
        line.onOrderBefore = first.onOrderBefore + first.quantity;
        line.unitPrice = first.unitPrice;
        line.addsUpTo = it->second;
    } else if (auto at = order.findLineOfNumber(*number)) {
        line.status = ListLine::Status::AddUp;
        line.onOrderBefore = order.line(*at).quantity;
        line.unitPrice = order.line(*at).unitPrice;
    } else {
        line.status = ListLine::Status::Add;
        // The unit price depends on the quantity, so the price at the discount quantity is worked
        // out here as well, ready for addLineList() if the offer is taken.
        line.unitPrice = itemdb::linePrice(pricing, *quantity);
        line.discountOffer = itemdb::discountOffer(pricing, *quantity);
        if (line.discountOffer) {
            line.discountFrom = pricing.discountFrom;
            line.discountUnitPrice = itemdb::linePrice(pricing, pricing.discountFrom);
        }
    }
    line.extendedPrice = int64_t(line.unitPrice) * line.quantity;
    const int64_t total = int64_t(line.onOrderBefore) + line.quantity;
    // A quantity within 1 to 9999 can still be refused here: 9999 at 300000 cents is 2999700000,
    // more than 32 bits hold. That is why the products are formed in 64 bits.
    if (total > INT32_MAX || total * line.unitPrice > INT32_MAX) {
        line.status = ListLine::Status::BadQuantity;
        return;
    }
    // lines.size() is the index this row gets once the caller appends it. Refused rows return
    // earlier and are not recorded, so no later row adds up to one of them.
    seen.emplace(*number, lines.size());
}

// Spreadsheets save "CSV UTF-8" with a byte-order mark and "Unicode text"
// as UTF-16; item numbers and quantities are plain ASCII in every one of
// them. UTF-16 is narrowed to single bytes ('?' for what has none).
std::string singleByteText(std::string_view text) {
    const auto starts = [&](std::initializer_list<unsigned char> mark) {
        if (text.size() < mark.size())
            return false;
        size_t i = 0;
        for (unsigned char c : mark)
            if (static_cast<unsigned char>(text[i++]) != c)
                return false;
        return true;
    };
    // The mark is removed because it would otherwise stick to the first field and spoil its item
    // number or column name.
    if (starts({0xEF, 0xBB, 0xBF}))
        return std::string(text.substr(3));
    const bool little = starts({0xFF, 0xFE});
    if (!little && !starts({0xFE, 0xFF}))
        return std::string(text);
    std::string out;
    out.reserve(text.size() / 2);
    // Starts behind the two-byte mark and reads pairs, dropping an odd last byte. In little-endian
    // text the bytes 0x31 0x00 become '1'.
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(text[little ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(text[little ? i + 1 : i]);
        out += hi == 0 ? static_cast<char>(lo) : '?';
    }
    return out;
}

} // namespace

std::string ListLine::problem() const {
    switch (status) {
    case Status::Add:
    case Status::AddUp:
        return {};
    case Status::BadNumber:
        return "Not an item number (99999, 9999999 or 99999-99)";
    case Status::UnknownItem:
        return description.empty() ? "Not in the catalog" : "No longer sold: " + description;
    case Status::Discontinued:
        return "Discontinued after the catalog went to press";
    case Status::NoQuantity:
        return "No quantity";
    case Status::BadQuantity:
        return "The quantity must be a whole number from 1 to 9999 and fit the order";
    }
    return {};
}

size_t LineListPreview::validCount() const {
    return size_t(
        std::count_if(lines.begin(), lines.end(), [](const ListLine& l) { return l.valid(); }));
}

// Rows that add up are left out because mergeLines() keeps the delivery of the line they join, so
// they need no delivery choice.
bool LineListPreview::anyLiveMaterial() const {
    return std::any_of(lines.begin(), lines.end(), [](const ListLine& l) {
        return l.status == ListLine::Status::Add && l.liveMaterial;
    });
}

LineListPreview previewLineList(std::string_view input, const Order& order) {
    // The view below points into this string, which must therefore outlive the loop.
    const std::string bytes = singleByteText(input);
    std::string_view text = bytes;
    LineListPreview preview;
    Columns columns;
    std::unordered_map<itemdb::ItemNumber, size_t> seen;
    size_t row = 0;
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank rows are skipped, so the number matches the row's place in the
        // user's text.
        ++row;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (trim(raw).empty())
            continue;
        const std::vector<std::string> fields = splitRow(raw);
        if (first) {
            first = false;
            if (looksLikeHeading(fields)) {
                preview.heading = std::string(raw);
                std::optional<size_t> item;
                std::optional<size_t> quantity;
                for (size_t i = 0; i < fields.size(); ++i) {
                    // Quantity is tried first because its heading may hold an item word too, as
                    // "Item quantity" does. "Item,Description,Qty" gives item 0 and quantity 2; if
                    // either column is not named, both defaults stay.
                    if (!quantity && namesColumn(fields[i], {"qty", "quantity", "count", "amount"}))
                        quantity = i;
                    else if (!item && namesColumn(fields[i], {"item", "number", "no", "#", "part",
                                                              "catalog", "cat"}))
                        item = i;
                }
                if (item && quantity) {
                    columns.item = *item;
                    columns.quantity = *quantity;
                }
                continue;
            }
        }
        ListLine line;
        line.row = row;
        line.text = std::string(raw);
        check(line, fields, columns, order, seen, preview.lines);
        preview.lines.push_back(std::move(line));
    }
    return preview;
}

int32_t quantityBefore(const LineListPreview& preview, const ListLine& line,
                       const LineListChoices& choices) {
    // If the earlier row asks for 8 and is raised to a discount quantity of 10, this row is added
    // to 8 + (10 - 8) = 10. The condition must match the one by which addLineList() raises a row.
    int32_t before = line.onOrderBefore;
    if (line.addsUpTo && choices.takeDiscounts) {
        const ListLine& first = preview.lines[*line.addsUpTo];
        if (first.status == ListLine::Status::Add && first.discountOffer)
            before += first.discountFrom - first.quantity;
    }
    return before;
}

LineResult addLineList(Order& order, const LineListPreview& preview,
                       const LineListChoices& choices) {
    std::vector<OrderLine> lines;
    lines.reserve(preview.lines.size());
    for (const ListLine& l : preview.lines) {
        if (!l.valid() || (l.status == ListLine::Status::AddUp && !choices.addUp))
            continue;
        OrderLine line;
        // For a row that adds up, mergeLines() uses the price of the line it finds, not the one
        // copied here.
        line.itemNumber = l.number;
        line.quantity = l.quantity;
        line.unitPrice = l.unitPrice;
        if (l.status == ListLine::Status::Add && l.discountOffer && choices.takeDiscounts) {
            line.quantity = l.discountFrom;
            line.unitPrice = l.discountUnitPrice;
        }
        if (l.status == ListLine::Status::Add && l.liveMaterial)
            line.delivery = choices.delivery;
        lines.push_back(line);
    }
    // mergeLines() tells the observers and marks the order modified even for an empty list, so it
    // is not called when no row was taken.
    if (lines.empty())
        return {};
    return order.mergeLines(lines, {});
}

} // namespace kv::orders
