/*
 * Builds the dialog for one order item from its model and turns clicks into model calls. The
 * constructor copies texts and states out of the model once; afterwards only refreshButtons reads
 * captions and enabled states again. Typed quantity travels the other way, through takeFields,
 * just before an action that needs it. Most actions then hand the model's yes or no to finish,
 * which closes the dialog or leaves it open for a correction. The model is held by reference and
 * must outlive the dialog.
 */
#include "shell/ItemDialogView.h"

#include "orders/ItemDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

ItemDialogView::ItemDialogView(orders::ItemDialog& model, std::function<void(int)> showHelp,
                               QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(model.windowTitle()));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    // Description, four lines.
    auto* desc = new QFrame(this);
    desc->setFrameShape(QFrame::StyledPanel);
    auto* descLayout = new QVBoxLayout(desc);
    descLayout->setSpacing(1);
    for (const std::string& line : model.description()) {
        auto* l = new QLabel(toQString(line), desc);
        l->setTextFormat(Qt::PlainText);
        descLayout->addWidget(l);
    }
    layout->addWidget(desc);

    auto* prices = new QGridLayout;
    prices->addWidget(new QLabel(toQString(model.priceLabel()), this), 0, 0);
    auto* price = new QLabel(toQString(model.priceText()), this);
    price->setStyleSheet(QStringLiteral("font-weight: bold;"));
    prices->addWidget(price, 0, 1, Qt::AlignRight);
    prices->addWidget(new QLabel(toQString(model.discountLabel()), this), 1, 0);
    prices->addWidget(new QLabel(toQString(model.discountText()), this), 1, 1, Qt::AlignRight);
    auto* qtyLabel = new QLabel(QStringLiteral("&Quantity:"), this);
    m_quantity = new QLineEdit(toQString(model.quantityField()), this);
    m_quantity->setFixedWidth(80);
    qtyLabel->setBuddy(m_quantity);
    prices->addWidget(qtyLabel, 2, 0);
    prices->addWidget(m_quantity, 2, 1, Qt::AlignRight);
    prices->setColumnStretch(2, 1);
    layout->addLayout(prices);

    auto* actions = new QHBoxLayout;
    m_ok = new QPushButton(this);
    m_ok->setDefault(true);
    m_delete = new QPushButton(QStringLiteral("&Delete From Order"), this);
    m_note = new QPushButton(this);
    m_date = new QPushButton(this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    actions->addWidget(m_ok);
    actions->addWidget(m_delete);
    actions->addWidget(m_note);
    actions->addWidget(m_date);
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(help);
    layout->addLayout(actions);

    auto* elsewhere = new QGroupBox(this);
    auto* other = new QGridLayout(elsewhere);
    auto* related = new QPushButton(QStringLiteral("Search for &Related Items"), elsewhere);
    auto* pageSearch =
        new QPushButton(QStringLiteral("Search for Other Items on &Page:"), elsewhere);
    m_pages = new QComboBox(elsewhere);
    m_pages->setAccessibleName(QStringLiteral("Catalog page"));
    for (const std::string& p : model.pageTexts())
        m_pages->addItem(toQString(p));
    // A negative index means the model has no page chosen. The combo box then stays on its first
    // entry, which Qt makes current when it is added to an empty list.
    if (model.selectedPage() >= 0)
        m_pages->setCurrentIndex(model.selectedPage());
    m_pages->setEnabled(model.pagesEnabled());
    pageSearch->setEnabled(model.pagesEnabled());
    m_browse = new QPushButton(QStringLiteral("&Browse To Item in Catalog"), elsewhere);
    m_browse->setEnabled(model.browseEnabled());
    other->addWidget(related, 0, 0);
    other->addWidget(pageSearch, 1, 0);
    other->addWidget(m_pages, 1, 1);
    other->addWidget(m_browse, 2, 0);
    auto* note = new QLabel(toQString(orders::ItemDialog::kLeavingNote), elsewhere);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #5b6773;"));
    other->addWidget(note, 3, 0, 1, 2);
    layout->addWidget(elsewhere);
    setLayout(layout);
    DialogStrip::install(*this);

    // The OK, note and date buttons were created without captions, so this call must come before
    // the dialog is shown.
    refreshButtons();
    // The typed quantity has to reach the model before ok() runs, or the model would decide on the
    // old value.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        takeFields();
        finish(m_model.ok());
    });
    // Deleting does not depend on the quantity, so the field is not handed over first.
    connect(m_delete, &QPushButton::clicked, this, [this] { finish(m_model.deleteFromOrder()); });
    // Editing the note leaves this dialog open, but it can change what the model reports for the
    // captions and enabled states, so they are read again. The date button works the same way.
    connect(m_note, &QPushButton::clicked, this, [this] {
        m_model.editNote();
        refreshButtons();
    });
    connect(m_date, &QPushButton::clicked, this, [this] {
        m_model.editDate();
        refreshButtons();
    });
    // The buttons that lead elsewhere take the typed quantity along, so
    // the next dialog for the item can start from it.
    connect(related, &QPushButton::clicked, this, [this] {
        takeFields();
        finish(m_model.relatedSearch());
    });
    connect(pageSearch, &QPushButton::clicked, this, [this] {
        takeFields();
        // Passes on the entry on display even if the user never touched the list. With
        // selectedPage() at -1 the box shows entry 0, yet no change signal has reached the model,
        // because the list was filled before the connection below was made; this call gives it 0.
        m_model.selectPage(m_pages->currentIndex());
        finish(m_model.pageSearch());
    });
    // Connected after the list is filled and preset, so building the dialog does not write a page
    // choice back into the model.
    connect(m_pages, &QComboBox::currentIndexChanged, this,
            [this](int i) { m_model.selectPage(i); });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        takeFields();
        finish(m_model.browse());
    });
    // Cancel closes the dialog without calling the model, so the outcome stays as the model had
    // it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // showHelp is captured by value, as the constructor's parameter is gone by the time of a
    // click. It may be empty, and then the button does nothing.
    connect(help, &QPushButton::clicked, this, [showHelp] {
        if (showHelp)
            showHelp(orders::ItemDialog::kHelpTopic);
    });
    m_quantity->setFocus();
}

void ItemDialogView::refreshButtons() {
    m_ok->setText(toQString(m_model.okText()));
    m_delete->setEnabled(m_model.deleteEnabled());
    m_note->setText(toQString(m_model.noteButtonText()));
    m_date->setText(toQString(m_model.dateButtonText()));
    m_date->setEnabled(m_model.dateEnabled());
}

// Hands over the raw text; judging whether it is a usable quantity is left to the model.
void ItemDialogView::takeFields() {
    m_model.setQuantityField(fromQString(m_quantity->text()));
}

// Every closing action ends in accept(), including Delete and the searches, so the dialog's result
// code does not tell them apart; the caller reads the model's outcome instead. When the model
// refuses to close and names the quantity as the field to mend, its text is selected so that
// typing replaces it.
void ItemDialogView::finish(bool closes) {
    if (closes) {
        accept();
        return;
    }
    if (m_model.focus() == orders::ItemDialog::Field::Quantity) {
        m_quantity->setFocus();
        m_quantity->selectAll();
    }
}

} // namespace kv::shell
