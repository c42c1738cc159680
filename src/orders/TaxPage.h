#pragma once

#include "orders/InfoPage.h"

#include <cstdint>

namespace kv::orders {

// The Tax Rate sub-page: the tax mode (radio buttons) and the rate field,
// in per cent with up to three decimals ("5.5" is a rate of 5500).
class TaxPage : public InfoPage {
public:
    enum Control { Rate };

    static constexpr const char* kNoRate = "Please enter a tax rate.";
    static constexpr const char* kZeroRate =
        "Please indicate that you are tax exempt, or enter the proper tax rate.";
    static constexpr const char* kRangeProblem =
        "Please enter a tax rate in the range of 0.500 to 20.000.";

    TaxPage();
    const char* label() const override { return "Tax Rate"; }

    // The mode, and the rate with 3 decimals without separators ("5.500").
    void loadFromOrder() override;
    // setTax(mode, the parsed rate or 0 when it does not parse).
    void storeToOrder() override;
    // Only in mode 1: empty, zero, unparsable or below 0.500.
    std::optional<std::string> problem() const override;

    uint8_t mode() const { return m_mode; }
    // A radio button; the page is stored.
    void chooseMode(uint8_t mode);

private:
    uint8_t m_mode = 1;
};

} // namespace kv::orders
