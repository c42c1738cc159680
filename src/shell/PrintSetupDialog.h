#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace kv::shell {

// File > Print Setup: which printer the jobs go to (an installed printer or
// a PDF file), its paper and orientation. Nothing changes on the printer
// until OK.
class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    PrintSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    // The PDF choice's text in the printer list.
    static QString pdfChoice();

    QComboBox* printerList() const { return m_printers; }
    QComboBox* paperList() const { return m_paper; }

    // Writes the choices into the printer (what OK does).
    void apply();
    void accept() override;

private:
    QPrinter& m_printer;
    QComboBox* m_printers;
    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

} // namespace kv::shell
