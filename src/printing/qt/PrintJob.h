#pragma once

#include "printing/PrintSurface.h"

#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <functional>
#include <optional>
#include <string>

namespace kv::printing {

class EntryPrintout;
class OrderForm;
class QtPrintCanvas;
class SearchResultsPrintout;

// A print job as the printouts describe it: lay out for the device (giving
// the page count), then draw page n on request.
struct PrintJob {
    std::function<int(QtPrintCanvas&)> build;
    std::function<void(QtPrintCanvas&, int)> printPage;
};

// The jobs of the printouts; each borrows its printout.
PrintJob orderFormJob(OrderForm& form);
PrintJob searchResultsJob(SearchResultsPrintout& printout);
PrintJob entryJob(EntryPrintout& printout);

// Runs the job on a paged device (a printer or a PDF writer) whose page
// layout is already set: every page from 1 to the count, in order. The page
// count, or none when painting could not start or finish.
std::optional<int> runPrintJob(QPagedPaintDevice& device, const PrintJob& job);

// Writes the job to a PDF file at 600 dots an inch with quarter-inch margins
// (a Letter page gives a printable area of 8000 x 10500 units). The page
// count, or none when the file could not be written.
// With `ownerOnly` (a printout that shows a card number) a file that did not
// exist is made readable by its owner alone; an existing one keeps its mode.
std::optional<int> printToPdf(const std::string& path, QPageSize::PageSizeId size,
                              const PrintJob& job, bool ownerOnly = false);
// Creates an empty owner-only (0600) file at `path` unless something is
// there already, so the printout written into it next is never readable by
// others, not even for a moment.
void createOwnerOnly(const std::string& path);
// The printable area printToPdf gives a page size, in units of 1/1000 inch.
PrintSurface::Size pdfPrintableSize(QPageSize::PageSizeId size);
// The printable area of a printer's (or writer's) current page layout, in
// units of 1/1000 inch.
PrintSurface::Size printableSize(const QPagedPaintDevice& device);

// The paper of a locale: Letter where that is the common size (the US, Canada,
// Mexico, ...) and under the plain C locale, A4 everywhere else. Printing
// uses it wherever no page size was asked for and no printer gives one.
QPageSize::PageSizeId localePageSize(const QLocale& locale);
// The paper of the user's locale.
QPageSize::PageSizeId defaultPageSize();

// "letter", "legal", "a4" or "a5" (any case); none for anything else.
std::optional<QPageSize::PageSizeId> pageSizeByName(const std::string& name);

} // namespace kv::printing
