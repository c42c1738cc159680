#pragma once

#include <memory>

class QPrintPreviewDialog;
class QPrinter;
class QString;
class QWidget;

namespace kv::orders {
class Order;
}

namespace kv::shell {

// The File menu's order printing on the platform's printers: Print Order
// with the print dialog, the direct print on the chosen printer, the print
// preview and Print Setup. The printer choice is kept for the whole run.
class OrderPrinting {
public:
    explicit OrderPrinting(QWidget* parent);
    ~OrderPrinting();

    // Counted as a print request first; `direct` skips the print dialog.
    // False when cancelled or when the job failed (which is shown).
    bool printOrder(orders::Order& order, bool direct);
    // The printer a direct print goes to (the command line's /pt). False,
    // after telling the user, when no printer of that name is installed.
    bool setPrinterName(const QString& name);
    void preview(orders::Order& order);
    void setup();
    // The preview opens on two pages side by side.
    static void showPagesSideBySide(QPrintPreviewDialog& dialog);
    // Fits the pages to the dialog once its event loop runs.
    static void fitOnceShown(QPrintPreviewDialog& dialog);

    // The printer every job uses; Print Setup and the print dialog change it.
    QPrinter& printer();

private:
    // False, after telling the user, when the paper is too small for the form.
    bool pageFitsForm();

    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
    bool m_pdfChosen = false;
};

} // namespace kv::shell
