/*
 * Paginates an order, then draws it one page at a time. buildOrderForm caches the texts and
 * wrapped line count of each order line in m_rows, then fills m_layout with pages holding ranges
 * of rows and lines. printPage looks a page up there and draws it from the cached rows, so it has
 * to follow buildOrderForm. Heights are counted in one pass and used in another: rowLines and
 * drawOrderRow, like offerLines and drawOfferRow, must wrap the same texts at the same widths. Row
 * index lineCount() stands for the offer row, which follows the order lines.
 */
#include "printing/OrderForm.h"

#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "itemdb/ShortDescriptions.h"
#include "orders/DeliveryDate.h"
#include "orders/Order.h"
#include "platform/Host.h"
#include "printing/ItemTexts.h"
#include "printing/PrintText.h"
#include "printing/RecordingSurface.h"
#include "usage/UsageCounters.h"

#include <algorithm>
#include <cstdio>

namespace kv::printing {

namespace {

using Field = orders::OrderInfo::Field;
constexpr int kLine = 150;      // small-font line height
constexpr int kRowPadding = 80; // below a row's last line
constexpr int kFirstRowY = 1600;
constexpr int kTotalsUnits = 1100;
constexpr int kNotesLine = 200;
// drawNotes takes 590 besides the lines: a gap of 200, then frames ending 390 below the text
// height. Three lines thus end at y + 1190 of the 1200 reserved.
constexpr int kNotesPadding = 600; // the notes' frames and the gap above them
constexpr const char* kMeasuredDate = "Ship for delivery on 99/99/9999";

int rowHeight(int lines) {
    return kLine * lines + kRowPadding;
}

// Draws lines [first, end) of a block recorded with its first line at y 0,
// lineHeight apart, moving line `first` to y.
void drawLines(PrintSurface& s, const RecordingSurface& block, int lineHeight, int first, int end,
               int y) {
    for (const auto& c : block.calls) {
        const int line = c.b / lineHeight;
        if (c.op == RecordingSurface::Op::Text && line >= first && line < end)
            s.text(c.a, y + c.b - first * lineHeight, c.s);
    }
}

} // namespace

// The order is held by reference and must outlive the form; the settings and the finder are owned.
OrderForm::OrderForm(orders::Order& order, PrintSettings settings, PageFinder pages)
    : m_order(order), m_settings(std::move(settings)), m_pages(std::move(pages)) {}

std::string OrderForm::deliveryText(int32_t choice) {
    if (choice == orders::delivery::None)
        return {};
    if (choice == orders::delivery::ShipImmediately)
        return "Ship immediately";
    if (choice == orders::delivery::HoldUntilNotice)
        return "Hold until further notice";
    // A choice that is neither one of the fixed codes nor a decodable date yields an empty text,
    // and the row then has no delivery line.
    const auto date = orders::decodeDate(choice);
    if (!date)
        return {};
    char buffer[48];
    // The padded fields give a dated text 31 characters, the same as kMeasuredDate, which rowLines
    // counts in its place.
    std::snprintf(buffer, sizeof buffer, "Ship for delivery on %02d/%02d/%04d", date->month % 100,
                  date->day % 100, date->year % 10000);
    return buffer;
}

OrderForm::Row OrderForm::makeRow(uint16_t line) const {
    Row row;
    const auto& l = m_order.line(line);
    // An order line without an item index has no record to read, so its description comes from the
    // short descriptions and its package line stays empty.
    if (auto index = m_order.lineItemIndex(line)) {
        const auto record = itemdb::readItemRecord(*index);
        row.packageLine = packageLine(record);
        row.description = itemDescription(record);
    } else {
        row.description = itemdb::shortDescription(l.itemNumber);
    }
    row.delivery = deliveryText(l.delivery);
    if (const auto& note = m_order.lineNote(line); note && !note->empty()) {
        row.note = *note;
        row.hasNote = true;
    }
    // Counted last, because rowLines reads the texts and hasNote set above.
    row.lines = rowLines(row);
    return row;
}

int OrderForm::rowLines(const Row& row) const {
    const int d = m_descriptionWidth;
    int lines = itemTextLines(row.packageLine, row.description, d);
    if (!row.delivery.empty()) {
        // rfind with position 0 tests for the prefix alone. The two undated instructions are
        // measured as they are.
        const bool dated = row.delivery.rfind("Ship for delivery on ", 0) == 0;
        // The delivery and the note are drawn at x 1152, which is 136 or two 68-unit characters
        // right of the description's 1016, hence d - 2. drawOrderRow has to use the same width, or
        // the row's height no longer fits its text.
        lines += countWrapped(dated ? std::string(kMeasuredDate) : row.delivery, d - 2);
    }
    if (row.hasNote)
        lines += countParagraphs(row.note, d - 2);
    return lines;
}

int OrderForm::offerLines() const {
    return countWrapped(m_settings.offerText, m_descriptionWidth);
}

int OrderForm::buildOrderForm(PrintSurface::Size size) {
    m_size = size;
    // Both sizes must be set before makeRow and notesWidth use them. A printable width of 8000
    // gives (8000 - 3524) / 68 = 65 characters, which from x 1016 end at 5436, short of the column
    // rule at 5542.
    m_descriptionWidth = usableDescriptionWidth(descriptionWidth(size.width));
    m_layout = PrintLayout{};
    m_layout.pagesSideBySide = 2;
    m_layout.pages.push_back({PageDescriptor::Kind::OrderFirstPage});

    const int count = m_order.lineCount();
    m_rows.clear();
    m_rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        m_rows.push_back(makeRow(static_cast<uint16_t>(i)));

    // Rows start at y 1600, so this leaves 300 free at the foot of the page. A height of 10500
    // gives 8600 units of rows.
    const int pageSpace = size.height - 1900;
    int64_t space = 0;
    bool open = false;
    // A new page starting at line `line` of row `firstRow`; the page before
    // then ends inside that row.
    auto openPage = [&](int firstRow, int line = 0) {
        if (open) {
            m_layout.pages.back().endRow = line > 0 ? firstRow + 1 : firstRow;
            m_layout.pages.back().endLine = line;
        }
        PageDescriptor page;
        page.kind = PageDescriptor::Kind::OrderItemPage;
        page.firstRow = page.endRow = firstRow;
        page.firstLine = line;
        m_layout.pages.push_back(page);
        space = pageSpace;
        open = true;
    };
    // A row taller than a whole page starts on a page of its own and goes
    // on over as many as it needs, so nothing is drawn past the page edge.
    const int rowLinesPerPage = std::max(1, (pageSpace - kRowPadding) / kLine);
    for (int row = 0; row <= count; ++row) {
        // The pass at row == count measures the offer row; its three extra lines hold the
        // suffixes, the word \"size\" and the sizes.
        const int lines = row < count ? m_rows[size_t(row)].lines : offerLines() + 3;
        // No item page is open at the first pass, so row 0 opens one even when the order has no
        // lines and row 0 is the offer.
        if (open && space >= rowHeight(lines)) {
            space -= rowHeight(lines);
            continue;
        }
        openPage(row);
        int done = 0;
        if (row < count)
            for (; lines - done > rowLinesPerPage; done += rowLinesPerPage)
                openPage(row, done + rowLinesPerPage);
        space -= rowHeight(lines - done);
    }
    // Closes the last page of rows behind the offer row. Pages opened from here on start at count
    // + 1 and so hold no rows, just the totals or notes.
    m_layout.pages.back().endRow = count + 1;
    if (space < kTotalsUnits)
        openPage(count + 1);
    m_layout.pages.back().totals = true;
    space -= kTotalsUnits;

    const auto& notes = m_order.orderText(orders::OrderText::Notes);
    if (notes && !notes->empty()) {
        const int n = countParagraphs(*notes, notesWidth());
        // Notes that fit under the totals also fit the per-page limit below, so the loop then ends
        // on its first pass.
        if (space < int64_t(kNotesLine) * n + kNotesPadding)
            openPage(count + 1);
        // Notes longer than a page go on over the next ones, each page's
        // part in its own frames.
        const int perPage = std::max(1, (pageSpace - kNotesPadding) / kNotesLine);
        // With 8600 units a page holds (8600 - 600) / 200 = 40 lines, so 95 lines are split at 40
        // and 80. The last part keeps notesEndLine 0, which drawNotes takes as the end of the
        // text.
        for (int first = 0;; first += perPage) {
            m_layout.pages.back().notes = true;
            m_layout.pages.back().notesFirstLine = first;
            if (n - first <= perPage)
                break;
            m_layout.pages.back().notesEndLine = first + perPage;
            openPage(count + 1);
        }
    }
    return m_layout.pageCount();
}

void OrderForm::printPage(PrintSurface& surface, int n) {
    // The lookup gives null for a number outside the layout, and for any number before
    // buildOrderForm has run; nothing is drawn then.
    const PageDescriptor* page = m_layout.page(n);
    if (page == nullptr)
        return;
    // The frame comes first because it also selects the large font, in which the first page and
    // the item page's title are drawn.
    drawPageFrame(surface, *page, n);
    if (page->kind == PageDescriptor::Kind::OrderFirstPage)
        drawFirstPage(surface);
    else
        drawItemPage(surface, *page);
}

void OrderForm::drawFirstPage(PrintSurface& s) const {
    const int W = m_size.width;
    const int H = m_size.height;
    const auto& info = m_order.info();
    const int headerY[6] = {400, 600, 800, 1000, 1300, 1500};
    for (size_t i = 0; i < 6; ++i)
        s.centred(headerY[i], m_settings.vendorLines[i]);
    s.centred(1900, "PURCHASE ORDER FORM FOR");
    s.centred(2100, m_settings.programTitle);
    s.hline(2300, 300, W - 300);
    s.hline(2340, 300, W - 300);

    // A field is a line with its label 20 below and its value 180 above.
    auto field = [&](int lineY, int x1, int x2, const char* label, Field value) {
        s.hline(lineY, x1, x2);
        s.text(x1, lineY + 20, label);
        s.text(x1, lineY - 180, info.text(value));
    };

    s.rect(250, 2500, 3850, 6700, false);
    s.text(400, 2600, "BILL TO:");
    field(3000, 400, 3700, "School or District", Field::BillSchool);
    field(3400, 400, 3700, "Street Address", Field::BillStreet1);
    field(3800, 400, 3700, "Street Address (line 2)", Field::BillStreet2);
    field(4200, 400, 3700, "Street Address (line 3)", Field::BillStreet3);
    s.hline(4600, 400, 3700);
    s.text(400, 4620, "City");
    s.text(2200, 4620, "State");
    s.text(2800, 4620, "Zip");
    s.text(400, 4420, info.text(Field::BillCity));
    s.text(2200, 4420, info.text(Field::BillState));
    s.text(2800, 4420, info.text(Field::BillZip));

    s.text(400, 5000, "Credit card number");
    for (int i = 0; i < 16; ++i)
        s.rect(400 + 200 * i, 5300, 600 + 200 * i, 5500, false);
    for (int i = 0; i < 4; ++i)
        s.rect(400 + 200 * i, 5700, 600 + 200 * i, 5900, false);
    s.text(1300, 5700, "Exp.");
    s.rect(2000, 5700, 2200, 5900, false);
    s.text(2300, 5700, "MC");
    s.rect(2800, 5700, 3000, 5900, false);
    s.text(3100, 5700, "VISA");
    s.hline(6200, 400, 3700);
    s.text(400, 6220, "Exact name on card");
    // With any other card type the boxes stay empty and the name on the card is not printed
    // either.
    const uint8_t card = info.cardType();
    if (card == orders::OrderInfo::MasterCard || card == orders::OrderInfo::Visa) {
        // Each group keeps to its own boxes, so a short group (the card
        // checks only warn) cannot shift the later digits out of place.
        auto fillBoxes = [&](Field value, int firstBox, size_t boxes, int y) {
            const std::string chars = info.text(value);
            // Boxes are 200 wide from x 400, and characters sit 50 inside. The second digit of the
            // third group goes to box 9, at x 2250, however many digits the groups before it have.
            for (size_t i = 0; i < chars.size() && i < boxes; ++i)
                s.text(450 + 200 * (firstBox + int(i)), y, std::string(1, chars[i]));
        };
        const Field groups[4] = {Field::Card1, Field::Card2, Field::Card3, Field::Card4};
        for (int g = 0; g < 4; ++g)
            fillBoxes(groups[g], 4 * g, 4, 5310);
        fillBoxes(Field::CardMonth, 0, 2, 5710);
        fillBoxes(Field::CardYear, 2, 2, 5710);
        s.text(card == orders::OrderInfo::MasterCard ? 2050 : 2850, 5710, "X");
        s.text(400, 6020, info.text(Field::CardName));
    }

    // Placed from the right edge, unlike the bill-to block. At the minimum width of 7700 its left
    // side is at 3850, exactly where the bill-to block ends.
    s.rect(W - 3850, 2500, W - 250, 6700, false);
    const int L = W - 3700;
    const int R = W - 400;
    s.text(L, 2600, "SHIP TO:");
    field(3000, L, R, "School", Field::ShipSchool);
    field(3400, L, R, "Teacher's Name", Field::ShipTeacher);
    field(3800, L, R, "Street Address", Field::ShipStreet1);
    field(4200, L, R, "Street Address (line 2)", Field::ShipStreet2);
    field(4600, L, R, "Street Address (line 3)", Field::ShipStreet3);
    s.hline(5000, L, R);
    s.text(L, 5020, "City");
    s.text(W - 1900, 5020, "State");
    s.text(W - 1300, 5020, "Zip");
    s.text(L, 4820, info.text(Field::ShipCity));
    s.text(W - 1900, 4820, info.text(Field::ShipState));
    s.text(W - 1300, 4820, info.text(Field::ShipZip));
    s.hline(5400, L, W - 2800);
    s.hline(5400, W - 2700, R);
    s.text(W - 3800, 5250, "(");
    s.text(W - 2800, 5250, ")");
    s.text(L, 5420, "Area Code");
    s.text(W - 2600, 5420, "Telephone");
    s.text(W - 3500, 5220, info.text(Field::ShipAreaCode));
    s.text(W - 2600, 5220, info.text(Field::ShipPhone));

    s.hline(7100, 400, W - 400);
    s.text(400, 7120, "P.O. Number");
    s.text(400, 6920, info.text(Field::PoNumber));
    s.text(1900, 7120, "Official Signature");
    s.text(4400, 7120, "Title");
    s.text(W - 1400, 7120, "Date");

    s.rect(W / 2 - 3400, 7400, W / 2 + 3400, 9100, false);
    s.rect(W / 2 - 3300, 7500, W / 2 + 3300, 9000, false);
    s.centred(7750, m_settings.promoLines[0]);
    s.centred(8150, m_settings.promoLines[1]);
    s.centred(8550, m_settings.promoLines[2]);
    s.centred(H - 800, m_settings.termsLines[0]);
    s.centred(H - 600, m_settings.termsLines[1]);
}

void OrderForm::drawItemPage(PrintSurface& s, const PageDescriptor& page) {
    const int W = m_size.width;
    s.rect(200, 500, W - 200, 900, false);
    s.centred(600, m_settings.programTitle);
    s.font(PrintSurface::kSmallFont);
    s.text(200, 1100, "Catalog");
    s.text(200, 1300, "Number");
    s.text(1016, 1300, "Description");
    s.text(W - 2408, 1300, "Page");
    s.text(W - 2068 + 204, 1300, "Qty");
    s.text(W - 1592 + 272, 1100, "Unit");
    s.text(W - 1592 + 204, 1300, "Price");
    s.text(W - 980 + 68, 1100, "Extended");
    s.text(W - 980 + 272, 1300, "Price");
    s.hline(1500, 200, W - 200);
    s.hline(1530, 200, W - 200);

    const int count = m_order.lineCount();
    int y = kFirstRowY;
    // Pages opened for totals or notes alone have firstRow equal to endRow, so the loop is skipped
    // and y stays at the first row's place.
    for (int row = page.firstRow; row < page.endRow && row <= count; ++row) {
        if (row == count) {
            y = drawOfferRow(s, y);
            break;
        }
        const int lines = m_rows[size_t(row)].lines;
        const int first = row == page.firstRow ? std::min(page.firstLine, lines) : 0;
        const int end = row == page.endRow - 1 && page.endLine > 0 ? page.endLine : lines;
        y = drawOrderRow(s, static_cast<uint16_t>(row), y, first, std::max(first, end));
    }
    // The column rules have to wait until the rows are drawn, as their length depends on the y
    // reached.
    for (int x : {966, W - 2458, W - 2118, W - 1642, W - 1030})
        s.vline(x, 1100, y - 3);
    // The totals and notes are laid out for the large font, so the small one used for the table
    // ends here.
    s.font(PrintSurface::kLargeFont);
    if (page.totals)
        y = drawTotals(s, y);
    if (page.notes)
        drawNotes(s, y, page.notesFirstLine, page.notesEndLine);
}

int OrderForm::drawOrderRow(PrintSurface& s, uint16_t line, int y, int first, int end) const {
    const int W = m_size.width;
    const int d = m_descriptionWidth;
    const Row& row = m_rows[line];
    const auto& l = m_order.line(line);
    // The row's text lines are laid out from 0 first; this page draws its share.
    RecordingSurface texts(m_size);
    int at = drawItemText(texts, row.packageLine, row.description, d, 0);
    // Recording from y 0 makes at / kLine the number of lines so far: head is the line where the
    // delivery or note begins.
    const int head = at / kLine;
    if (!row.delivery.empty())
        at += kLine * wrapText(&texts, kLine, row.delivery, 1152, d - 2, at, true);
    if (row.hasNote)
        at += kLine * wrapParagraphs(&texts, kLine, row.note, 1152, d - 2, at, true);
    drawLines(s, texts, kLine, first, end, y);
    // Three rules beside the delivery and the note: from 20 below the
    // description, or from the top of a page the row goes on to.
    if (at / kLine > head && end > head) {
        // With head 4 and first 0 the rules start 620 below y. When the page takes the row up
        // after line head, they start at y itself.
        const int top = first <= head ? y + kLine * (head - first) + 20 : y;
        for (int x : {1076, 1106, 1136})
            s.vline(x, top, y + kLine * (end - first));
    }
    const int lines = end - first;
    // A continuation shows just its share of the text and the closing rule; the number, quantity
    // and prices stand on the page where the row starts.
    if (first > 0) {
        s.hline(y + kLine * lines + 40, 200, W - 200);
        return y + rowHeight(lines);
    }

    s.text(180, y, "C");
    s.text(258, y, (l.lineFlags & orders::lineflag::FromRecommended) ? "J" : "F");
    // The number and page used when the line has no item index; page 0 leaves the Page column
    // blank.
    std::string number = itemdb::formatItemNumber(l.itemNumber);
    uint16_t page = 0;
    if (auto index = m_order.lineItemIndex(line)) {
        number = itemdb::priceItem(*index, true).numberText;
        // A finder passed to the constructor takes precedence; an empty one falls back to the
        // form's own catalog page lookup.
        page = m_pages ? m_pages(*index) : m_catalogPages.pageOf(*index);
    }
    s.text(336, y, number);
    if (page != 0)
        s.text(W - 2408, y, pageText(page));
    drawNumber(s, W - 2068, y, l.quantity, 6, 0, false);
    drawNumber(s, W - 1592, y, l.unitPrice, 8, 2, false);
    drawNumber(s, W - 980, y, l.extendedPrice(), 10, 2, false);
    s.hline(y + kLine * lines + 40, 200, W - 200);
    return y + rowHeight(lines);
}

int OrderForm::drawOfferRow(PrintSurface& s, int y) const {
    const int W = m_size.width;
    // Draws straight onto the surface, since buildOrderForm does not split the offer row over
    // pages. The wrap width must remain the one offerLines counts with.
    const int d = wrapText(&s, kLine, m_settings.offerText, 1016, m_descriptionWidth, y, true);
    const int sizesY = y + kLine * d;
    for (int k = 0; k < 7; ++k) {
        const int x = 1216 + 612 * k;
        s.text(x + 34, sizesY, m_settings.offerSuffixes[size_t(k)]);
        s.text(x, sizesY + 150, "size");
        s.text(x + 68, sizesY + 300, m_settings.offerSizes[size_t(k)]);
    }
    s.text(336, y, m_settings.offerItemNumber);
    if (m_settings.offerCatalogPage != 0)
        s.text(W - 2408, y, pageText(m_settings.offerCatalogPage));
    drawNumber(s, W - 2068, y, 1, 6, 0, false);
    s.text(W - 1592, y, "  *FREE*");
    s.text(W - 980, y, "    *FREE*");
    s.hline(y + kLine * (d + 3) + 40, 200, W - 200);
    return y + rowHeight(d + 3);
}

int OrderForm::drawTotals(PrintSurface& s, int y) {
    const int W = m_size.width;
    const int H = m_size.height;
    auto& counters = m_order.usage();
    // Refreshed before encodeUsage, so the printed code carries the current line count and
    // platform. This writes to the order's usage record, so drawing the totals is not free of side
    // effects.
    usage::refreshFixedWords(counters, m_order.lineCount(),
                             usage::platformCode(platform::host().osVersion()));
    // No code at all when it does not fit in 59 characters.
    if (auto code = usage::encodeUsage(counters, 60))
        s.text(300, H - 350, *code);

    s.hline(y - 10, W - 1350, W - 200);
    const int lines = m_order.lineCount();
    drawNumber(s, 300, y + 100, lines, 5, 0, false);
    s.text(900, y + 100, lines == 1 ? "Line item" : "Line items");
    s.text(W - 2700, y + 100, "Sub-Total:");
    drawNumber(s, W - 1500, y + 100, m_order.subtotal(), 12, 2, false);

    const bool paysTax = m_order.info().taxMode() == orders::OrderInfo::PaysTax;
    // Zero for an order that pays no tax, so the total below equals the subtotal while the tax
    // column shows N/A.
    const int64_t tax = paysTax ? m_order.taxAmount() : 0;
    s.text(W - 3000, y + 300, "Tax @");
    drawNumber(s, W - 2500, y + 300, paysTax ? m_order.info().taxRate() : 0, 6, 3, false);
    s.text(W - 1900, y + 300, "%:");
    if (paysTax)
        drawNumber(s, W - 1500, y + 300, tax, 12, 2, false);
    else
        s.text(W - 700, y + 300, "N/A");
    s.hline(y + 500, W - 1550, W - 200);
    s.hline(y + 540, W - 1550, W - 200);
    s.text(W - 2300, y + 600, "Total:");
    // Widened before the addition, so the sum is formed in 64 bits.
    drawNumber(s, W - 1500, y + 600, int64_t(m_order.subtotal()) + tax, 12, 2, false);
    return y + 800;
}

void OrderForm::drawNotes(PrintSurface& s, int y, int first, int end) const {
    const int W = m_size.width;
    const auto& notes = m_order.orderText(orders::OrderText::Notes);
    if (!notes)
        return;
    y += 200;
    RecordingSurface texts(m_size);
    // The whole text is wrapped again on each notes page, with the width buildOrderForm counted
    // with, so that first and end refer to the same lines.
    const int total = wrapParagraphs(&texts, kNotesLine, *notes, 500, notesWidth(), 0, true);
    end = end > 0 ? std::min(end, total) : total;
    // Keeps the range from turning negative when the text has fewer lines than the layout
    // expected.
    first = std::min(first, end);
    drawLines(s, texts, kNotesLine, first, end, y + 250);
    const int n = end - first;
    const int bottom = y + 200 + kNotesLine * n;
    s.rect(300, y + 150, W - 300, bottom + 150, true);
    s.rect(280, y + 170, W - 280, bottom + 170, true);
    s.rect(260, y + 190, W - 260, bottom + 190, true);
}

} // namespace kv::printing
