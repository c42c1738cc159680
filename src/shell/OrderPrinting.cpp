#include "shell/OrderPrinting.h"

#include "platform/Ui.h"
#include "printing/OrderForm.h"
#include "printing/PrintCommands.h"
#include "printing/PrintSettings.h"
#include "printing/qt/PrintJob.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kv::shell {

OrderPrinting::OrderPrinting(QWidget* parent)
    : m_parent(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

OrderPrinting::~OrderPrinting() = default;

void OrderPrinting::printOrder(orders::Order& order, bool direct) {
    if (!printing::acceptOrderPrint())
        return;
    if (!direct) {
        QPrintDialog dialog(m_printer.get(), m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    printing::OrderForm form(order, printing::PrintSettings::fromHost(), {});
    if (!printing::runPrintJob(*m_printer, printing::orderFormJob(form)))
        platform::ui().message("The order form could not be printed.", platform::Icon::Exclamation);
}

void OrderPrinting::preview(orders::Order& order) {
    printing::OrderForm form(order, printing::PrintSettings::fromHost(), {});
    const printing::PrintJob job = printing::orderFormJob(form);
    QPrintPreviewDialog dialog(m_printer.get(), m_parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&job](QPrinter* printer) { printing::runPrintJob(*printer, job); });
    dialog.exec();
}

void OrderPrinting::setup() {
    QPageSetupDialog dialog(m_printer.get(), m_parent);
    dialog.exec();
}

} // namespace kv::shell
