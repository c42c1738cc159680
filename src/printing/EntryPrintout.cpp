/*
 * Lays catalog entries out for print, cuts them into pages and draws one page at a time. build()
 * has to run before printPage(): it stores the geometry and one descriptor per slice, which
 * printPage() looks up before laying the entry out again on its own device. Both go through
 * layOut(), which keeps the last entry read, so successive pages of one entry need no new read.
 */
#include "printing/EntryPrintout.h"

#include "catalog/CatalogNode.h"
#include "catalog/CatalogTextFile.h"

#include <algorithm>
#include <cmath>

namespace kv::printing {

namespace {
// From -kWide to kWide is 2^29 units, which still fits in int32_t.
constexpr int32_t kWide = 1 << 28;
}

EntryPageGeometry EntryPageGeometry::forDevice(int widthPixels, int heightPixels, int dpiX,
                                               int dpiY) {
    EntryPageGeometry g;
    // Without a resolution both sizes stay 0, which avoids dividing by zero.
    if (dpiX <= 0 || dpiY <= 0)
        return g;
    // At 600 dpi, 4800 by 6300 pixels give (4800 - 600) * 100 / 600 = 700 wide and (6300 - 900) *
    // 100 / 600 = 900 high.
    g.layoutWidth = static_cast<int32_t>(std::lround((widthPixels - dpiX) * 100.0 / dpiX));
    g.sliceHeight = static_cast<int32_t>(std::lround((heightPixels - 1.5 * dpiY) * 100.0 / dpiY));
    return g;
}

std::vector<EntrySlice> sliceEntry(const catalog::EntryLayout& layout, int32_t height,
                                   int32_t sliceHeight) {
    std::vector<EntrySlice> slices;
    // At least one unit per slice, so that every pass of the loop moves forward.
    if (sliceHeight < 1)
        sliceHeight = 1;
    int32_t s = 0;
    while (s < height) {
        int32_t e = layout.lastBottomAtOrAbove(s + sliceHeight);
        // No element ends between s and the page limit, so the cut falls at the full height. This
        // also keeps e above s, which the loop needs in order to end.
        if (e <= s)
            e = s + sliceHeight;
        slices.push_back({s, e});
        // The next page starts at the first element that has not ended yet:
        // normally the next top below e; an element begun on this page and
        // running past e is carried on from where this page stopped.
        int32_t next = layout.firstTopBelow(e - 1);
        // With e = 850, an element from 800 to 1200 pulls next back to max(800, 850) = 850, even
        // if the next top is at 1250.
        for (const auto& element : layout.elements())
            if (element->rect.bottom > e && element->rect.top < e)
                next = std::min(next, std::max(element->rect.top, e));
        if (next == catalog::EntryLayout::kNoTopBelow)
            break;
        // Never before e, so slices do not overlap; any gap between e and the next top is left off
        // the paper.
        s = std::max(next, e);
    }
    return slices;
}

EntryPrintout::EntryPrintout(catalog::CatalogTextFile& catalog,
                             std::vector<catalog::EntryPosition> entries, PrintSettings settings,
                             catalog::EntryBookmarks* bookmarks)
    : m_catalog(catalog), m_entries(std::move(entries)), m_settings(std::move(settings)),
      m_pictures(catalog, true),
      m_entryLayout({&m_renderer, &m_pictures, &m_status, bookmarks, true}) {}

EntryPrintout::~EntryPrintout() = default;

bool EntryPrintout::layOut(catalog::EntryPosition position, catalog::TextDevice& device) {
    if (position != m_laidOut || !m_entry) {
        // Stays cleared until both reads succeed, so a failed read is not mistaken for a cached
        // entry.
        m_laidOut = catalog::kNoEntry;
        // Layout first: it points into the node and entry being replaced.
        m_entryLayout.layoutEntry(nullptr, m_catalog.root(), m_geometry.layoutWidth);
        m_node = m_catalog.readNode(position, nullptr);
        m_entry = m_node ? m_catalog.readEntry(m_node->entryPosition) : nullptr;
        if (!m_entry)
            return false;
        m_laidOut = position;
    }
    // Done for a cached entry too, since this device may not be the one used last time.
    m_entryLayout.attach(device);
    m_entryLayout.layoutEntry(m_entry.get(), *m_node, m_geometry.layoutWidth);
    m_entryLayout.detach();
    return true;
}

int EntryPrintout::build(catalog::TextDevice& device, EntryPageGeometry geometry) {
    m_geometry = geometry;
    m_layout = PrintLayout{};
    m_layout.pagesSideBySide = 1;
    for (catalog::EntryPosition position : m_entries) {
        if (!layOut(position, device))
            continue;
        for (const EntrySlice& slice :
             sliceEntry(m_entryLayout, m_entryLayout.height(), geometry.sliceHeight)) {
            PageDescriptor page;
            page.kind = PageDescriptor::Kind::CatalogEntryPage;
            page.entryPosition = position;
            page.sliceTop = slice.top;
            page.sliceBottom = slice.bottom;
            m_layout.pages.push_back(page);
        }
    }
    releaseFonts();
    return m_layout.pageCount();
}

void EntryPrintout::printPage(EntryPageCanvas& canvas, int n) {
    const PageDescriptor* page = m_layout.page(n);
    if (page == nullptr)
        return;
    PrintSurface& surface = canvas.surface();
    drawPageFrame(surface, *page, n); // selects the large font; entry pages have no frame
    const int H = surface.pageSize().height;
    // The surface counts in 1/1000 inch, so the lines are placed 0.35 and 0.2 inch up from the
    // page height.
    surface.centred(H - 350, m_settings.entryFooterLines[0]);
    surface.centred(H - 200, m_settings.entryFooterLines[1]);

    catalog::TextDevice& device = canvas.content(page->sliceTop, page->sliceBottom);
    if (layOut(page->entryPosition, device)) {
        // layOut() detaches the device once it has measured, so painting has to attach it again.
        m_entryLayout.attach(device);
        // Every element that reaches into the slice, however wide.
        m_entryLayout.paintRect({-kWide, page->sliceTop, kWide, page->sliceBottom});
        m_entryLayout.detach();
    }
    releaseFonts();
}

void EntryPrintout::releaseFonts() {
    for (int style = 0; style < catalog::kStyleCount; ++style)
        m_renderer.releaseFont(style);
}

} // namespace kv::printing
