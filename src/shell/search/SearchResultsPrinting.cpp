/*
 * Takes a print request through the acceptance check, the dialog and the print job, returning
 * false at the first step that does not succeed. Only a failed job shows a message here; a refused
 * request or a cancelled dialog just returns.
 */
#include "shell/search/SearchResultsPrinting.h"

#include "platform/Ui.h"
#include "printing/PrintCommands.h"
#include "printing/PrintSettings.h"
#include "printing/SearchResultsPrintout.h"
#include "printing/qt/PrintJob.h"
#include "shell/OrderPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kv::shell {

SearchResultsPrinting::SearchResultsPrinting(OrderPrinting& printers, QWidget* parent)
    : m_printers(printers), m_parent(parent) {
    // The default captures this object and reads m_parent when called, so it depends on the object
    // staying at its address.
    confirm = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, m_parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

bool SearchResultsPrinting::print(const search::CSearchResult* shown,
                                  const search::ResultsList& list) {
    // The acceptance call comes first and so runs for a null result too; the null test then
    // protects the dereference below.
    if (!printing::acceptSearchResultsPrint(shown) || shown == nullptr)
        return false;
    QPrinter& printer = m_printers.printer();
    // An empty confirm skips the dialog and goes on to print.
    if (confirm && !confirm(printer))
        return false;
    printing::SearchResultsPrintout printout(printing::searchCriteria(*shown),
                                             printing::shownItems(list),
                                             printing::PrintSettings::fromHost(), {});
    if (printing::runPrintJob(printer, printing::searchResultsJob(printout)))
        return true;
    platform::ui().message("The search results could not be printed.", platform::Icon::Exclamation);
    return false;
}

} // namespace kv::shell
