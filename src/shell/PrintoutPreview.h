#pragma once

#include "catalog/CatalogEntry.h"

#include <vector>

class QPrinter;
class QWidget;

namespace kv::catalog {
class CatalogTextFile;
class EntryBookmarks;
} // namespace kv::catalog

namespace kv::printing {
struct PrintJob;
}

namespace kv::search {
class CSearchResult;
class ResultsList;
} // namespace kv::search

namespace kv::shell {

// The print preview of the Print Other printouts, on the run's printer: the
// same pages the print commands print, drawn without asking for a printer;
// the preview's print button prints them there. The callers count and
// refuse as the print commands do, once per preview.
struct PrintoutPreview {
    // Entry printouts show one page at a time, result lists two side by side.
    static constexpr int kEntryPages = 1;
    static constexpr int kResultsPages = 2;

    // Catalog entries (one, or a bookmark set's) with their bookmark tags
    // (may be null).
    static void entries(QPrinter& printer, catalog::CatalogTextFile& catalog,
                        std::vector<catalog::EntryPosition> entries,
                        catalog::EntryBookmarks* bookmarks, QWidget* parent);
    // The shown result in the grid's order; refused (and counted) without one.
    static void searchResults(QPrinter& printer, const search::CSearchResult* shown,
                              const search::ResultsList& list, QWidget* parent);

    // Any printout's job, `pagesSideBySide` (1 or 2) pages at a time.
    static void show(QPrinter& printer, const printing::PrintJob& job, int pagesSideBySide,
                     QWidget* parent);
};

} // namespace kv::shell
