/*
 * Lets the user choose a printer or PDF output, a paper and an orientation, and writes the choice
 * into a printer object owned by the caller. The constructor reads that printer to preselect the
 * controls, and apply() later goes the other way. Each list entry carries its value as item data,
 * and apply() reads this data, not the label. Empty data stands for PDF in both directions.
 */
#include "shell/PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::shell {

namespace {

// The papers the printouts are laid out for.
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::A4,
                                             QPageSize::A5};

} // namespace

// Just a label: the entry is recognised by its empty data, so the wording can change without
// touching apply().
QString PrintSetupDialog::pdfChoice() {
    return tr("PDF file (asked for when printing)");
}

PrintSetupDialog::PrintSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
    setWindowTitle(tr("Print Setup"));
    setAccessibleName(tr("Print Setup"));

    m_printers = new QComboBox(this);
    m_printers->setAccessibleName(tr("Printer"));
    // PDF output becomes an empty name here, the same value that the PDF entry carries as data.
    const QString current = printer.outputFormat() == QPrinter::PdfFormat ? QString()
                                                                          : printer.printerName();
    const QString fallback = QPrinterInfo::defaultPrinterName();
    // The bare name is kept as data because the shown text may have "(default)" added, which would
    // not match a printer name.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_printers->addItem(name == fallback ? tr("%1 (default)").arg(name) : name, name);
    m_printers->addItem(pdfChoice(), QString());
    // The PDF entry is added last, so count - 1 is its index. With two printers it is 2, and a
    // printer that is no longer installed (findData gives -1) also ends up there.
    const int at = current.isEmpty() ? m_printers->count() - 1 : m_printers->findData(current);
    m_printers->setCurrentIndex(at < 0 ? m_printers->count() - 1 : at);

    m_paper = new QComboBox(this);
    m_paper->setAccessibleName(tr("Paper size"));
    const QPageSize::PageSizeId paper = printer.pageLayout().pageSize().id();
    // A paper outside the four matches nothing and leaves the first entry, Letter, selected.
    for (QPageSize::PageSizeId id : kPapers) {
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
        if (id == paper)
            m_paper->setCurrentIndex(m_paper->count() - 1);
    }

    // Radio buttons with the same parent exclude each other, so checking one is enough.
    m_portrait = new QRadioButton(tr("P&ortrait"), this);
    m_landscape = new QRadioButton(tr("&Landscape"), this);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("&Printer:"), m_printers);
    form->addRow(tr("Paper &size:"), m_paper);
    form->addRow(tr("Orientation:"), orientation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so OK reaches the override below and its apply(); Cancel closes without
    // it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void PrintSetupDialog::apply() {
    const QString name = m_printers->currentData().toString();
    if (name.isEmpty()) {
        // The print dialog asks for the file's name.
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // The format goes first: switching to the native format selects the default printer, which
        // would replace a name set earlier.
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(name);
    }
    const auto paper = static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt());
    m_printer.setPageSize(QPageSize(paper));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
}

void PrintSetupDialog::accept() {
    // Applied before the dialog closes, so the printer is already up to date when exec() returns.
    apply();
    QDialog::accept();
}

} // namespace kv::shell
