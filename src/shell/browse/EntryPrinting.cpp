/*
 * Runs a print job for one or more catalog entries and reports a failure to the user; the
 * single-entry form wraps its entry in a list, without bookmarks, and calls the other.
 */
#include "shell/browse/EntryPrinting.h"

#include "catalog/CatalogTextFile.h"
#include "platform/Ui.h"
#include "printing/EntryPrintout.h"
#include "printing/qt/PrintJob.h"

#include <QPrinter>

namespace kv::shell {

bool EntryPrinting::print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                          catalog::EntryPosition entry, const Chooser& choose) {
    return print(printer, catalog, std::vector<catalog::EntryPosition>{entry}, choose, nullptr);
}

bool EntryPrinting::print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                          std::vector<catalog::EntryPosition> entries, const Chooser& choose,
                          catalog::EntryBookmarks* bookmarks) {
    // An empty list returns before the chooser is shown, and an empty chooser counts as consent.
    // Neither this case nor a refusal by the chooser shows a message; only a failed job does.
    if (entries.empty() || (choose && !choose(printer)))
        return false;
    printing::EntryPrintout printout(catalog, std::move(entries),
                                     printing::PrintSettings::fromHost(), bookmarks);
    if (printing::runPrintJob(printer, printing::entryJob(printout)))
        return true;
    platform::ui().message("The catalog entry could not be printed.", platform::Icon::Exclamation);
    return false;
}

} // namespace kv::shell
