#include "shell/OrderPrinting.h"

#include "orders/Order.h"
#include "platform/Ui.h"
#include "platform/qt/TextCodec.h"
#include "printing/OrderForm.h"
#include "printing/PrintCommands.h"
#include "printing/PrintSettings.h"
#include "printing/qt/PrintJob.h"
#include "shell/PrintSetupDialog.h"

#include <QAction>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

namespace kv::shell {

OrderPrinting::OrderPrinting(QWidget* parent) : m_parent(parent) {}

QPrinter& OrderPrinting::printer() {
    // Made on first use: finding the printers takes longer than the whole
    // rest of start-up.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // An installed printer brings its own paper; otherwise (no printer,
        // or a PDF file) the paper is the locale's, as on the command line.
        if (m_printer->outputFormat() != QPrinter::NativeFormat ||
            m_printer->printerName().isEmpty())
            m_printer->setPageSize(QPageSize(printing::defaultPageSize()));
    }
    return *m_printer;
}

OrderPrinting::~OrderPrinting() = default;

bool OrderPrinting::pageFitsForm() {
    // The first page is drawn at fixed places; on a smaller sheet its blocks
    // would run into each other.
    if (printing::OrderForm::fitsPage(printing::printableSize(printer())))
        return true;
    platform::ui().message("The order form needs a Letter, Legal or A4 page. Please choose a "
                           "larger paper size with File > Print Setup.",
                           platform::Icon::Exclamation);
    return false;
}

bool OrderPrinting::printOrder(orders::Order& order, bool direct) {
    if (!printing::acceptOrderPrint())
        return false;
    // A PDF file chosen in Print Setup has no name yet: the dialog asks it.
    if (m_pdfChosen && printer().outputFileName().isEmpty())
        direct = false;
    if (!direct) {
        QPrintDialog dialog(&printer(), m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Without an installed printer (Qt then falls back to a PDF writer with
    // no file) the job could only fail; say why.
    if (printer().outputFileName().isEmpty() &&
        (printer().outputFormat() != QPrinter::NativeFormat || printer().printerName().isEmpty())) {
        platform::ui().message("No printer is installed, so the order cannot be printed.",
                               platform::Icon::Exclamation);
        return false;
    }
    if (!pageFitsForm())
        return false;
    printing::OrderForm form(order, printing::PrintSettings::fromHost(), {});
    // Printed to a file, the form's full card number stays with its owner.
    if (!printer().outputFileName().isEmpty() && order.info().holdsCardNumber())
        printing::createOwnerOnly(QFile::encodeName(printer().outputFileName()).toStdString());
    if (printing::runPrintJob(printer(), printing::orderFormJob(form)))
        return true;
    platform::ui().message("The order form could not be printed.", platform::Icon::Exclamation);
    return false;
}

bool OrderPrinting::setPrinterName(const QString& name) {
    // An unknown name would leave the job on the default printer.
    if (QPrinterInfo::printerInfo(name).isNull()) {
        platform::ui().message("There is no printer named \"" + platform::qt::fromQString(name) + "\".",
                               platform::Icon::Exclamation);
        return false;
    }
    printer().setPrinterName(name);
    return true;
}

void OrderPrinting::preview(orders::Order& order) {
    if (!pageFitsForm())
        return;
    printing::OrderForm form(order, printing::PrintSettings::fromHost(), {});
    const printing::PrintJob job = printing::orderFormJob(form);
    QPrintPreviewDialog dialog(&printer(), m_parent);
    showPagesSideBySide(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&job](QPrinter* printer) { printing::runPrintJob(*printer, job); });
    dialog.exec();
}

void OrderPrinting::fitOnceShown(QPrintPreviewDialog& dialog) {
    // Fitted while it is laid out, the pages come up at the printer's
    // resolution (1250 % for 1200 dpi) unless a window manager resizes the
    // dialog once it is up; fit them again then.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
            view->fitInView();
    });
}

void OrderPrinting::showPagesSideBySide(QPrintPreviewDialog& dialog) {
    // The whole-document view lays out up to four pages two by two, so the
    // first page and the first item page sit side by side; the preview's
    // tool bar still switches to one page or facing pages.
    // The dialog's own button, so its tool bar shows the mode too.
    if (auto* mode = dialog.findChild<QAction*>(QLatin1String("overviewModeAction")))
        mode->trigger();
    else if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->setViewMode(QPrintPreviewWidget::AllPagesView);
    fitOnceShown(dialog);
}

void OrderPrinting::setup() {
    PrintSetupDialog dialog(printer(), m_parent);
    if (dialog.exec() == QDialog::Accepted)
        m_pdfChosen = printer().outputFormat() == QPrinter::PdfFormat;
}

} // namespace kv::shell
