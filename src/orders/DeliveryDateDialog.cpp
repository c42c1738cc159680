/*
 * Turns a stored delivery choice into the option and text fields the dialog shows, and back into a
 * choice on OK. The constructor fills the fields, the setters change them unchecked, and accept()
 * does the checking. It writes both results just before returning true, so a refusal leaves the
 * earlier results as they were.
 */
#include "orders/DeliveryDateDialog.h"

#include "orders/DeliveryDate.h"
#include "orders/ItemDialogFields.h"
#include "orders/Order.h"
#include "platform/Host.h"
#include "platform/Ui.h"

#include <tuple>

namespace kv::orders {

DeliveryDateDialog::DeliveryDateDialog(int32_t choice, int32_t defaultChoice) {
    // A line without a choice opens on the order's default; if there is one, the check box then
    // starts ticked, since the two are equal.
    if (choice == delivery::None)
        choice = defaultChoice;
    if (choice == delivery::ShipImmediately) {
        m_option = Option::ShipImmediately;
    } else if (choice == delivery::HoldUntilNotice) {
        m_option = Option::HoldUntilNotice;
    } else if (auto date = decodeDate(choice)) {
        m_option = Option::Date;
        m_month = std::to_string(date->month);
        m_day = std::to_string(date->day);
        m_year = std::to_string(date->year);
        m_focus = Field::Month;
    }
    m_useForLater = choice != delivery::None && choice == defaultChoice;
}

bool DeliveryDateDialog::dateFieldsEnabled() const {
    return m_option != Option::ShipImmediately && m_option != Option::HoldUntilNotice;
}

void DeliveryDateDialog::setDate(std::string month, std::string day, std::string year) {
    m_month = std::move(month);
    m_day = std::move(day);
    m_year = std::move(year);
}

bool DeliveryDateDialog::accept() {
    int32_t choice = 0;
    if (m_option == Option::ShipImmediately) {
        choice = delivery::ShipImmediately;
    } else if (m_option == Option::HoldUntilNotice) {
        choice = delivery::HoldUntilNotice;
    } else {
        // Option::None also comes here, so with no option picked the fields must still hold a
        // valid date. takeIntegerField shows its own message on refusal.
        auto month = takeIntegerField(m_month, 1, 12);
        if (!month) {
            m_focus = Field::Month;
            return false;
        }
        YearRange years = deliveryYears();
        auto year = takeIntegerField(m_year, years.first, years.last);
        if (!year) {
            m_focus = Field::Year;
            return false;
        }
        // The day comes last because its limit needs the month and year: April allows 30, February
        // 2028 allows 29.
        auto day = takeIntegerField(m_day, 1, daysInMonth(*year, *month));
        if (!day) {
            m_focus = Field::Day;
            return false;
        }
        platform::Date today = platform::host().today();
        // Compares the year first, then the month, then the day.
        if (std::tie(*year, *month, *day) < std::tie(today.year, today.month, today.day)) {
            platform::ui().message("You cannot schedule delivery in the past.",
                                   platform::Icon::Exclamation);
            m_focus = Field::Month;
            return false;
        }
        choice = encodeDate(*year, *month, *day);
    }
    m_choice = choice;
    m_defaultResult = m_useForLater ? choice : 0;
    return true;
}

} // namespace kv::orders
