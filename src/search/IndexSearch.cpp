/*
 * Reads index entries as text, collects the items of their run lists and finds the heading for
 * typed text. The binary search in findIndexHeading() decodes one heading per step and orders it
 * with compareIndexText(), so the headings list must ascend in that same collation.
 */
#include "search/IndexSearch.h"

#include "itemdb/IndexTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/WordBank.h"

#include <cstring>

namespace kv::search {

IndexEntryText indexEntryText(uint32_t k, bool wantText) {
    IndexEntryText out;
    auto entry = itemdb::indexEntry(k);
    if (!entry)
        return out;
    out.heading = entry->heading;
    out.hasItems = itemdb::indexEntryHasItems(k);
    if (wantText) {
        char line[kIndexLineWidth];
        itemdb::decodeText(entry->text.data(), entry->text.data() + entry->text.size(), line,
                           kIndexLineWidth, 1);
        // The length is bounded because a line that fills the buffer may carry no terminator.
        out.text.assign(line, ::strnlen(line, kIndexLineWidth));
    }
    return out;
}

uint32_t addRunItems(common::ItemSet& set, std::span<const uint8_t> runList) {
    uint32_t added = 0;
    itemdb::forEachRunItem(runList, [&](itemdb::ItemIndex item) {
        // The size test comes first to keep contains() and insert() within the set; an item
        // repeated in the run list counts once.
        if (item < set.size() && !set.contains(item)) {
            set.insert(item);
            ++added;
        }
    });
    return added;
}

void addIndexEntryItems(common::ItemSet& set, uint32_t k) {
    addRunItems(set, itemdb::indexItemList(k));
}

namespace {

bool skipped(unsigned char c) {
    return c < 0x20 || c > 0x7E || c == '\'' || c == '"' || c == ',';
}

unsigned char collate(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    if (c == '/' || c == '-')
        return ' ';
    return c;
}

} // namespace

int compareIndexText(std::string_view typed, std::string_view entry) {
    size_t i = 0, j = 0;
    for (;;) {
        // Skipping before the end tests lets trailing marks drop out too: "Ash," and "ash" compare
        // equal.
        while (i < typed.size() && skipped(static_cast<unsigned char>(typed[i])))
            ++i;
        while (j < entry.size() && skipped(static_cast<unsigned char>(entry[j])))
            ++j;
        if (i == typed.size())
            return j == entry.size() ? 0 : -1;
        if (j == entry.size())
            return 1;
        const unsigned char a = collate(static_cast<unsigned char>(typed[i++]));
        const unsigned char b = collate(static_cast<unsigned char>(entry[j++]));
        if (a != b)
            return a < b ? -1 : 1;
    }
}

int32_t findIndexHeading(std::string_view typed) {
    const int32_t count = itemdb::tableHeader().indexHeadingCount;
    if (count <= 0)
        return -1;
    int32_t low = 0, high = count - 1;
    int32_t at = -1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        auto entry = itemdb::indexHeadingAt(static_cast<uint32_t>(middle));
        // A heading that cannot be read compares as empty text.
        const int c = compareIndexText(typed, entry ? indexEntryText(*entry, true).text : "");
        if (c < 0) {
            high = middle - 1;
        } else if (c > 0) {
            low = middle + 1;
        } else {
            at = middle;
            break;
        }
    }
    // Without a match, low is the first heading greater than the text. Among "Ants", "Bees",
    // "Cats", typing "Be" goes left of 1, then right of 0, and stops at low = 1, "Bees".
    if (at < 0)
        at = low < count ? low : count - 1;
    auto entry = itemdb::indexHeadingAt(static_cast<uint32_t>(at));
    return entry ? static_cast<int32_t>(*entry) : -1;
}

} // namespace kv::search
