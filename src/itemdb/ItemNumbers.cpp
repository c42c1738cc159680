#include "itemdb/ItemNumbers.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"

#include <cctype>
#include <cstdio>
#include <vector>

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

namespace {

// Where each run of 1,024 numbers starts in the ascending table, so a
// lookup searches the one or few items of its run instead of halving the
// whole table fourteen times (an order file of 65,535 lines looks up every
// line). Made once per installed table; item lookups stay on one thread.
constexpr int kRunShift = 10;
constexpr uint32_t kRuns = (0xFFFFFFu >> kRunShift) + 1;

struct NumberRuns {
    uint32_t generation = 0;
    const uint8_t* table = nullptr;
    uint32_t available = 0;
    std::vector<uint16_t> start; // kRuns + 1 entries

    void build(const uint8_t* numbers, uint32_t count) {
        table = numbers;
        available = count;
        start.assign(kRuns + 1, 0);
        uint32_t run = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t r = common::loadU24(numbers + 3 * size_t(i)) >> kRunShift;
            // Damaged tables that do not ascend find less, never read out
            // of bounds.
            while (run <= r && run <= kRuns)
                start[run++] = static_cast<uint16_t>(i);
        }
        while (run <= kRuns)
            start[run++] = static_cast<uint16_t>(count);
    }
};

} // namespace

std::optional<ItemIndex> findItem(ItemNumber number) {
    const uint32_t count = tableHeader().itemCount;
    if (count == 0)
        return std::nullopt;
    TableHold hold(table::ItemNumbers);
    const uint32_t available = hold.size() / 3 < count ? hold.size() / 3 : count;
    static NumberRuns runs;
    const uint32_t generation = CatalogTables::global().generation();
    if (runs.start.empty() || runs.generation != generation || runs.table != hold.data() ||
        runs.available != available) {
        runs.build(hold.data(), available);
        runs.generation = generation;
    }
    const uint32_t r = number >> kRunShift;
    if (r >= kRuns)
        return std::nullopt;
    uint32_t low = runs.start[r];
    uint32_t high = runs.start[r + 1];
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        const ItemNumber value = common::loadU24(hold.data() + 3 * size_t(middle));
        if (value == number)
            return static_cast<ItemIndex>(middle);
        if (value < number)
            low = middle + 1;
        else
            high = middle;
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
