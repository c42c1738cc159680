#pragma once

#include "catalog/CatalogEntry.h"

#include <functional>

class QPrinter;

namespace kv::catalog {
class CatalogTextFile;
}

namespace kv::shell {

// Prints one catalog entry, as the Browse page lays it out, on a printer
// the print dialog (or `choose`) confirmed. Failures are shown; the result
// says whether it printed.
struct EntryPrinting {
    // Shows the print dialog for the printer; true to go on.
    using Chooser = std::function<bool(QPrinter&)>;
    static bool print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                      catalog::EntryPosition entry, const Chooser& choose);
};

} // namespace kv::shell
