/*
 * Builds a dialog that stacks a warning, the items dropped from an old order and a table of price
 * changes above a row of buttons. The constructor does all the work: it reads the texts and rows
 * from the model once and keeps no reference to it, so later changes in the model do not show.
 * Copy and Print share one report string taken at that time. OK accepts the dialog, while Help
 * leaves it open and passes a topic to the owner through a signal.
 */
#include "shell/OldOrderView.h"

#include "orders/OldOrderDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::toQString;
using M = orders::OldOrderDialog;

OldOrderView::OldOrderView(const orders::OldOrderDialog& model, QWidget* parent) : QDialog(parent) {
    setWindowTitle(toQString(M::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 12, 14, 12);
    auto* warning = new QLabel(toQString(M::kWarning), this);
    warning->setWordWrap(true);
    layout->addWidget(warning);

    auto* group = new QGroupBox(toQString(M::kGroup), this);
    auto* inner = new QVBoxLayout(group);
    auto* explanation = new QLabel(toQString(M::kExplanation), group);
    explanation->setWordWrap(true);
    auto* list = new QListWidget(group);
    list->setObjectName(QStringLiteral("droppedItems"));
    for (const std::string& row : model.rows())
        list->addItem(toQString(row));
    auto* contact = new QLabel(toQString(M::kContact), group);
    contact->setWordWrap(true);
    inner->addWidget(explanation);
    inner->addWidget(list);
    inner->addWidget(contact);
    // The explanation, the list and the contact line are children of the group, so this one call
    // greys all three when listEnabled() is false.
    group->setEnabled(model.listEnabled());
    layout->addWidget(group, 1);

    // What the re-pricing did to each line and to the sub-total.
    auto* prices = new QGroupBox(toQString(M::kPriceGroup), this);
    auto* pricesLayout = new QVBoxLayout(prices);
    auto* table = new QPlainTextEdit(prices);
    table->setObjectName(QStringLiteral("priceChanges"));
    table->setReadOnly(true);
    // With no wrapping and a fixed-pitch font, characters keep the same column from row to row; a
    // long row scrolls sideways instead.
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->setPlainText(toQString(orders::priceChangeText(model.priceChanges())));
    table->setAccessibleName(toQString(M::kPriceGroup));
    pricesLayout->addWidget(table);
    layout->addWidget(prices, 2);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("&Copy Report"), this);
    copy->setObjectName(QStringLiteral("copyReport"));
    auto* print = new QPushButton(QStringLiteral("&Print Report..."), this);
    print->setObjectName(QStringLiteral("printReport"));
    buttons->addWidget(copy);
    buttons->addWidget(print);
    buttons->addStretch(1);
    auto* ok = new QPushButton(toQString(M::kOkButton), this);
    ok->setDefault(true);
    auto* help = new QPushButton(toQString(M::kHelpButton), this);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    setLayout(layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(M::kHelpTopic); });
    // The lambdas below hold their own copy of the report, because the model reference is not
    // theirs to use once the constructor has returned.
    const QString report = toQString(model.reportText());
    connect(copy, &QPushButton::clicked, this,
            [report] { QApplication::clipboard()->setText(report); });
    connect(print, &QPushButton::clicked, this, [this, report] {
        // The print dialog writes the user's choices into this printer, so it is declared first
        // and outlives the dialog.
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QTextDocument document;
        document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        document.setPlainText(report);
        document.print(&printer);
    });
    DialogStrip::install(*this);
    resize(720, 560);
}

} // namespace kv::shell
