/*
 * Checks the credit card page and moves its fields and card type to and from the current order.
 * The allowed expiry years form a window of two-digit years, taken from a setting or else from
 * today's date, which may run past 99 into 00. The card type is held beside the text controls, so
 * loading and storing handle it separately.
 */
#include "orders/CreditCardPage.h"

#include "orders/CurrentOrder.h"
#include "orders/Order.h"

#include <cstdio>

namespace kv::orders {

using F = OrderInfo::Field;

namespace {

bool allDigits(const std::string& text, size_t length) {
    if (text.size() != length)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Needs at least two characters, both digits; callers test allDigits first.
int twoDigitValue(const std::string& text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

} // namespace

ExpiryYears ExpiryYears::fromToday(const platform::Date& today) {
    ExpiryYears years;
    // 2024 gives 24. The second step keeps a negative year within 0..99.
    years.first = ((today.year % 100) + 100) % 100;
    return years;
}

ExpiryYears ExpiryYears::fromSettings() {
    const auto& host = platform::host();
    const std::string text = host.iniValue("Orders", "CardExpiryYears");
    int first = -1;
    int last = -1;
    // Catches text after the second year: "05-10x" fills three values instead of two and falls
    // back to today.
    char tail = 0;
    // Two-digit years; "90-05" runs on past 99.
    if (std::sscanf(text.c_str(), " %d - %d %c", &first, &last, &tail) == 2 && first >= 0 &&
        first <= 99 && last >= 0 && last <= 99) {
        ExpiryYears years;
        years.first = first;
        // For "90-05" this is (5 - 90 + 100) % 100 = 15.
        years.span = (last - first + 100) % 100;
        return years;
    }
    return fromToday(host.today());
}

bool ExpiryYears::contains(int year) const {
    if (year < 0 || year > 99)
        return false;
    // Distance from the first year, wrapping at 100. With first 90 and span 15, year 03 is 13 away
    // and passes, while 89 is 99 away and fails.
    return (year - first + 100) % 100 <= span;
}

CreditCardPage::CreditCardPage()
    : InfoPage({F::Card1, F::Card2, F::Card3, F::Card4, F::CardMonth, F::CardYear, F::CardName}),
      m_years(ExpiryYears::fromSettings()) {}

std::string CreditCardPage::yearProblem() const {
    char text[96];
    std::snprintf(text, sizeof text,
                  "Please enter a two digit expiration year in the range %02d through %02d.",
                  m_years.first, m_years.last());
    return text;
}

void CreditCardPage::loadFromOrder() {
    InfoPage::loadFromOrder();
    if (const Order* order = currentOrder()) {
        m_cardType = order->info().cardType();
        // The fields follow the loaded type (the page would otherwise show
        // editable card fields under "None").
        m_fieldsEnabled = m_cardType != OrderInfo::NoCard;
    }
}

void CreditCardPage::storeToOrder() {
    Order* order = currentOrder();
    if (!order)
        return;
    // Both sources of change are gathered first, so infoChanged is called at most once, and not at
    // all when nothing differs.
    bool changed = storeBoundFields(*order);
    if (order->info().cardType() != m_cardType) {
        order->info().setCardType(m_cardType);
        changed = true;
    }
    if (changed)
        order->infoChanged();
}

void CreditCardPage::chooseCardType(uint8_t type) {
    m_cardType = type;
    m_fieldsEnabled = type != OrderInfo::NoCard;
    // Stores at once, together with whatever the text fields hold.
    storeToOrder();
}

std::optional<std::string> CreditCardPage::problem() const {
    ProblemReport report(m_focus);
    // With no card chosen the fields are not checked, whatever they contain.
    if (m_cardType == OrderInfo::NoCard)
        return std::nullopt;
    for (int group = Group1; group <= Group4; ++group)
        if (!allDigits(m_controls[size_t(group)], 4))
            report.record(group, kGroupProblem);
    const std::string& month = m_controls[Month];
    // "1" fails for its length, "01" passes, "13" is out of range.
    if (!allDigits(month, 2) || twoDigitValue(month) < 1 || twoDigitValue(month) > 12)
        report.record(Month, kMonthProblem);
    const std::string& year = m_controls[Year];
    // A named string, so the characters given to the report last until its result is taken.
    const std::string yearText = yearProblem();
    if (!allDigits(year, 2) || !m_years.contains(twoDigitValue(year)))
        report.record(Year, yearText.c_str());
    if (m_controls[Name].size() < 5)
        report.record(Name, kNameProblem);
    // Mirrors the Bill To page's check: here the purchase order number comes from the order, and
    // the problem is placed on the first card group.
    const Order* order = currentOrder();
    if (order && !order->info().text(F::PoNumber).empty())
        report.record(Group1, kBothPayments);
    return report.result();
}

} // namespace kv::orders
