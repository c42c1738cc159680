/*
 * Fills the ship-to fields of an order, either from its own bill-to fields or from another order's
 * file.
 */
#include "orders/ShipToPage.h"

namespace kv::orders {

using F = OrderInfo::Field;

// The list follows the Control enum, so a control's number is also the place of its field here;
// change both together.
ShipToPage::ShipToPage()
    : InfoPage({F::ShipSchool, F::ShipTeacher, F::ShipStreet1, F::ShipStreet2, F::ShipStreet3,
                F::ShipCity, F::ShipState, F::ShipZip, F::ShipAreaCode, F::ShipPhone}) {}

void ShipToPage::copyFromBillTo() {
    fillEmptyFrom({{School, F::BillSchool},
                   {Street1, F::BillStreet1},
                   {Street2, F::BillStreet2},
                   {Street3, F::BillStreet3},
                   {City, F::BillCity},
                   {State, F::BillState},
                   {Zip, F::BillZip}});
}

bool ShipToPage::copyFromAnotherOrder(const std::string& path) {
    return copyFromFile(path);
}

} // namespace kv::orders
