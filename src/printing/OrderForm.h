#pragma once

#include "itemdb/ItemNumbers.h"
#include "printing/CatalogPages.h"
#include "printing/PrintLayout.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSurface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::orders {
class Order;
}

namespace kv::printing {

// The purchase order form: a first page with the vendor's header, the
// bill-to, ship-to and card blocks, then item pages with the item table, the
// offer row, the totals with the usage code, and the order notes.
//
// Pagination counts units of 1/1000 inch: an order-line row is
// 150 x lines + 80 high; an item page offers H - 1900 units of rows; the
// totals need 1100 and the notes 200 x lines + 600. A row or the notes
// taller than a whole page start on a new page and go on over the next
// ones, each an item page with its headings, so no line falls off a page.
class OrderForm {
public:
    // Without a finder the form uses CatalogPages (the record's page, else
    // the first that lists it).
    using PageFinder = printing::PageFinder;

    // The order must not change while the form is in use; its usage record
    // receives the line count, platform code and checksum when the totals
    // page is drawn.
    OrderForm(orders::Order& order, PrintSettings settings, PageFinder pages);

    // Lays the form out for a printable area; returns the page count.
    int buildOrderForm(PrintSurface::Size size);
    const PrintLayout& layout() const { return m_layout; }
    // Draws page n (1-based) of the last layout.
    void printPage(PrintSurface& surface, int n);

    // The line's delivery instruction, or empty.
    static std::string deliveryText(int32_t choice);
    // The description width D in small-font characters.
    static int descriptionWidth(int printableWidth) { return (printableWidth - 3524) / 68; }
    // Whether the first page fits: it is drawn at fixed places, and needs
    // 7700 units across for the bill-to and ship-to blocks side by side and
    // 10100 down for the terms lines to stay below the promotional box
    // (Letter, Legal and A4 fit; A5 does not).
    static bool fitsPage(PrintSurface::Size size) {
        return size.width >= 7700 && size.height >= 10100;
    }

private:
    struct Row {
        std::string packageLine; // "Package of 12 units of:" or empty
        std::string description;
        std::string delivery; // measured as the longest dated instruction
        std::string note;
        bool hasNote = false;
        int lines = 0;
    };

    Row makeRow(uint16_t line) const;
    int rowLines(const Row& row) const;
    int offerLines() const;
    void drawFirstPage(PrintSurface& surface) const;
    void drawItemPage(PrintSurface& surface, const PageDescriptor& page);
    // Draws lines [first, end) of the row from y; returns the y below them.
    int drawOrderRow(PrintSurface& surface, uint16_t line, int y, int first, int end) const;
    int drawOfferRow(PrintSurface& surface, int y) const;
    int drawTotals(PrintSurface& surface, int y);
    // Draws lines [first, end) of the order notes (end 0: to their end).
    void drawNotes(PrintSurface& surface, int y, int first, int end) const;
    int notesWidth() const { return (m_size.width - 1000) / 100; }

    orders::Order& m_order;
    PrintSettings m_settings;
    PageFinder m_pages;
    mutable CatalogPages m_catalogPages;
    PrintLayout m_layout;
    PrintSurface::Size m_size;
    int m_descriptionWidth = 1;
    std::vector<Row> m_rows;
};

} // namespace kv::printing
