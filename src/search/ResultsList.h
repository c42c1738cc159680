#pragma once

#include "itemdb/ItemNumbers.h"
#include "itemdb/ItemRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::search {

class CSearchResult;
class SearchShell;

// The Search Results tab's list: the shown result's items, one row each,
// sorted by the grid's sort key. Columns "Qty", "Item", "Page" and
// "Description"; rows are 16 pixels high.
//
// Sort keys are the column numbers 1 to 4, negative for descending:
// 1 quantity on the current order, 2 item index, 3 catalog page,
// 4 description (first lines as byte strings, then second, then third).
// Equal keys go by item index; descending reverses the whole comparison.
class ResultsList {
public:
    static constexpr int kDefaultSortKey = 4;

    struct Row {
        itemdb::ItemIndex item = 0;
        std::string quantity;    // empty when the item is not on the order
        std::string number;      // "99999-99"
        std::string page;        // empty when the item has no page
        bool hasEntry = false;   // the catalog icon
        std::string description; // the lines joined by single blanks
    };

    explicit ResultsList(SearchShell& shell) : m_shell(shell) {}

    // Shows a result's items (null: none) and sorts them.
    void show(const CSearchResult* result);
    const CSearchResult* shown() const { return m_shown; }

    int sortKey() const { return m_sortKey; }
    void setSortKey(int key);

    size_t rowCount() const { return m_rows.size(); }
    itemdb::ItemIndex itemAt(size_t row) const { return m_rows[row].item; }
    // A row past the end reads as an empty row.
    Row row(size_t row) const;
    // The row showing the item, to redraw when its quantity changes.
    std::optional<size_t> rowOfItem(itemdb::ItemIndex item) const;

    // A click at x pixels from the row's left edge: 0-59 opens the item
    // dialog, 120-179 shows the item's catalog entry when it has one.
    void click(size_t row, int x);

private:
    struct Cached {
        itemdb::ItemIndex item = 0;
        uint16_t page = 0;
        char description[itemdb::kDescriptionLines][itemdb::kDescriptionWidth] = {};
    };

    void sort();
    void sortByDescriptionRank(bool descending);

    SearchShell& m_shell;
    const CSearchResult* m_shown = nullptr;
    int m_sortKey = kDefaultSortKey;
    std::vector<Cached> m_rows;
};

// The description lines joined by single blanks: the second line only when
// not empty, the third only when the second and third are not empty.
std::string
joinDescription(const char (&lines)[itemdb::kDescriptionLines][itemdb::kDescriptionWidth]);

} // namespace kv::search
