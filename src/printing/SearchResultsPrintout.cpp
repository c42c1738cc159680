/*
 * Lays out search results as pages and draws them. The build step turns the items into rows,
 * measures criteria and rows, and records in page descriptors which index ranges go on which page;
 * printing then draws just those ranges. Both steps share the page size, description width and
 * rows of the last build, so build has to run first. The heights counted there must agree with the
 * distances the drawing functions move down.
 */
#include "printing/SearchResultsPrintout.h"

#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "printing/ItemTexts.h"
#include "printing/PrintText.h"
#include "search/CSearchResult.h"
#include "search/ResultsList.h"

#include <cstdio>

namespace kv::printing {

namespace {

constexpr int kLine = 150;
constexpr int kCriteriaLine = 200;
constexpr int kCriteriaTop = 1700;
constexpr int kTableTopWithoutCriteria = 1100;

// The 80 covers the 40 units above the rule that drawItemRow draws under a row and the 40 below
// it; a two-line row takes 380.
int rowHeight(int lines) {
    return kLine * lines + 80;
}

} // namespace

SearchResultsPrintout::SearchResultsPrintout(std::vector<std::string> criteria,
                                             std::vector<itemdb::ItemIndex> items,
                                             PrintSettings settings, PageFinder pages)
    : m_criteria(std::move(criteria)), m_items(std::move(items)), m_settings(std::move(settings)),
      m_pages(std::move(pages)) {}

int SearchResultsPrintout::criteriaChars(int line) const {
    return (m_size.width - 1500) / 68 - criteriaIndent(line);
}

SearchResultsPrintout::Row SearchResultsPrintout::makeRow(itemdb::ItemIndex item) {
    Row row;
    const auto record = itemdb::readItemRecord(item);
    const auto pricing = itemdb::priceRecord(record, itemdb::itemNumberAt(item), true);
    row.number = pricing.numberText;
    row.packageLine = packageLine(record);
    row.description = itemDescription(record);
    row.price = pricing.orderPrice;
    row.hasDiscount = pricing.hasDiscount;
    row.discountFrom = pricing.discountFrom;
    row.discountPrice = pricing.orderDiscountPrice;
    row.packaged = pricing.packaged;
    // A page finder given by the caller wins over the printout's own catalog pages. Page 0 leaves
    // the column blank in drawItemRow.
    row.page = m_pages ? m_pages(item) : m_catalogPages.pageOf(item);
    // The discount text takes a line of its own below the item text, so it has to be counted here
    // for pagination to match the drawing.
    row.lines = itemTextLines(row.packageLine, row.description, m_descriptionWidth) +
                (row.hasDiscount ? 1 : 0);
    return row;
}

int SearchResultsPrintout::build(PrintSurface::Size size) {
    // Size and description width are set before the rows are made, because makeRow and
    // criteriaChars read them.
    m_size = size;
    m_descriptionWidth = usableDescriptionWidth(descriptionWidth(size.width));
    m_layout = PrintLayout{};
    m_layout.pagesSideBySide = 2;
    m_rows.clear();
    m_rows.reserve(m_items.size());
    for (itemdb::ItemIndex item : m_items)
        m_rows.push_back(makeRow(item));

    // Rows start at 1600 on a page without criteria, or at 2400 plus the criteria's height on one
    // with them, so a page filled within this space ends no lower than H - 500.
    const int64_t pageSpace = int64_t(size.height) - 1900 - 1000;
    int64_t space = pageSpace;
    PageDescriptor first;
    first.kind = PageDescriptor::Kind::SearchResultsPage;
    m_layout.pages.push_back(first);
    // A page that holds nothing yet takes what comes, however tall, so an
    // oversized line cannot leave an empty page behind.
    auto pageEmpty = [&] {
        const auto& p = m_layout.pages.back();
        return p.firstCriteria == p.endCriteria && p.firstRow == p.endRow;
    };
    // Both ranges start out empty at the next index to place, which is what pageEmpty tests for.
    auto newPage = [&](int criteria, int row) {
        PageDescriptor page;
        page.kind = PageDescriptor::Kind::SearchResultsPage;
        page.firstCriteria = page.endCriteria = criteria;
        page.firstRow = page.endRow = row;
        m_layout.pages.push_back(page);
        space = pageSpace;
    };

    const int n = static_cast<int>(m_criteria.size());
    for (int i = 0; i < n; ++i) {
        const int64_t height =
            kCriteriaLine * int64_t(countWrapped(m_criteria[size_t(i)], criteriaChars(i)));
        if (space < height && !pageEmpty())
            newPage(i, 0);
        m_layout.pages.back().endCriteria = i + 1;
        // An oversized line takes the space below zero, so whatever follows it opens a new page.
        space -= height;
    }
    const int count = static_cast<int>(m_rows.size());
    for (int r = 0; r < count; ++r) {
        const int height = rowHeight(m_rows[size_t(r)].lines);
        // Passing n leaves the criteria range of the new page empty, so printPage puts its table
        // at the higher position.
        if (space < height && !pageEmpty())
            newPage(n, r);
        auto& page = m_layout.pages.back();
        if (page.firstRow == page.endRow)
            page.firstRow = r;
        page.endRow = r + 1;
        space -= height;
    }
    return m_layout.pageCount();
}

void SearchResultsPrintout::printPage(PrintSurface& s, int n) {
    const PageDescriptor* page = m_layout.page(n);
    if (page == nullptr)
        return;
    const int W = m_size.width;
    drawPageFrame(s, *page, n);
    s.rect(200, 500, W - 200, 900, false);
    s.centred(600, m_settings.programTitle);

    const bool hasCriteria = page->firstCriteria < page->endCriteria;
    // The table head starts 400 units below the last criteria line: a single one-line criterion
    // sits at 1700 and puts the head at 2100.
    const int t = hasCriteria ? drawCriteria(s, *page) + 400 : kTableTopWithoutCriteria;
    // A page that only carries criteria on to the next has no table.
    if (hasCriteria && page->firstRow == page->endRow &&
        page->endCriteria < static_cast<int>(m_criteria.size()))
        return;
    s.font(PrintSurface::kSmallFont);
    s.text(200, t, "Catalog");
    s.text(200, t + 200, "Number");
    s.text(1016, t + 200, "Description");
    s.text(W - 1252, t + 200, "Page");
    // Both words end where the prices end: a price is 8 characters or 544 units wide, "Unit" takes
    // 272 after an offset of 272, and "Price" 340 after 204.
    s.text(W - 912 + 272, t, "Unit");
    s.text(W - 912 + 204, t + 200, "Price");
    s.hline(t + 400, 200, W - 200);
    s.hline(t + 430, 200, W - 200);

    int y = t + 500;
    for (int r = page->firstRow; r < page->endRow && r < int(m_rows.size()); ++r)
        y = drawItemRow(s, m_rows[size_t(r)], y);
    // The column rules come after the rows because only then is their lower end known.
    for (int x : {966, W - 1302, W - 962})
        s.vline(x, t, y - 3);
    // PrintSurface::centred counts 100 units a character, which fits the large font only, so that
    // font is put back.
    s.font(PrintSurface::kLargeFont);
}

// Returns the y of the line below the last criteria line.
int SearchResultsPrintout::drawCriteria(PrintSurface& s, const PageDescriptor& page) const {
    s.text(500, 1300,
           page.firstCriteria == 0 ? "SEARCH CRITERIA:" : "SEARCH CRITERIA (continued):");
    s.font(PrintSurface::kSmallFont);
    int y = kCriteriaTop;
    for (int i = page.firstCriteria; i < page.endCriteria; ++i) {
        const int e = criteriaIndent(i);
        // Wrapped lines are 150 apart but take 200 each, as build counts them: two lines at y and
        // y + 150 put the next criterion at y + 400.
        y += kCriteriaLine *
             wrapText(&s, kLine, m_criteria[size_t(i)], 750 + 68 * e, criteriaChars(i), y, true);
    }
    s.font(PrintSurface::kLargeFont);
    return y - kCriteriaLine;
}

int SearchResultsPrintout::drawItemRow(PrintSurface& s, const Row& row, int y) const {
    const int W = m_size.width;
    int at = drawItemText(s, row.packageLine, row.description, m_descriptionWidth, y);
    s.text(180, y, "C");
    s.text(258, y, "F");
    s.text(336, y, row.number);
    if (row.page != 0)
        s.text(W - 1252, y, pageText(row.page));
    drawNumber(s, W - 912, y, row.price, 8, 2, false);
    if (row.hasDiscount) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "Buy %ld %s at:", long(row.discountFrom),
                      row.packaged ? "packages" : "units");
        // Indented by ten small-font characters from the description column.
        s.text(1016 + 680, at, buffer);
        drawNumber(s, W - 912, at, row.discountPrice, 8, 2, false);
        at += kLine;
    }
    s.hline(at + 40, 200, W - 200);
    return at + 80;
}

std::vector<std::string> searchCriteria(const search::CSearchResult& result) {
    const int n = search::depth(result);
    std::vector<std::string> lines;
    lines.reserve(size_t(n > 0 ? n : 0));
    // GetDesc counts upwards from the result, so a depth of 3 asks for 2, 1 and 0 to get the
    // top-level search first.
    for (int i = 0; i < n; ++i)
        lines.push_back(result.GetDesc(n - 1 - i));
    return lines;
}

std::vector<itemdb::ItemIndex> shownItems(const search::ResultsList& list) {
    std::vector<itemdb::ItemIndex> items;
    items.reserve(list.rowCount());
    for (size_t r = 0; r < list.rowCount(); ++r)
        items.push_back(list.itemAt(r));
    return items;
}

} // namespace kv::printing
