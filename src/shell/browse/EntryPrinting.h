#pragma once

#include "catalog/CatalogEntry.h"

#include <functional>
#include <vector>

class QPrinter;

namespace kv::catalog {
class CatalogTextFile;
class EntryBookmarks;
} // namespace kv::catalog

namespace kv::shell {

// Prints catalog entries (one, or a bookmark set's), as the Browse page
// lays them out, on a printer the print dialog (or `choose`) confirmed.
// Failures are shown; the result says whether it printed.
struct EntryPrinting {
    // Shows the print dialog for the printer; true to go on.
    using Chooser = std::function<bool(QPrinter&)>;
    static bool print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                      catalog::EntryPosition entry, const Chooser& choose);
    // The bookmarks (may be null) give the printed entries their tags.
    static bool print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                      std::vector<catalog::EntryPosition> entries, const Chooser& choose,
                      catalog::EntryBookmarks* bookmarks);
};

} // namespace kv::shell
