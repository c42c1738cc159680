/*
 * Draws the border and page number shared by the framed page kinds.
 */
#include "printing/PrintLayout.h"

#include "printing/PrintSurface.h"
#include "printing/PrintText.h"

namespace kv::printing {

void drawPageFrame(PrintSurface& surface, const PageDescriptor& page, int pageNumber) {
    // Set before the early return, so catalog entry pages also start in the large font.
    surface.font(PrintSurface::kLargeFont);
    if (page.kind == PageDescriptor::Kind::CatalogEntryPage)
        return;
    const auto size = surface.pageSize();
    surface.rect(100, 100, size.width - 100, size.height - 100, false);
    surface.text(size.width - 1300, 200, "Page:");
    drawNumber(surface, size.width - 700, 200, pageNumber, 0, 0, false);
}

} // namespace kv::printing
