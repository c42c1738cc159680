#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::printing {

// One printed page of a job.
struct PageDescriptor {
    enum class Kind { OrderFirstPage, OrderItemPage, SearchResultsPage, CatalogEntryPage };
    Kind kind = Kind::OrderFirstPage;
    int firstRow = 0;    // order rows, or items of a search result
    int endRow = 0;      // excluded
    bool totals = false; // order item page: the totals block is here
    bool notes = false;  // order item page: the order notes are here
    // Order item page: a row or the notes taller than a page go on over
    // several pages. firstLine is the first line of row firstRow drawn here;
    // endLine, when not 0, the line of row endRow - 1 that the next page
    // starts with. The notes lines here are [notesFirstLine, notesEndLine),
    // notesEndLine 0 meaning to their end.
    int firstLine = 0;
    int endLine = 0;
    int notesFirstLine = 0;
    int notesEndLine = 0;
    // Search results page: the criteria lines it holds.
    int firstCriteria = 0;
    int endCriteria = 0;
    // Catalog entry page: the entry and the page's slice of its layout.
    int32_t entryPosition = -1;
    int sliceTop = 0;
    int sliceBottom = 0;
};

// A job's pages in order; page n of the job is pages[n - 1].
struct PrintLayout {
    std::vector<PageDescriptor> pages;
    int pagesSideBySide = 1; // what the print preview shows at once

    int pageCount() const { return static_cast<int>(pages.size()); }
    const PageDescriptor* page(int n) const {
        return n >= 1 && n <= pageCount() ? &pages[size_t(n - 1)] : nullptr;
    }
};

// Draws what every page but a catalog entry page has: the frame and the page number.
class PrintSurface;
void drawPageFrame(PrintSurface& surface, const PageDescriptor& page, int pageNumber);

} // namespace kv::printing
