/*
 * Shows printouts in a modal print preview. The two entry points turn away requests with nothing
 * to show, build the printout on their own stack and pass its job to show(), which runs that job
 * whenever the dialog wants pages. Since show() returns only when the dialog closes, the printout
 * and job live as long as the preview needs them.
 */
#include "shell/PrintoutPreview.h"

#include "shell/OrderPrinting.h"

#include "printing/EntryPrintout.h"
#include "printing/PrintCommands.h"
#include "printing/PrintSettings.h"
#include "printing/SearchResultsPrintout.h"
#include "printing/qt/PrintJob.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace kv::shell {

void PrintoutPreview::entries(QPrinter& printer, catalog::CatalogTextFile& catalog,
                              std::vector<catalog::EntryPosition> entries,
                              catalog::EntryBookmarks* bookmarks, QWidget* parent) {
    if (entries.empty())
        return;
    printing::EntryPrintout printout(catalog, std::move(entries),
                                     printing::PrintSettings::fromHost(), bookmarks);
    show(printer, printing::entryJob(printout), kEntryPages, parent);
}

void PrintoutPreview::searchResults(QPrinter& printer, const search::CSearchResult* shown,
                                    const search::ResultsList& list, QWidget* parent) {
    // The accept call comes first so that it also sees a null result; the null test then protects
    // the dereference below.
    if (!printing::acceptSearchResultsPrint(shown) || shown == nullptr)
        return;
    printing::SearchResultsPrintout printout(printing::searchCriteria(*shown),
                                             printing::shownItems(list),
                                             printing::PrintSettings::fromHost(), {});
    show(printer, printing::searchResultsJob(printout), kResultsPages, parent);
}

void PrintoutPreview::show(QPrinter& printer, const printing::PrintJob& job, int pagesSideBySide,
                           QWidget* parent) {
    QPrintPreviewDialog dialog(&printer, parent);
    // The dialog can ask for its pages more than once, for example after a change of page setup,
    // so the job must be able to run repeatedly. It is captured by reference, which holds because
    // exec() below blocks.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&job](QPrinter* target) { printing::runPrintJob(*target, job); });
    if (pagesSideBySide > 1) {
        // As the order form shows: the first page beside the second (the
        // facing-pages view would set the first page alone, as a book's).
        OrderPrinting::showPagesSideBySide(dialog);
    } else {
        // The dialog's own mode button, so its tool bar shows the mode too.
        if (auto* mode = dialog.findChild<QAction*>(QLatin1String("singleModeAction")))
            mode->trigger();
        else if (auto* pages = dialog.findChild<QPrintPreviewWidget*>())
            pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        // Fitting is asked for before exec(), since nothing after that call runs until the preview
        // has closed.
        OrderPrinting::fitOnceShown(dialog);
    }
    dialog.exec();
}

} // namespace kv::shell
