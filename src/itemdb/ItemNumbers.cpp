/*
 * Converts item numbers between typed text and integers, and maps them to item indexes and back
 * through the sorted number table. Text goes through parseItemNumber to a number and findItem to
 * an index; itemNumberAt runs the other way.
 */
#include "itemdb/ItemNumbers.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"

#include <cctype>
#include <cstdio>

namespace kv::itemdb {

namespace {
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
} // namespace

std::optional<ItemNumber> parseItemNumber(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && isLetter(text[pos])) {
        ++pos;
        if (pos < text.size() && isLetter(text[pos]))
            ++pos;
    }
    if (pos >= text.size())
        return std::nullopt;
    uint32_t value = 0;
    int digits = 0;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c >= '0' && c <= '9') {
            // The cap of seven digits keeps the value at or below 9999999, so the 32-bit
            // arithmetic cannot overflow.
            if (++digits > 7)
                return std::nullopt;
            value = value * 10 + static_cast<uint32_t>(c - '0');
        } else if (c == '-' && digits == 5) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Five digits are a catalog number without a suffix, which counts as suffix 00: "01503" gives
    // 1503 * 100 = 150300.
    if (digits == 5)
        return value * 100;
    if (digits == 7)
        return value;
    return std::nullopt;
}

std::string formatItemNumber(ItemNumber number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%05u-%02u", (number / 100) % 100000, number % 100);
    return buffer;
}

std::optional<ItemIndex> findItem(ItemNumber number) {
    const uint32_t count = tableHeader().itemCount;
    if (count == 0)
        return std::nullopt;
    TableHold hold(table::ItemNumbers);
    // Clips the count to the whole 3-byte entries present, so a table shorter than the header says
    // is not read past its end. The search relies on the entries ascending.
    const uint32_t available = hold.size() / 3 < count ? hold.size() / 3 : count;
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(available) - 1;
    while (low <= high) {
        int32_t middle = (low + high) / 2;
        ItemNumber value = common::loadU24(hold.data() + 3 * middle);
        if (value == number)
            return static_cast<ItemIndex>(middle);
        if (value < number)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return std::nullopt;
}

ItemNumber itemNumberAt(ItemIndex index) {
    TableHold hold(table::ItemNumbers);
    size_t offset = 3 * size_t(index);
    // An index past the table gives 0 instead of a read outside it.
    return offset + 3 <= hold.size() ? common::loadU24(hold.data() + offset) : 0;
}

} // namespace kv::itemdb
