#pragma once

#include "itemdb/ItemNumbers.h"
#include "printing/CatalogPages.h"
#include "printing/PrintLayout.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSurface.h"

#include <string>
#include <vector>

namespace kv::search {
class CSearchResult;
class ResultsList;
} // namespace kv::search

namespace kv::printing {

// The search results printout: the search criteria (the descriptions from
// the top-level search down to the printed result, the deeper ones indented)
// and a table of the result's items in the order the results list shows
// them, with package text, description, catalog page, unit price and the
// quantity-discount line.
//
// Pagination counts units of 1/1000 inch: every page offers H - 2900 units;
// a criteria line takes 200 per wrapped line, an item 150 x lines + 80.
// Continuation pages carry no criteria. Criteria are wrapped and drawn in
// the small font, so an indented line still ends 750 units inside the edge.
class SearchResultsPrintout {
public:
    // criteria: in print order (top-level search first). items: table order.
    SearchResultsPrintout(std::vector<std::string> criteria, std::vector<itemdb::ItemIndex> items,
                          PrintSettings settings, PageFinder pages);

    // Lays the printout out for a printable area; returns the page count.
    int build(PrintSurface::Size size);
    const PrintLayout& layout() const { return m_layout; }
    // Draws page n (1-based) of the last layout.
    void printPage(PrintSurface& surface, int n);

    // The description width D in small-font characters.
    static int descriptionWidth(int printableWidth) { return (printableWidth - 2368) / 68; }
    // Criteria line i is indented by this many characters.
    static int criteriaIndent(int line) { return 2 * (line < 10 ? line : 10); }

private:
    struct Row {
        std::string number; // with the package letter
        std::string packageLine;
        std::string description;
        int32_t price = 0;
        bool hasDiscount = false;
        int32_t discountFrom = 0;
        int32_t discountPrice = 0;
        bool packaged = false;
        uint16_t page = 0;
        int lines = 0;
    };

    Row makeRow(itemdb::ItemIndex item);
    int criteriaChars(int line) const;
    int drawCriteria(PrintSurface& surface, const PageDescriptor& page) const;
    int drawItemRow(PrintSurface& surface, const Row& row, int y) const;

    std::vector<std::string> m_criteria;
    std::vector<itemdb::ItemIndex> m_items;
    PrintSettings m_settings;
    PageFinder m_pages;
    CatalogPages m_catalogPages;
    PrintLayout m_layout;
    PrintSurface::Size m_size;
    int m_descriptionWidth = 1;
    std::vector<Row> m_rows;
};

// The criteria lines of a result: its chain's descriptions, top-level first.
std::vector<std::string> searchCriteria(const search::CSearchResult& result);
// The items the results list shows, in its order.
std::vector<itemdb::ItemIndex> shownItems(const search::ResultsList& list);

} // namespace kv::printing
