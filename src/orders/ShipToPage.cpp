#include "orders/ShipToPage.h"

#include "orders/CopyFromOrder.h"
#include "orders/CurrentOrder.h"
#include "orders/Order.h"

namespace kv::orders {

using F = OrderInfo::Field;

ShipToPage::ShipToPage()
    : InfoPage({F::ShipSchool, F::ShipTeacher, F::ShipStreet1, F::ShipStreet2, F::ShipStreet3,
                F::ShipCity, F::ShipState, F::ShipZip, F::ShipAreaCode, F::ShipPhone}) {}

void ShipToPage::copyFromBillTo() {
    Order* order = currentOrder();
    if (!order)
        return;
    const std::pair<Control, F> pairs[] = {
        {School, F::BillSchool},   {Street1, F::BillStreet1}, {Street2, F::BillStreet2},
        {Street3, F::BillStreet3}, {City, F::BillCity},       {State, F::BillState},
        {Zip, F::BillZip},
    };
    for (auto [control, field] : pairs)
        if (m_controls[control].empty())
            m_controls[control] = order->info().text(field);
    storeToOrder();
}

bool ShipToPage::copyFromAnotherOrder(const std::string& path) {
    auto info = copyFromOrderFile(path);
    if (!info)
        return false;
    loadBoundFields(*info);
    storeToOrder();
    return true;
}

} // namespace kv::orders
