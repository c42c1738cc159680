#pragma once

#include <cstdint>
#include <string>

namespace kv::orders {

// The model of the "Delivery Date for Live Material" dialog. It opens on a
// delivery choice and the order's default; accept() checks the fields and
// gives the new choice and the new default, or shows why not and leaves the
// focus on the field to mend.
class DeliveryDateDialog {
public:
    static constexpr const char* kTitle = "Delivery Date for Live Material";
    static constexpr int kHelpTopic = 19;

    enum class Option { None, ShipImmediately, HoldUntilNotice, Date };
    enum class Field { None, Month, Day, Year };

    DeliveryDateDialog(int32_t choice, int32_t defaultChoice);

    Option option() const { return m_option; }
    void choose(Option option) { m_option = option; }
    // The three date fields are disabled for the two shipping options.
    bool dateFieldsEnabled() const;
    const std::string& month() const { return m_month; }
    const std::string& day() const { return m_day; }
    const std::string& year() const { return m_year; }
    void setDate(std::string month, std::string day, std::string year);
    // "&Use this date for any further live material added to this order".
    bool useForLater() const { return m_useForLater; }
    void setUseForLater(bool use) { m_useForLater = use; }
    // Where the focus goes: the month field when a date is shown at opening,
    // else the field a refusal names.
    Field focus() const { return m_focus; }

    // OK. The years accepted are deliveryYears(); a date before today (the
    // host's local date) is refused, today itself accepted.
    bool accept();
    int32_t choice() const { return m_choice; }
    // The choice when the check box is ticked, else 0.
    int32_t defaultResult() const { return m_defaultResult; }

private:
    Option m_option = Option::None;
    std::string m_month, m_day, m_year;
    bool m_useForLater = false;
    Field m_focus = Field::None;
    int32_t m_choice = 0;
    int32_t m_defaultResult = 0;
};

} // namespace kv::orders
