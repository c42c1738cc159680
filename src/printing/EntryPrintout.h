#pragma once

#include "catalog/CatalogEntry.h"
#include "catalog/CatalogImageFile.h"
#include "catalog/EntryLayout.h"
#include "catalog/ItemStatusProvider.h"
#include "catalog/StyleRenderer.h"
#include "catalog/TextDevice.h"
#include "printing/PrintLayout.h"
#include "printing/PrintSettings.h"
#include "printing/PrintSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::catalog {
class CatalogNode;
class CatalogTextFile;
class EntryBookmarks;
} // namespace kv::catalog

namespace kv::printing {

// What a catalog entry page is drawn on: the two footer lines go on the
// PrintSurface (1/1000 inch), the entry's content through a TextDevice in
// layout units of 1/100 inch whose origin lies a quarter inch right of and
// below the printable area's corner, on a white background.
class EntryPageCanvas {
public:
    virtual ~EntryPageCanvas() = default;
    virtual PrintSurface& surface() = 0;
    // The content device showing layout y `top` at the content origin and
    // nothing of the layout outside [top, bottom).
    virtual catalog::TextDevice& content(int32_t top, int32_t bottom) = 0;
};

// The sizes an entry is laid out and sliced for, in layout units: the
// printable width less one inch, and the printable height less one and a
// half inches, each rounded to the nearest unit.
struct EntryPageGeometry {
    int32_t layoutWidth = 0;
    int32_t sliceHeight = 0;

    static EntryPageGeometry forDevice(int widthPixels, int heightPixels, int dpiX, int dpiY);
};

// One page's part of a laid-out entry, [top, bottom) in layout units.
struct EntrySlice {
    int32_t top = 0;
    int32_t bottom = 0;
    bool operator==(const EntrySlice&) const = default;
};

// Cuts a laid-out entry of the given height into page slices at element
// boundaries: a slice ends at the lowest element bottom that fits (or, when
// none fits, after a full slice height), and the next slice starts at the
// next element's top. An element that runs past a slice's end (taller than
// a page, or overlapping the next) is continued on the next page rather
// than skipped. Every slice is non-empty; the list is empty for height 0.
std::vector<EntrySlice> sliceEntry(const catalog::EntryLayout& layout, int32_t height,
                                   int32_t sliceHeight);

// The catalog entry printout, for one entry (Print Other > Catalog Entry) or
// a bookmark set's entries in set order, duplicates included. Each entry is
// read, laid out in print mode at the layout width and sliced into pages;
// every page carries the two footer lines of the settings and has no frame
// and no page number. Entries that cannot be read are left out.
class EntryPrintout {
public:
    // The catalog and the bookmarks (may be null) must outlive the printout.
    EntryPrintout(catalog::CatalogTextFile& catalog, std::vector<catalog::EntryPosition> entries,
                  PrintSettings settings, catalog::EntryBookmarks* bookmarks = nullptr);
    ~EntryPrintout();

    // Lays every entry out on the device that will print it; returns the page count.
    int build(catalog::TextDevice& device, EntryPageGeometry geometry);
    const PrintLayout& layout() const { return m_layout; }
    // Draws page n (1-based) of the last build. No font is kept between
    // calls, so the devices may go once a call returns.
    void printPage(EntryPageCanvas& canvas, int n);

private:
    bool layOut(catalog::EntryPosition position, catalog::TextDevice& device);
    void releaseFonts();

    catalog::CatalogTextFile& m_catalog;
    std::vector<catalog::EntryPosition> m_entries;
    PrintSettings m_settings;
    catalog::StyleRenderer m_renderer;
    catalog::CatalogImageFile m_pictures;
    catalog::DatabaseItemStatus m_status;
    catalog::EntryLayout m_entryLayout;
    EntryPageGeometry m_geometry;
    PrintLayout m_layout;
    // The entry laid out last; the layout points into both.
    catalog::EntryPosition m_laidOut = catalog::kNoEntry;
    std::unique_ptr<catalog::CatalogNode> m_node;
    std::unique_ptr<catalog::CatalogEntry> m_entry;
};

} // namespace kv::printing
