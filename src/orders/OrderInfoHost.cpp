/*
 * Drives five order pages through one array of base pointers, so loading and the search for a
 * message to show both walk them in tab order.
 */
#include "orders/OrderInfoHost.h"

namespace kv::orders {

OrderInfoHost::OrderInfoHost() : m_pages{&m_shipTo, &m_billTo, &m_creditCard, &m_notes, &m_tax} {}

// An index outside 0 to 4 leaves the current page as it was, which keeps bandText's unchecked
// array access in range.
void OrderInfoHost::setCurrentPage(int index) {
    if (index >= 0 && index < kPageCount)
        m_current = index;
}

void OrderInfoHost::loadFromOrder() {
    for (InfoPage* page : m_pages)
        page->loadFromOrder();
}

std::string OrderInfoHost::bandText() const {
    if (auto problem = m_pages[size_t(m_current)]->problem())
        return *problem;
    for (int i = 0; i < kPageCount; ++i) {
        if (i == m_current)
            continue;
        if (auto problem = m_pages[size_t(i)]->problem())
            return std::string("On the \"") + m_pages[size_t(i)]->label() + "\" tab: " + *problem;
    }
    return kNoProblem;
}

} // namespace kv::orders
