#pragma once

#include "orders/InfoPage.h"

#include <string>

namespace kv::orders {

// The Ship To sub-page: ten fields, no checks.
class ShipToPage : public InfoPage {
public:
    enum Control { School, Teacher, Street1, Street2, Street3, City, State, Zip, AreaCode, Phone };

    ShipToPage();
    const char* label() const override { return "Ship To"; }

    // "&Bill To": each empty ship-to field takes the matching bill-to field
    // (school from school or district, the street lines, city, state, zip);
    // teacher's name and phone are left alone. Then the page is stored.
    void copyFromBillTo();
    // "&Another Order" after the file was chosen: all ten fields replaced
    // by the other order's. False (page unchanged) when the file would not do.
    bool copyFromAnotherOrder(const std::string& path);
};

} // namespace kv::orders
