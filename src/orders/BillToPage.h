#pragma once

#include "orders/InfoPage.h"

#include <string>

namespace kv::orders {

// The Bill To sub-page: the purchase order number and seven bill-to fields.
class BillToPage : public InfoPage {
public:
    enum Control { PoNumber, School, Street1, Street2, Street3, City, State, Zip };

    static constexpr const char* kBothPayments =
        "You have entered both a PO Number and a credit card number (on Credit Card tab)";

    BillToPage();
    const char* label() const override { return "Bill To"; }
    // A purchase order number together with a card type.
    std::optional<std::string> problem() const override;

    // "Ship &To": each empty bill-to field takes the matching ship-to field;
    // the purchase order number is never filled. Then the page is stored.
    void copyFromShipTo();
    // "&Another Order" after the file was chosen: every bill-to field and
    // the purchase order number replaced, empty ones included.
    bool copyFromAnotherOrder(const std::string& path);
};

} // namespace kv::orders
