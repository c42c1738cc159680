/*
 * Moves the tax mode and rate between the order and the page, where the rate is text on the page
 * and a whole number of thousandths of a per cent in the order.
 */
#include "orders/TaxPage.h"

#include "common/NumberFormat.h"
#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::orders {

namespace {
constexpr int kRateDecimals = 3;
constexpr int32_t kMaxRate = 20000;
constexpr int32_t kMinSensibleRate = 500;
} // namespace

TaxPage::TaxPage() : InfoPage({std::nullopt}) {}

void TaxPage::loadFromOrder() {
    if (const Order* order = currentOrder()) {
        m_mode = order->info().taxMode();
        setControl(Rate, common::formatNumber(order->info().taxRate(), kRateDecimals, false));
    }
}

void TaxPage::storeToOrder() {
    if (Order* order = currentOrder()) {
        // Text that does not parse is stored as 0, which problem() then refuses in mode PaysTax.
        auto rate = parseFixed(m_controls[Rate], kRateDecimals, 0, kMaxRate);
        order->setTax(m_mode, rate.value_or(0));
    }
}

void TaxPage::chooseMode(uint8_t mode) {
    m_mode = mode;
    storeToOrder();
}

std::optional<std::string> TaxPage::problem() const {
    if (m_mode != OrderInfo::PaysTax)
        return std::nullopt;
    ProblemReport report(m_focus);
    const std::string& text = m_controls[Rate];
    // Parsing from 0 rather than from kMinSensibleRate lets a typed zero get its own message;
    // "0.3" parses to 300, below 500, and gets the range message.
    auto rate = parseFixed(text, kRateDecimals, 0, kMaxRate);
    if (text.empty())
        report.record(Rate, kNoRate);
    else if (rate && *rate == 0)
        report.record(Rate, kZeroRate);
    else if (!rate || *rate < kMinSensibleRate)
        report.record(Rate, kRangeProblem);
    return report.result();
}

} // namespace kv::orders
