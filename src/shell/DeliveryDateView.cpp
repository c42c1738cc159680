/*
 * Lets the user choose between shipping at once, holding, or a delivery date, with the answer kept
 * in a separate model. The constructor fills the widgets from that model. A click on a choice goes
 * to the model at once, while the date texts and the check box are handed over only on OK. The
 * model then judges the whole answer: either the dialog closes, or the keyboard goes to the field
 * the model names.
 */
#include "shell/DeliveryDateView.h"

#include "orders/DeliveryDateDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;
using Option = orders::DeliveryDateDialog::Option;
using Field = orders::DeliveryDateDialog::Field;

DeliveryDateView::DeliveryDateView(orders::DeliveryDateDialog& model,
                                   std::function<void(int)> showHelp, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(orders::DeliveryDateDialog::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(14, 12, 14, 12);
    m_ship = new QRadioButton(QStringLiteral("&Ship Immediately"), this);
    m_hold = new QRadioButton(QStringLiteral("&Hold until further notice"), this);
    m_date = new QRadioButton(QStringLiteral("&Delivery date:"), this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(false); // "checks nothing" must be possible at opening
    for (QRadioButton* b : {m_ship, m_hold, m_date})
        group->addButton(b);
    m_month = new QLineEdit(toQString(model.month()), this);
    m_day = new QLineEdit(toQString(model.day()), this);
    m_year = new QLineEdit(toQString(model.year()), this);
    m_month->setPlaceholderText(QStringLiteral("mm"));
    m_day->setPlaceholderText(QStringLiteral("dd"));
    m_year->setPlaceholderText(QStringLiteral("yyyy"));
    m_month->setFixedWidth(40);
    m_day->setFixedWidth(40);
    m_year->setFixedWidth(60);
    layout->addWidget(m_ship);
    layout->addWidget(m_hold);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_month);
    dateRow->addWidget(new QLabel(QStringLiteral("/"), this));
    dateRow->addWidget(m_day);
    dateRow->addWidget(new QLabel(QStringLiteral("/"), this));
    dateRow->addWidget(m_year);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);
    m_later = new QCheckBox(
        QStringLiteral("&Use this date for any further live material added to this order"), this);
    m_later->setChecked(model.useForLater());
    layout->addSpacing(6);
    layout->addWidget(m_later);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    layout->addSpacing(8);
    addButtonRow(*layout, {}, {ok, cancel, help});
    setLayout(layout);
    // install() takes over the layout the dialog has at this moment, so setLayout() must come
    // before it.
    DialogStrip::install(*this);

    // With any other option all three buttons stay unchecked. setChecked() does not emit
    // clicked(), so filling the buttons writes nothing to the model.
    m_ship->setChecked(model.option() == Option::ShipImmediately);
    m_hold->setChecked(model.option() == Option::HoldUntilNotice);
    m_date->setChecked(model.option() == Option::Date);
    // The group is not exclusive, so the other two buttons are unchecked here. The chosen one is
    // checked again because a click on a button that was already on has just switched it off.
    auto pick = [this](QRadioButton* chosen, Option option) {
        for (QRadioButton* b : {m_ship, m_hold, m_date})
            b->setChecked(b == chosen);
        m_model.choose(option);
        syncEnabled();
    };
    connect(m_ship, &QRadioButton::clicked, this,
            [this, pick] { pick(m_ship, Option::ShipImmediately); });
    connect(m_hold, &QRadioButton::clicked, this,
            [this, pick] { pick(m_hold, Option::HoldUntilNotice); });
    connect(m_date, &QRadioButton::clicked, this, [this, pick] {
        // The choice comes first: it enables the date fields, and a disabled field would not take
        // the focus.
        pick(m_date, Option::Date);
        // The date is typed next: the keyboard goes to its first field.
        m_month->setFocus(Qt::OtherFocusReason);
        m_month->selectAll();
    });
    connect(ok, &QPushButton::clicked, this, &DeliveryDateView::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The slot keeps its own copy of the function. Without one, the button does nothing.
    connect(help, &QPushButton::clicked, this, [showHelp] {
        if (showHelp)
            showHelp(orders::DeliveryDateDialog::kHelpTopic);
    });
    // Must precede the focus call below, for the same reason as in the date button's slot.
    syncEnabled();
    if (model.focus() == Field::Month)
        m_month->setFocus();
}

// The model alone decides whether the date can be edited; this runs at opening and after each
// choice.
void DeliveryDateView::syncEnabled() {
    const bool on = m_model.dateFieldsEnabled();
    for (QLineEdit* f : {m_month, m_day, m_year})
        f->setEnabled(on);
}

// The texts and the check box go to the model before accept(), so that it judges what is on the
// screen. If it refuses, the dialog stays open and the text of the field at fault is selected,
// ready to be typed over.
void DeliveryDateView::onOk() {
    m_model.setDate(fromQString(m_month->text()), fromQString(m_day->text()),
                    fromQString(m_year->text()));
    m_model.setUseForLater(m_later->isChecked());
    if (m_model.accept()) {
        accept();
        return;
    }
    switch (m_model.focus()) {
    case Field::Month:
        m_month->setFocus();
        m_month->selectAll();
        break;
    case Field::Day:
        m_day->setFocus();
        m_day->selectAll();
        break;
    case Field::Year:
        m_year->setFocus();
        m_year->selectAll();
        break;
    // Refused without a field to blame: the dialog stays open and the focus stays where it was.
    case Field::None:
        break;
    }
}

} // namespace kv::shell
