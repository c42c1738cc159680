/*
 * Lets the user edit a pasted list of items and see how each line would go onto the order before
 * adding them. Text changes reach refresh() after a short delay and the check boxes reach it
 * directly; it has the text parsed into m_preview, hands that to the table model and updates the
 * summary and the Add button. The model keeps only a pointer to the preview and works out the
 * displayed quantities, prices and remarks from it and the two options. Adding refreshes once
 * more, asks for a delivery date if live material needs one, and closes the dialog only on
 * success.
 */
#include "shell/PasteListDialog.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemNumbers.h"
#include "orders/ItemDialogHost.h"
#include "orders/Order.h"
#include "platform/Ui.h"
#include "platform/qt/TextCodec.h"
#include "shell/DesktopLook.h"
#include "shell/DialogStrip.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kv::shell {

using orders::ListLine;
using platform::qt::fromQString;
using platform::qt::toQString;

// The preview rows, straight from the core's list; no copy per cell.
class LineListModel : public QAbstractTableModel {
public:
    // The order is shared with the names in headerData() and the column widths set in the dialog's
    // constructor, which covers the seven columns before Remark.
    enum Column { Row, Item, Description, Qty, Units, Price, Extended, Remark, ColumnCount };

    explicit LineListModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The preview is not copied, so it must outlive its use here. The dialog passes the same
    // address each time, and it is the model reset that tells the view to read the rows again.
    void setPreview(const orders::LineListPreview* preview, bool addUp, bool discounts) {
        beginResetModel();
        m_preview = preview;
        m_addUp = addUp;
        m_discounts = discounts;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent means a cell is being asked for children; a flat table has none.
        return parent.isValid() || !m_preview ? 0 : int(m_preview->lines.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* names[ColumnCount] = {"Row",   "Item",  "Description", "Qty",
                                                 "Units", "Price", "Extended",    "Remarks"};
        return QString::fromLatin1(names[section]);
    }
    // The index must name an existing row of the current preview, because its line is fetched
    // before the role is looked at.
    QVariant data(const QModelIndex& index, int role) const override {
        const ListLine& l = m_preview->lines[size_t(index.row())];
        if (role == Qt::ForegroundRole && !taken(l))
            // The palette's text stays for the good rows; a lighter red on
            // a dark theme.
            return look::themed(QApplication::palette(), QColor(0xa0, 0x1c, 0x1c),
                                QColor(0xff, 0x8a, 0x80));
        if (role == Qt::TextAlignmentRole)
            return int(index.column() == Description || index.column() == Remark
                           ? Qt::AlignLeft | Qt::AlignVCenter
                           : Qt::AlignRight | Qt::AlignVCenter);
        // The tool tip repeats the remark in full for when the column is too narrow to show it.
        if (role == Qt::ToolTipRole && index.column() == Remark)
            return remark(l);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        // A line for 8 with a discount from 10 at a unit price of 450 is shown, once raised, with
        // quantity 10, price 450 and an extended price of 4500.
        const bool raised = raisedToDiscount(l);
        const int32_t quantity = raised ? l.discountFrom : l.quantity;
        // A row added up to one raised to its discount goes in at that price.
        const ListLine* first = l.addsUpTo ? &m_preview->lines[*l.addsUpTo] : nullptr;
        // The line's own discount comes first, then that of the line it adds up to, then its plain
        // unit price. In the second case only the price is borrowed; the quantity stays the row's
        // own.
        const int32_t price = raised                              ? l.discountUnitPrice
                              : first && raisedToDiscount(*first) ? first->discountUnitPrice
                                                                  : l.unitPrice;
        switch (index.column()) {
        case Row:
            return qulonglong(l.row);
        case Item:
            // When no item number was read, the start of the typed text is shown instead, so the
            // user can find the row in the list above.
            return l.number ? toQString(itemdb::formatItemNumber(l.number))
                            : toQString(firstField(l.text));
        case Description:
            return toQString(l.description);
        case Qty:
            return l.valid() ? QVariant(quantity) : QVariant();
        case Units:
            // A package of one is left blank, as is a line that cannot be added.
            return l.valid() && l.unitsPerPackage > 1
                       ? QVariant(QStringLiteral("%1 / pkg").arg(l.unitsPerPackage))
                       : QVariant();
        case Price:
            return l.valid() ? toQString(common::formatMoney(price)) : QString();
        case Extended:
            // The price is widened before multiplying: 5,000,000 times 1,000 is 5,000,000,000,
            // which does not fit in 32 bits.
            return l.valid() ? toQString(common::formatMoney(int64_t(price) * quantity))
                             : QString();
        case Remark:
            return remark(l);
        }
        return {};
    }

private:
    // The separators are those named in the dialog's introduction. "12345,4" gives "12345"; text
    // without a separator is returned whole, since find_first_of then yields npos, and text that
    // begins with one gives an empty string.
    static std::string firstField(const std::string& text) {
        const size_t end = text.find_first_of("\t,; ");
        return text.substr(0, end);
    }
    // Only the two check boxes are carried over; the delivery choice keeps its default, as it is
    // not asked for until the lines are added.
    orders::LineListChoices choices() const {
        orders::LineListChoices c;
        c.addUp = m_addUp;
        c.takeDiscounts = m_discounts;
        return c;
    }
    // A valid line for an item already on the order counts only while adding up is switched on.
    // refresh() counts by the same test, so a change here belongs there too, or the colours and
    // the number on the button disagree.
    bool taken(const ListLine& l) const {
        return l.valid() && (l.status != ListLine::Status::AddUp || m_addUp);
    }
    // Only a line with status Add is raised; one that is added up keeps its listed quantity.
    bool raisedToDiscount(const ListLine& l) const {
        return m_discounts && l.status == ListLine::Status::Add && l.discountOffer;
    }
    // A line that cannot be added shows its problem alone. For the others the remarks that apply
    // are joined, so one line can mention both a discount and a delivery date.
    QString remark(const ListLine& l) const {
        if (!l.valid())
            return toQString(l.problem());
        QStringList parts;
        if (l.status == ListLine::Status::AddUp)
            parts << (m_addUp ? QStringLiteral("Added to the %1 already on the order")
                                    .arg(orders::quantityBefore(*m_preview, l, choices()))
                              : QStringLiteral("Already on the order: left out"));
        if (l.discountOffer)
            parts
                << (m_discounts
                        ? QStringLiteral("Raised to %1 for the discount price").arg(l.discountFrom)
                        : QStringLiteral("Discount from %1 at %2")
                              .arg(l.discountFrom)
                              .arg(toQString(common::formatMoney(l.discountUnitPrice))));
        if (l.liveMaterial && l.status == ListLine::Status::Add)
            parts << QStringLiteral("Live material: delivery date asked");
        return parts.join(QStringLiteral("; "));
    }

    const orders::LineListPreview* m_preview = nullptr;
    bool m_addUp = true;
    bool m_discounts = false;
};

PasteListDialog::PasteListDialog(orders::Order& order, orders::ItemDialogHost& host,
                                 const std::string& text, QWidget* parent)
    : QDialog(parent), m_order(order), m_host(host) {
    setWindowTitle(QStringLiteral("Paste a List of Items"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* intro = new QLabel(
        QStringLiteral("One line per item: the item number (99999, 9999999 or 99999-99) and the "
                       "quantity, separated by a tab, comma, semicolon or spaces. A heading row "
                       "is recognised and left out."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* split = new QSplitter(Qt::Vertical, this);
    m_text = new QPlainTextEdit(split);
    m_text->setAccessibleName(QStringLiteral("List of items"));
    // The text is set before textChanged is connected, so it does not start the timer; the
    // refresh() at the constructor's end makes the first preview.
    m_text->setPlainText(toQString(text));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_table = new QTableView(split);
    m_table->setAccessibleName(QStringLiteral("Lines as they will be added"));
    m_model = new LineListModel(this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    const int digit = m_table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths are in digits of the table's font plus 12 pixels: with 7-pixel digits, the Item
    // column gets 10 * 7 + 12 = 82. Remarks has no entry because the last section stretches.
    const int widths[] = {6, 10, 30, 7, 9, 11, 12};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_table->setColumnWidth(c, widths[c] * digit + 12);
    split->addWidget(m_text);
    split->addWidget(m_table);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);

    m_summary = new QLabel(this);
    layout->addWidget(m_summary);
    auto* options = new QHBoxLayout;
    m_addUp =
        new QCheckBox(QStringLiteral("Add &up the quantities of items already on the order"), this);
    m_addUp->setChecked(true);
    m_discounts = new QCheckBox(QStringLiteral("Take the &quantity discounts offered"), this);
    options->addWidget(m_addUp);
    options->addWidget(m_discounts);
    options->addStretch(1);
    layout->addLayout(options);

    m_add = new QPushButton(this);
    m_add->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    addButtonRow(*layout, {}, {m_add, cancel});
    DialogStrip::install(*this);
    resize(980, 600);

    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(250);
    connect(m_delay, &QTimer::timeout, this, &PasteListDialog::refresh);
    // Starting a running timer restarts it, so the list is parsed 250 ms after the last change and
    // not on each keystroke.
    connect(m_text, &QPlainTextEdit::textChanged, m_delay, qOverload<>(&QTimer::start));
    connect(m_addUp, &QCheckBox::toggled, this, &PasteListDialog::refresh);
    connect(m_discounts, &QCheckBox::toggled, this, &PasteListDialog::refresh);
    connect(m_add, &QPushButton::clicked, this, &PasteListDialog::addLines);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This comes last because refresh() uses the timer, the model, both check boxes, the summary
    // and the Add button.
    refresh();
}

PasteListDialog::~PasteListDialog() = default;

void PasteListDialog::refresh() {
    // A run still pending from an edit would only repeat the work done here.
    m_delay->stop();
    QString text = m_text->toPlainText();
    m_preview = orders::previewLineList(fromQString(text), m_order);
    m_model->setPreview(&m_preview, m_addUp->isChecked(), m_discounts->isChecked());
    // Of 10 lines with 2 invalid and 3 already on the order, 5 are taken while adding up is off
    // and 8 while it is on. The 2 are reported as refused in both cases; the 3 left out are not.
    size_t taken = 0;
    for (const ListLine& l : m_preview.lines)
        if (l.valid() && (l.status != ListLine::Status::AddUp || m_addUp->isChecked()))
            ++taken;
    const size_t refused = m_preview.lines.size() - m_preview.validCount();
    QString summary =
        QStringLiteral("%1 of %2 lines will be added").arg(taken).arg(m_preview.lines.size());
    if (refused)
        summary += QStringLiteral("; %1 cannot be (shown in red)").arg(refused);
    if (m_preview.heading)
        summary += QStringLiteral(". The first row was read as a heading.");
    else
        summary += QLatin1Char('.');
    m_summary->setText(summary);
    m_add->setText(taken == 1 ? QStringLiteral("&Add 1 Line")
                              : QStringLiteral("&Add %1 Lines").arg(taken));
    // With nothing to take, the button cannot be pressed.
    m_add->setEnabled(taken > 0);
}

void PasteListDialog::addLines() {
    // An edit made less than 250 ms before the click has not reached the preview yet; without this
    // call the older list would be added.
    refresh(); // the list as it stands now
    orders::LineListChoices choices;
    choices.addUp = m_addUp->isChecked();
    choices.takeDiscounts = m_discounts->isChecked();
    // The delivery date is asked once, and the one answer goes with the whole list.
    if (m_preview.anyLiveMaterial()) {
        const auto chosen = orders::liveDeliveryChoice(m_order, m_host);
        if (!chosen)
            return; // the dialog stays; nothing was added
        choices.delivery = *chosen;
    }
    const orders::LineResult result = orders::addLineList(m_order, m_preview, choices);
    // On failure the reason is shown and the dialog stays open with its text, so the list can be
    // corrected and tried again.
    if (!result) {
        platform::ui().message(result.message());
        return;
    }
    accept();
}

} // namespace kv::shell
