#pragma once

#include "catalog/LayoutElement.h"

#include <cstdint>
#include <functional>

namespace kv::catalog {

// What an entry layout asks about its item lines.
class ItemStatusProvider {
public:
    virtual ~ItemStatusProvider() = default;
    // The status of a line's item token (not for group headings).
    virtual ItemStatus describe(const EntryItemLine& line) = 0;
    // Units of the line's item on the current order, 0 when not on it.
    virtual int32_t quantityOnOrder(const ItemStatus& status) = 0;
};

// The provider over the item database: tokens are priced from the embedded
// tables, and quantities come from the current order (itemdb::quantityOnOrder),
// or from a lookup the owner supplies instead.
class DatabaseItemStatus : public ItemStatusProvider {
public:
    using QuantityLookup = std::function<int32_t(int32_t itemIndex)>;

    explicit DatabaseItemStatus(QuantityLookup quantities = {})
        : m_quantities(std::move(quantities)) {}

    ItemStatus describe(const EntryItemLine& line) override;
    int32_t quantityOnOrder(const ItemStatus& status) override;

    void setQuantityLookup(QuantityLookup quantities) { m_quantities = std::move(quantities); }

private:
    QuantityLookup m_quantities;
};

} // namespace kv::catalog
