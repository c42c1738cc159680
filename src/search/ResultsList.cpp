/*
 * Turns a search result into sorted rows for display and acts on clicks in them. Showing a result
 * copies each item's page and description into a row cache, which sorting and drawing then use.
 * Quantities are not cached but looked up whenever a sort or a row needs them. Showing a result
 * and changing the key both end in the same sort, which rearranges the cache itself, so a row
 * position holds only until the next sort. The shown result is kept as a plain pointer and is not
 * owned here.
 */
#include "search/ResultsList.h"

#include "itemdb/OnOrder.h"
#include "search/CSearchResult.h"
#include "search/KeptSearchData.h"
#include "search/SearchShell.h"
#include "usage/UsageCounters.h"

#include <algorithm>
#include <cstring>

namespace kv::search {

namespace {

int32_t quantityOf(itemdb::ItemIndex item) {
    return itemdb::quantityOnOrder(item);
}

} // namespace

std::string
joinDescription(const char (&lines)[itemdb::kDescriptionLines][itemdb::kDescriptionWidth]) {
    auto line = [&](int i) {
        // The length is bounded because a line that fills its whole width has no terminating zero.
        return std::string(lines[i], ::strnlen(lines[i], itemdb::kDescriptionWidth));
    };
    std::string text = line(0);
    const std::string second = line(1), third = line(2);
    // Lines "BOLT", "" and "ZINC" give just "BOLT", since the third is looked at only after a
    // second that has text.
    if (!second.empty()) {
        text += " " + second;
        if (!third.empty())
            text += " " + third;
    }
    return text;
}

void ResultsList::show(const CSearchResult* result) {
    m_shown = result;
    m_rows.clear();
    if (result != nullptr) {
        const auto& items = result->items();
        m_rows.reserve(result->count());
        for (auto i = items.nextMember(0); i; i = items.nextMember(*i + 1)) {
            // Declared inside the loop so that its description starts as zeros; a row reused
            // between items would keep the tail of a longer earlier line.
            Cached row;
            row.item = static_cast<itemdb::ItemIndex>(*i);
            itemdb::ItemRecord record = itemdb::readItemRecord(row.item);
            row.page = record.catalogPage;
            // Each line zero-padded to its width, so the three compare as one
            // block of bytes.
            for (int l = 0; l < itemdb::kDescriptionLines; ++l)
                std::memcpy(row.description[l], record.description[l],
                            ::strnlen(record.description[l], itemdb::kDescriptionWidth));
            m_rows.push_back(row);
        }
    }
    sort();
}

// Reorders the cached rows at once but does not tell the shell, so the caller has to see to the
// redraw.
void ResultsList::setSortKey(int key) {
    m_sortKey = key;
    sort();
}

// The sign gives the direction and the absolute value the column: -3 sorts by page, descending.
// Zero or a column past 4 leaves the rows in their present order.
void ResultsList::sort() {
    const int key = m_sortKey < 0 ? -m_sortKey : m_sortKey;
    const bool descending = m_sortKey < 0;
    if (key < 1 || key > 4)
        return;
    if (key == 4) {
        sortByDescriptionRank(descending);
        return;
    }
    // Quantities are read once per sort, not once per comparison.
    std::vector<int32_t> quantity;
    if (key == 1) {
        quantity.reserve(m_rows.size());
        for (const auto& r : m_rows)
            quantity.push_back(quantityOf(r.item));
    }
    // Positions are sorted instead of rows, so quantity[] still lines up with m_rows during the
    // sort and each row is copied once at the end.
    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto compare = [&](size_t a, size_t b) -> int {
        const Cached& x = m_rows[a];
        const Cached& y = m_rows[b];
        int c = 0;
        // Key 2 has no case of its own: c stays 0 and the item comparison below does all the work.
        switch (key) {
        case 1:
            c = (quantity[a] > quantity[b]) - (quantity[a] < quantity[b]);
            break;
        case 3:
            c = (x.page > y.page) - (x.page < y.page);
            break;
        default:
            break;
        }
        // A result holds an item once, so this leaves no two rows equal and the order does not
        // depend on std::sort being stable. The negation covers it too: items 5 and 9 on the same
        // page stand 9, 5 when descending.
        if (c == 0)
            c = (x.item > y.item) - (x.item < y.item);
        return descending ? -c : c;
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
    std::vector<Cached> sorted;
    sorted.reserve(m_rows.size());
    for (size_t i : order)
        sorted.push_back(m_rows[i]);
    m_rows = std::move(sorted);
}

// Every item's place in the description order is kept with the catalog
// (ties already go by item), so the rows are put in that order by one pass
// over the places instead of comparing descriptions.
void ResultsList::sortByDescriptionRank(bool descending) {
    const auto data = keptSearchData();
    // One slot for each place in the description order, -1 while free. Rows 0, 1 and 2 with ranks
    // 5, 2 and 9 fill slots 5, 2 and 9, and reading the slots upwards gives rows 1, 0, 2.
    std::vector<int32_t> rowAt(data->itemCount(), -1);
    std::vector<Cached> unranked; // items past the kept ones (none in a sound catalog)
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const uint32_t rank = data->descriptionRank(m_rows[r].item);
        // A rank past the table or a slot already taken sends the row to the unranked ones, so no
        // row is lost.
        if (rank < rowAt.size() && rowAt[rank] < 0)
            rowAt[rank] = static_cast<int32_t>(r);
        else
            unranked.push_back(m_rows[r]);
    }
    std::vector<Cached> sorted;
    sorted.reserve(m_rows.size());
    for (int32_t r : rowAt)
        if (r >= 0)
            sorted.push_back(m_rows[static_cast<size_t>(r)]);
    if (!unranked.empty()) {
        auto less = [](const Cached& x, const Cached& y) {
            for (int l = 0; l < itemdb::kDescriptionLines; ++l)
                if (int c = std::strncmp(x.description[l], y.description[l],
                                         itemdb::kDescriptionWidth))
                    return c < 0;
            return x.item < y.item;
        };
        std::sort(unranked.begin(), unranked.end(), less);
        // std::merge needs both inputs sorted by the same comparison, so the kept ranks have to
        // agree with `less`.
        std::vector<Cached> merged(sorted.size() + unranked.size());
        std::merge(sorted.begin(), sorted.end(), unranked.begin(), unranked.end(),
                   merged.begin(), less);
        sorted = std::move(merged);
    }
    if (descending)
        std::reverse(sorted.begin(), sorted.end());
    m_rows = std::move(sorted);
}

// The quantity is read at the time of the call, so a redrawn row shows a changed order at once,
// while its position under key 1 stays until the next sort.
ResultsList::Row ResultsList::row(size_t i) const {
    Row r;
    if (i >= m_rows.size())
        return r; // a view that has not caught up with a shorter list
    const Cached& c = m_rows[i];
    r.item = c.item;
    if (int32_t q = quantityOf(c.item); q != 0)
        r.quantity = std::to_string(q);
    r.number = itemdb::formatItemNumber(itemdb::itemNumberAt(c.item));
    if (c.page != 0)
        r.page = std::to_string(c.page);
    r.hasEntry = m_shell.itemHasEntry(c.item);
    r.description = joinDescription(c.description);
    return r;
}

// Searches from the top because the rows may stand in any sort order; an item outside the shown
// result gives nullopt.
std::optional<size_t> ResultsList::rowOfItem(itemdb::ItemIndex item) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].item == item)
            return i;
    return std::nullopt;
}

void ResultsList::click(size_t i, int x) {
    if (i >= m_rows.size())
        return;
    const itemdb::ItemIndex item = m_rows[i].item;
    if (x >= 0 && x <= 59) {
        usage::countUse(usage::word::ResultsOrderIcon);
        m_shell.openItemDialog(item);
    } else if (x >= 120 && x <= 179 && m_shell.itemHasEntry(item)) {
        usage::countUse(usage::word::ResultsCatalogIcon);
        // The tab changes only when the browser reports that it showed the entry; the use is
        // counted either way.
        if (m_shell.goToItemEntry(itemdb::itemNumberAt(item)))
            m_shell.showBrowseTab();
    }
}

} // namespace kv::search
