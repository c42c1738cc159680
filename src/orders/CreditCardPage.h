#pragma once

#include "orders/InfoPage.h"
#include "platform/Host.h"

#include <cstdint>
#include <string>

namespace kv::orders {

// The two-digit expiration years a card may carry, first to last, counted
// on past 99 to 00 when the range spans a century.
struct ExpiryYears {
    int first = 0; // 0..99
    int span = 15; // years after the first that are still accepted

    // This two-digit year to fifteen years on.
    static ExpiryYears fromToday(const platform::Date& today);
    // Key CardExpiryYears of section [Orders] in Kestrava.INI ("26-41"),
    // else fromToday.
    static ExpiryYears fromSettings();
    int last() const { return (first + span) % 100; }
    bool contains(int twoDigitYear) const;
};

// The Credit Card sub-page: card type, four number groups, expiration
// month and year, the name on the card.
class CreditCardPage : public InfoPage {
public:
    enum Control { Group1, Group2, Group3, Group4, Month, Year, Name };

    static constexpr const char* kGroupProblem =
        "Each part of the credit card number should be 4 digits long.";
    static constexpr const char* kMonthProblem =
        "Please enter a two digit expiration month in the range 01 through 12.";
    static constexpr const char* kNameProblem =
        "Please enter name exactly as it appears on credit card.";
    static constexpr const char* kBothPayments =
        "You have entered both a credit card number and a PO Number (on Bill To tab)";

    // The accepted years come from the settings, else from today's date.
    CreditCardPage();
    const char* label() const override { return "Credit Card"; }

    void setExpiryYears(ExpiryYears years) { m_years = years; }
    const ExpiryYears& expiryYears() const { return m_years; }
    // "Please enter a two digit expiration year in the range 26 through 41."
    std::string yearProblem() const;

    void loadFromOrder() override;
    void storeToOrder() override;
    // Only with a card type: groups, month, year, name, then the PO number.
    std::optional<std::string> problem() const override;

    uint8_t cardType() const { return m_cardType; }
    // A radio button: "&None" disables the seven card fields, a card
    // enables them; the page is stored either way.
    void chooseCardType(uint8_t type);
    bool fieldsEnabled() const { return m_fieldsEnabled; }

private:
    uint8_t m_cardType = 0;
    bool m_fieldsEnabled = false;
    ExpiryYears m_years;
};

} // namespace kv::orders
