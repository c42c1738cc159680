/*
 * Runs printouts on a paged device or into a PDF file, and chooses paper sizes. Each job is a pair
 * of callbacks around a printout; the runner opens a painter, has the first callback lay out and
 * report the page count, then calls the second for each page. PDF output sets up a writer and goes
 * through the same runner. The page layout must be set before a run, since the canvas takes its
 * sizes from the device.
 */
#include "printing/qt/PrintJob.h"

#include "printing/EntryPrintout.h"
#include "printing/OrderForm.h"
#include "printing/SearchResultsPrintout.h"
#include "printing/qt/QtPrintCanvas.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

namespace kv::printing {

// The callbacks hold a reference, so the form must outlive every copy of the job.
PrintJob orderFormJob(OrderForm& form) {
    return {[&form](QtPrintCanvas& c) { return form.buildOrderForm(c.surface().pageSize()); },
            [&form](QtPrintCanvas& c, int n) { form.printPage(c.surface(), n); }};
}

PrintJob searchResultsJob(SearchResultsPrintout& printout) {
    return {[&printout](QtPrintCanvas& c) { return printout.build(c.surface().pageSize()); },
            [&printout](QtPrintCanvas& c, int n) { printout.printPage(c.surface(), n); }};
}

PrintJob entryJob(EntryPrintout& printout) {
    // Entries are laid out with the canvas's measuring device and need the whole canvas for
    // drawing, not just its surface.
    return {[&printout](QtPrintCanvas& c) {
                return printout.build(c.measuringDevice(), c.entryGeometry());
            },
            [&printout](QtPrintCanvas& c, int n) { printout.printPage(c, n); }};
}

std::optional<int> runPrintJob(QPagedPaintDevice& device, const PrintJob& job) {
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    int pages = 0;
    {
        // The inner block ends the canvas, which refers to the painter, before the painter itself
        // is ended.
        QtPrintCanvas canvas(painter);
        pages = job.build(canvas);
        for (int n = 1; n <= pages; ++n) {
            // Starting the painter already opens page 1, so newPage is called only between pages
            // and leaves no blank one at the end.
            if (n > 1 && !device.newPage()) {
                pages = -1;
                break;
            }
            canvas.beginPage();
            job.printPage(canvas, n);
            canvas.endPage();
        }
    }
    // end comes first in the test so that it also runs after a failed newPage, which is marked by
    // -1.
    if (!painter.end() || pages < 0)
        return std::nullopt;
    return pages;
}

namespace {
constexpr double kPdfMarginInches = 0.25;
}

PrintSurface::Size pdfPrintableSize(QPageSize::PageSizeId size) {
    const QSizeF inches = QPageSize(size).size(QPageSize::Inch);
    return {qRound((inches.width() - 2 * kPdfMarginInches) * 1000),
            qRound((inches.height() - 2 * kPdfMarginInches) * 1000)};
}

PrintSurface::Size printableSize(const QPagedPaintDevice& device) {
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Inch);
    return {qRound(area.width() * 1000), qRound(area.height() * 1000)};
}

void createOwnerOnly(const std::string& path) {
    // O_EXCL makes the call fail when the path exists, leaving that file's content and mode alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

std::optional<int> printToPdf(const std::string& path, QPageSize::PageSizeId size,
                              const PrintJob& job, bool ownerOnly) {
    // Must come before painting opens the file: writing into an existing file keeps its mode, so
    // the 0600 set here stays.
    if (ownerOnly)
        createOwnerOnly(path);
    QPdfWriter writer(QFile::decodeName(path.c_str()));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Kestrava"));
    writer.setPageLayout(QPageLayout(
        QPageSize(size), QPageLayout::Portrait,
        QMarginsF(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches),
        QPageLayout::Inch));
    return runPrintJob(writer, job);
}

QPageSize::PageSizeId localePageSize(const QLocale& locale) {
    switch (locale.territory()) {
    case QLocale::AnyTerritory: // the C locale: the form's own Letter
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::PuertoRico:
    case QLocale::Philippines:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

QPageSize::PageSizeId defaultPageSize() {
    return localePageSize(QLocale::system());
}

std::optional<QPageSize::PageSizeId> pageSizeByName(const std::string& name) {
    // Lower-casing makes "A4" and "a4" equal, but the whole name must match, so a trailing space
    // gives none.
    const QString n = QString::fromLatin1(name.c_str()).toLower();
    if (n == QLatin1String("letter"))
        return QPageSize::Letter;
    if (n == QLatin1String("legal"))
        return QPageSize::Legal;
    if (n == QLatin1String("a4"))
        return QPageSize::A4;
    if (n == QLatin1String("a5"))
        return QPageSize::A5;
    return std::nullopt;
}

} // namespace kv::printing
