#include "shell/browse/EntryPrinting.h"

#include "catalog/CatalogTextFile.h"
#include "platform/Ui.h"
#include "printing/EntryPrintout.h"
#include "printing/qt/PrintJob.h"

#include <QPrinter>

namespace kv::shell {

bool EntryPrinting::print(QPrinter& printer, catalog::CatalogTextFile& catalog,
                          catalog::EntryPosition entry, const Chooser& choose) {
    if (choose && !choose(printer))
        return false;
    printing::EntryPrintout printout(catalog, {entry}, printing::PrintSettings::fromHost());
    if (printing::runPrintJob(printer, printing::entryJob(printout)))
        return true;
    platform::ui().message("The catalog entry could not be printed.", platform::Icon::Exclamation);
    return false;
}

} // namespace kv::shell
