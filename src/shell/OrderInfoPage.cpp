/*
 * Builds the order info sub-pages in code and keeps their fields in step with a model that holds
 * the values. Typing travels from a field to the model through the handlers made in bind(), while
 * loading and copying travel back through showControls(). m_loading is set during that second
 * trip, so that filling a field does not count as an edit. The band's text is always taken from
 * the model, so handlers change the model first and rebuild the band last.
 */
#include "shell/OrderInfoPage.h"

#include "orders/CopyFromOrder.h"
#include "platform/qt/TextCodec.h"
#include "shell/CommandIds.h"
#include "shell/MessageBand.h"
#include "shell/StorableText.h"
#include "shell/SubTabHost.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

namespace {

// These numbers serve both as sub-tab positions and as the model's page numbers. The order here
// must therefore match the addPage() calls in the constructor: the third page added is index 2,
// CreditCard.
enum Page { ShipTo, BillTo, CreditCard, Notes, Tax };

QLabel* intro(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setWordWrap(true);
    l->setMaximumWidth(620);
    return l;
}

// Returns the page and hands its new layout back through the reference; whatever the caller's
// pointer held before is overwritten.
QWidget* pageFrame(QWidget* parent, QVBoxLayout*& layout) {
    auto* page = new QWidget(parent);
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    return page;
}

QLabel* label(const char* text, QLineEdit* buddy, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

OrderInfoPage::OrderInfoPage(QWidget* parent)
    : QWidget(parent), m_host(new SubTabHost(orderInfoSubTabs(), this)),
      m_band(new MessageBand(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
    m_host->setBand(m_band);
    m_host->addPage(buildShipTo());
    m_host->addPage(buildBillTo());
    m_host->addPage(buildCreditCard());
    m_host->addPage(buildNotes());
    m_host->addPage(buildTax());
    // The model learns the new page before the band is rebuilt, because bandText() is given no
    // page and can only go by what the model already knows.
    connect(m_host, &SubTabHost::subTabChanged, this, [this](int index) {
        m_model.setCurrentPage(index);
        rebuildBand();
    });
    connect(m_host, &SubTabHost::helpRequested, this, &OrderInfoPage::helpRequested);
    // The default file chooser, held in a member so that it can be replaced. It returns an empty
    // string on cancel, which anotherOrder() takes as nothing to do. dialogFolder is looked up at
    // each call, so it may be set after construction.
    chooseCopyFrom = [this] {
        QFileDialog dialog(this, toQString(orders::kCopyFromTitle),
                           dialogFolder ? dialogFolder() : QString(),
                           QStringLiteral("Order files (*.qlm)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(toQString(orders::kCopyFromExtension));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
}

OrderInfoPage::~OrderInfoPage() = default;

// Creates a line edit and ties it to one control of one model page. The entry in m_bound is what
// showControls(), syncRadios(), field() and eventFilter() search, so a line edit made without
// bind() would be neither filled from the model nor followed for focus.
QLineEdit* OrderInfoPage::bind(int page, int control, int maxChars, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    guardStorableText(edit, maxChars);
    edit->installEventFilter(this);
    m_bound.push_back({page, control, edit});
    connect(edit, &QLineEdit::textChanged, this, [this, page, control](const QString& text) {
        // During a load the text comes from the model. Without this test each setText() would send
        // it straight back as an edit and rebuild the band once per field.
        if (m_loading)
            return;
        m_model.page(page).edit(control, fromQString(text));
        rebuildBand();
    });
    return edit;
}

// Gives null for a pair that was never bound. That includes the notes, whose editor is not a line
// edit and is kept in m_notes instead.
QLineEdit* OrderInfoPage::field(int page, int index) const {
    for (const Bound& b : m_bound)
        if (b.page == page && b.control == index)
            return b.edit;
    return nullptr;
}

// Slot 0 belongs to Ship To and slot 1 to Bill To, as finishAddressPage() fills them. The other
// pages have no copy button and give null.
QPushButton* OrderInfoPage::copyButton(int page) const {
    return page == ShipTo ? m_copy[0] : page == BillTo ? m_copy[1] : nullptr;
}

// street1 is the control number of the first street line and the other five are reached by offset,
// so the zip is street1 + 5. The row counter is advanced for the caller: Ship To enters with r =
// 2, puts the streets in rows 2 to 4 and the city in row 5, and continues with the phone in row 6.
void OrderInfoPage::addAddressRows(QGridLayout* g, int& r, int page, int street1, QWidget* parent) {
    // Street lines 1 to 3, city, state and zip follow each other on both pages.
    QLineEdit* s1 = bind(page, street1, 35, parent);
    QLineEdit* s2 = bind(page, street1 + 1, 35, parent);
    QLineEdit* s3 = bind(page, street1 + 2, 35, parent);
    QLineEdit* city = bind(page, street1 + 3, 17, parent);
    QLineEdit* state = bind(page, street1 + 4, 2, parent);
    QLineEdit* zip = bind(page, street1 + 5, 10, parent);
    state->setFixedWidth(40);
    zip->setFixedWidth(100);
    // A narrow window takes the room right of the fields first (below), so
    // the city stays readable.
    city->setMinimumWidth(city->fontMetrics().averageCharWidth() * 12);
    g->addWidget(label("Street A&ddress:", s1, parent), r, 0);
    g->addWidget(s1, r++, 1, 1, 5);
    g->addWidget(s2, r++, 1, 1, 5);
    g->addWidget(s3, r++, 1, 1, 5);
    s2->setAccessibleName(QStringLiteral("Street Address line 2"));
    s3->setAccessibleName(QStringLiteral("Street Address line 3"));
    g->addWidget(label("&City:", city, parent), r, 0);
    g->addWidget(city, r, 1);
    QLabel* stateLabel = label("Stat&e:", state, parent);
    m_stateLabel[page == ShipTo ? 0 : 1] = stateLabel;
    // eventFilter() watches this label being shown and hidden, to report whether a label using the
    // letter E is on screen.
    stateLabel->installEventFilter(this);
    g->addWidget(stateLabel, r, 2);
    g->addWidget(state, r, 3);
    g->addWidget(label("&Zip:", zip, parent), r, 4);
    g->addWidget(zip, r++, 5);
}

void OrderInfoPage::finishAddressPage(int page, QVBoxLayout* v, QGridLayout* g,
                                      const QString& copyLabel, QWidget* parent) {
    g->setHorizontalSpacing(10);
    g->setColumnStretch(1, 1);
    auto* grid = new QHBoxLayout;
    // The fields get three parts of the width and the empty stretch one. Inside the grid, column 1
    // takes the spare room.
    grid->addLayout(g, 3);
    grid->addStretch(1);
    v->addLayout(grid);
    const int k = page == ShipTo ? 0 : 1;
    auto* buttons = new QHBoxLayout;
    m_copy[k] = new QPushButton(copyLabel, parent);
    m_another[k] = new QPushButton(QStringLiteral("&Another Order"), parent);
    // The style pads short labels up to its minimum width but leaves a long
    // one touching the edges; give every label the same margin.
    for (QPushButton* b : {m_copy[k], m_another[k]}) {
        // The ampersand marks the shortcut letter and is not drawn, so it is left out of the
        // measurement. A label 100 pixels wide gets a button of at least 124, which leaves 12 on
        // each side.
        const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'));
        b->setMinimumWidth(std::max(b->sizeHint().width(), text + 24));
    }
    buttons->addWidget(new QLabel(QStringLiteral("Copy from:"), parent));
    buttons->addWidget(m_copy[k]);
    buttons->addWidget(m_another[k]);
    buttons->addStretch(1);
    v->addLayout(buttons);
    v->addStretch(1);
    // The button names the source, not the target: on Ship To it reads "Bill To" and copies from
    // there. The copy happens in the model, so the fields of this page have to be filled again
    // afterwards.
    connect(m_copy[k], &QPushButton::clicked, this, [this, page] {
        if (page == ShipTo)
            m_model.shipTo().copyFromBillTo();
        else
            m_model.billTo().copyFromShipTo();
        showControls(page);
        rebuildBand();
    });
    connect(m_another[k], &QPushButton::clicked, this, [this, page] { anotherOrder(page); });
}

QWidget* OrderInfoPage::buildShipTo() {
    using C = orders::ShipToPage;
    QVBoxLayout* v = nullptr;
    QWidget* page = pageFrame(m_host, v);
    v->addWidget(intro("You may enter ship-to information for your order on this screen, or you "
                       "may hand write it on the printed order form.",
                       page));
    auto* g = new QGridLayout;
    QLineEdit* school = bind(ShipTo, C::School, 35, page);
    QLineEdit* teacher = bind(ShipTo, C::Teacher, 35, page);
    int r = 0;
    g->addWidget(label("&School :", school, page), r, 0);
    g->addWidget(school, r++, 1, 1, 5);
    g->addWidget(label("&Teacher's Name:", teacher, page), r, 0);
    g->addWidget(teacher, r++, 1, 1, 5);
    addAddressRows(g, r, ShipTo, C::Street1, page);
    QLineEdit* area = bind(ShipTo, C::AreaCode, 3, page);
    QLineEdit* phone = bind(ShipTo, C::Phone, 15, page);
    area->setFixedWidth(44);
    phone->setFixedWidth(140);
    area->setAccessibleName(QStringLiteral("Phone area code"));
    phone->setAccessibleName(QStringLiteral("Phone number"));
    auto* phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(2);
    phoneRow->addWidget(area);
    phoneRow->addWidget(new QLabel(QStringLiteral(")"), page));
    phoneRow->addWidget(phone);
    phoneRow->addStretch(1);
    // Right-aligned, so its "(" opens right before the area code.
    QLabel* phoneLabel = label("&Phone:  (", area, page);
    phoneLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(phoneLabel, r, 0);
    g->addLayout(phoneRow, r++, 1, 1, 5);
    finishAddressPage(ShipTo, v, g, QStringLiteral("&Bill To"), page);
    return page;
}

QWidget* OrderInfoPage::buildBillTo() {
    using C = orders::BillToPage;
    QVBoxLayout* v = nullptr;
    QWidget* page = pageFrame(m_host, v);
    v->addWidget(intro("You may enter bill-to information for your order on this screen, or you "
                       "may hand write it on the printed order form.",
                       page));
    auto* note = intro("NOTE: All non-school orders must be prepaid by check, money order, or "
                       "credit card.",
                       page);
    note->setStyleSheet(QStringLiteral("font-weight: bold;"));
    v->addWidget(note);
    auto* g = new QGridLayout;
    QLineEdit* po = bind(BillTo, C::PoNumber, 17, page);
    QLineEdit* school = bind(BillTo, C::School, 35, page);
    po->setFixedWidth(180);
    int r = 0;
    g->addWidget(label("P.O. &Number", po, page), r, 0);
    g->addWidget(po, r++, 1, 1, 5, Qt::AlignLeft);
    g->addWidget(label("&School or District:", school, page), r, 0);
    g->addWidget(school, r++, 1, 1, 5);
    addAddressRows(g, r, BillTo, C::Street1, page);
    finishAddressPage(BillTo, v, g, QStringLiteral("Ship &To"), page);
    return page;
}

QWidget* OrderInfoPage::buildCreditCard() {
    using C = orders::CreditCardPage;
    QVBoxLayout* v = nullptr;
    QWidget* page = pageFrame(m_host, v);
    auto* types = new QHBoxLayout;
    const char* names[3] = {"&None", "&Master Card", "&Visa"};
    for (int t = 0; t < 3; ++t) {
        m_card[t] = new QRadioButton(QString::fromLatin1(names[t]), page);
        // The model decides which button is checked. Qt refuses to uncheck the checked button of
        // an exclusive group, which would keep syncRadios() from clearing all three. Without
        // exclusivity a click on the checked button turns it off, and syncRadios() in the handler
        // sets it from the model again.
        m_card[t]->setAutoExclusive(false);
        types->addWidget(m_card[t]);
        // clicked comes from the user and not from setChecked(), so syncRadios() does not run this
        // handler again. The button's position is the card type: 0 for none, 1 and 2 for the two
        // cards.
        connect(m_card[t], &QRadioButton::clicked, this, [this, t] {
            if (m_loading)
                return;
            m_model.creditCard().chooseCardType(static_cast<uint8_t>(t));
            syncRadios();
            rebuildBand();
        });
    }
    types->addStretch(1);
    v->addLayout(types);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(4); // the rows inherit no spacing from the grid
    QLineEdit* first = nullptr;
    for (int i = 0; i < 4; ++i) {
        // The four groups must have consecutive control numbers, the last being Group1 + 3. Each
        // is a separate field in the model.
        QLineEdit* e = bind(CreditCard, C::Group1 + i, 4, page);
        e->setFixedWidth(56);
        numberRow->addWidget(e);
        if (i < 3)
            numberRow->addWidget(new QLabel(QStringLiteral("-"), page));
        if (i == 0)
            first = e;
    }
    numberRow->addStretch(1);
    g->addWidget(label("Card number:", first, page), 0, 0);
    g->addLayout(numberRow, 0, 1);
    QLineEdit* month = bind(CreditCard, C::Month, 2, page);
    QLineEdit* year = bind(CreditCard, C::Year, 2, page);
    month->setFixedWidth(36);
    year->setFixedWidth(36);
    auto* expiry = new QHBoxLayout;
    expiry->setSpacing(6);
    expiry->addWidget(label("Month:", month, page));
    expiry->addWidget(month);
    expiry->addSpacing(10);
    expiry->addWidget(label("Year:", year, page));
    expiry->addWidget(year);
    expiry->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Expires:"), page), 1, 0);
    g->addLayout(expiry, 1, 1);
    QLineEdit* name = bind(CreditCard, C::Name, 35, page);
    name->setMinimumWidth(300);
    g->addWidget(label("N&ame (exactly as it appears on credit card)", name, page), 2, 0, 1, 2);
    g->addWidget(name, 3, 0, 1, 2, Qt::AlignLeft);
    v->addLayout(g);
    v->addStretch(1);
    return page;
}

QWidget* OrderInfoPage::buildNotes() {
    QVBoxLayout* v = nullptr;
    QWidget* page = pageFrame(m_host, v);
    v->addWidget(intro("You can use this area to note special requirements that pertain to the "
                       "order as a whole. These notes will print at the end of the purchase "
                       "order. We would also appreciate your comments on this program.",
                       page));
    m_notes = new StorableTextEdit(0, page); // the file gives the notes no limit
    m_notes->installEventFilter(this);
    v->addWidget(m_notes, 1);
    // Every change hands the whole text to the model with CR LF line ends, the reverse of what
    // showControls() does. Unlike the bound fields, this does not rebuild the band.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        QString t = m_notes->toPlainText();
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        m_model.notes().edit(orders::NotesPage::Notes, fromQString(t));
    });
    return page;
}

QWidget* OrderInfoPage::buildTax() {
    QVBoxLayout* v = nullptr;
    QWidget* page = pageFrame(m_host, v);
    v->addWidget(intro("Calvex is required by law to collect sales tax in AR, CA, NC, SC and WA. "
                       "Note that the tax rate is expressed as a percentage, so if you pay 5.5% "
                       "please enter 5.5, not 0.055.",
                       page));
    m_tax[0] = new QRadioButton(QStringLiteral("&Not required to pay tax"), page);
    m_tax[1] = new QRadioButton(QStringLiteral("Our tax &rate is"), page);
    QLineEdit* rate = bind(Tax, orders::TaxPage::Rate, 255, page);
    rate->setFixedWidth(80);
    v->addWidget(m_tax[0]);
    auto* row = new QHBoxLayout;
    row->addWidget(m_tax[1]);
    row->addWidget(rate);
    row->addWidget(new QLabel(QStringLiteral("%."), page));
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    for (int m = 0; m < 2; ++m) {
        // Handled like the card types: the model's mode decides, with 0 for no tax and 1 for the
        // rate, and syncRadios() shows it.
        m_tax[m]->setAutoExclusive(false);
        connect(m_tax[m], &QRadioButton::clicked, this, [this, m] {
            if (m_loading)
                return;
            m_model.tax().chooseMode(static_cast<uint8_t>(m));
            syncRadios();
            rebuildBand();
        });
    }
    return page;
}

// Fills one page's text from the model; radio buttons are left to syncRadios(). The old m_loading
// is put back rather than cleared, because loadFromOrder() calls this for page after page and
// needs the flag to stay set between them.
void OrderInfoPage::showControls(int page) {
    const bool was = m_loading;
    m_loading = true;
    for (const Bound& b : m_bound)
        if (b.page == page)
            b.edit->setText(toQString(m_model.page(page).control(b.control)));
    if (page == Notes) {
        QString t = toQString(m_model.notes().control(orders::NotesPage::Notes));
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_notes->setPlainText(t);
    }
    m_loading = was;
}

// Sets the radio buttons and the card fields' enabled state from the model. A card type of 2
// checks only the third button, and a value above 2 checks none; likewise a tax mode other than 0
// or 1 leaves both tax buttons off.
void OrderInfoPage::syncRadios() {
    const bool was = m_loading;
    m_loading = true;
    const uint8_t card = m_model.creditCard().cardType();
    for (int t = 0; t < 3; ++t)
        m_card[t]->setChecked(card == t);
    const bool cardFields = m_model.creditCard().fieldsEnabled();
    for (const Bound& b : m_bound)
        if (b.page == CreditCard)
            b.edit->setEnabled(cardFields);
    const uint8_t mode = m_model.tax().mode();
    m_tax[0]->setChecked(mode == 0);
    m_tax[1]->setChecked(mode == 1);
    m_loading = was;
}

// The model reads the order first, since everything after it copies from the model. The band is
// rebuilt once at the end instead of once per field. The flag is cleared outright here, so this
// has to be the outermost load.
void OrderInfoPage::loadFromOrder() {
    m_loading = true;
    m_model.loadFromOrder();
    for (int p = 0; p < orders::OrderInfoHost::kPageCount; ++p)
        showControls(p);
    syncRadios();
    m_loading = false;
    rebuildBand();
}

// Does by hand what eventFilter() does when the notes editor loses the focus, for use while the
// cursor may still be in it.
void OrderInfoPage::storePendingNotes() {
    m_model.notes().focusLost();
}

void OrderInfoPage::rebuildBand() {
    m_band->setText(toQString(m_model.bandText()));
}

// An unset chooser counts as a cancel. After a failed copy the fields keep what they show, but the
// band is rebuilt either way, so it reflects the model's state after the attempt.
void OrderInfoPage::anotherOrder(int page) {
    const QString path = chooseCopyFrom ? chooseCopyFrom() : QString();
    if (path.isEmpty())
        return;
    // The model takes the path as bytes, so it is put into the encoding Qt uses for file names.
    const std::string bytes = QFile::encodeName(path).toStdString();
    const bool ok = page == ShipTo ? m_model.shipTo().copyFromAnotherOrder(bytes)
                                   : m_model.billTo().copyFromAnotherOrder(bytes);
    if (ok)
        showControls(page);
    rebuildBand();
}

bool OrderInfoPage::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        (watched == m_stateLabel[0] || watched == m_stateLabel[1])) {
        // Both labels are asked, not just the one that changed, because moving between the two
        // address pages hides one and shows the other. While the pages are being built one label
        // may not exist yet, hence the null tests. The signal goes out only when the combined
        // answer changes.
        const bool claimed = (m_stateLabel[0] && m_stateLabel[0]->isVisible()) ||
                             (m_stateLabel[1] && m_stateLabel[1]->isVisible());
        if (claimed != m_stateClaimed) {
            m_stateClaimed = claimed;
            emit stateLetterClaimed(claimed);
        }
    }
    // The model is told which control has the focus before the band is rebuilt, so the band can
    // follow the field the user is in. Entering the notes also moves the cursor to their end, and
    // leaving them calls focusLost().
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_notes) {
            m_model.notes().setFocus(orders::NotesPage::Notes);
            QTextCursor c = m_notes->textCursor();
            c.movePosition(QTextCursor::End);
            m_notes->setTextCursor(c);
        }
        for (const Bound& b : m_bound)
            if (b.edit == watched) {
                m_model.page(b.page).setFocus(b.control);
                rebuildBand();
            }
    } else if (event->type() == QEvent::FocusOut && watched == m_notes) {
        m_model.notes().focusLost();
    }
    // Nothing is swallowed here: the watched widgets still get their own show, hide and focus
    // events.
    return QWidget::eventFilter(watched, event);
}

} // namespace kv::shell
