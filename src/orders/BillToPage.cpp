/*
 * Ties the purchase order and billing controls to their order fields, and adds this page's payment
 * check and its two copy commands, which pass the copying to the base page.
 */
#include "orders/BillToPage.h"

#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::orders {

using F = OrderInfo::Field;

// Listed in the order of the Control enum, whose values index m_controls.
BillToPage::BillToPage()
    : InfoPage({F::PoNumber, F::BillSchool, F::BillStreet1, F::BillStreet2, F::BillStreet3,
                F::BillCity, F::BillState, F::BillZip}) {}

std::optional<std::string> BillToPage::problem() const {
    const Order* order = currentOrder();
    ProblemReport report(m_focus);
    // The card type comes from the order because this page has no control for it.
    if (!m_controls[PoNumber].empty() && order && order->info().cardType() != OrderInfo::NoCard)
        report.record(PoNumber, kBothPayments);
    return report.result();
}

void BillToPage::copyFromShipTo() {
    fillEmptyFrom({{School, F::ShipSchool},
                   {Street1, F::ShipStreet1},
                   {Street2, F::ShipStreet2},
                   {Street3, F::ShipStreet3},
                   {City, F::ShipCity},
                   {State, F::ShipState},
                   {Zip, F::ShipZip}});
}

bool BillToPage::copyFromAnotherOrder(const std::string& path) {
    return copyFromFile(path);
}

} // namespace kv::orders
