#pragma once

#include "orders/BillToPage.h"
#include "orders/CreditCardPage.h"
#include "orders/NotesPage.h"
#include "orders/ShipToPage.h"
#include "orders/TaxPage.h"

#include <array>
#include <string>

namespace kv::orders {

// The Order Info page's five sub-pages in tab order, the current one, and
// the message band above them.
class OrderInfoHost {
public:
    static constexpr int kPageCount = 5;
    static constexpr const char* kNoProblem = "Please enter order information in the tabs below.";

    OrderInfoHost();

    InfoPage& page(int index) { return *m_pages[size_t(index)]; }
    ShipToPage& shipTo() { return m_shipTo; }
    BillToPage& billTo() { return m_billTo; }
    CreditCardPage& creditCard() { return m_creditCard; }
    NotesPage& notes() { return m_notes; }
    TaxPage& tax() { return m_tax; }

    int currentPage() const { return m_current; }
    void setCurrentPage(int index);

    // Every page fills its controls from the current order.
    void loadFromOrder();
    // The current page's problem; else the first other page's, as
    // On the "Bill To" tab: <problem>; else kNoProblem.
    std::string bandText() const;

private:
    ShipToPage m_shipTo;
    BillToPage m_billTo;
    CreditCardPage m_creditCard;
    NotesPage m_notes;
    TaxPage m_tax;
    std::array<InfoPage*, kPageCount> m_pages;
    int m_current = 0;
};

} // namespace kv::orders
