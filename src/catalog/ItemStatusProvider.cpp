/*
 * Answers the layout's questions about item lines from the item database, with an optional lookup
 * taking precedence for quantities.
 */
#include "catalog/ItemStatusProvider.h"

#include "itemdb/ItemToken.h"
#include "itemdb/OnOrder.h"

#include <optional>

namespace kv::catalog {

ItemStatus DatabaseItemStatus::describe(const EntryItemLine& line) {
    std::optional<int32_t> required;
    // For other kinds of line, value is not passed on as a required quantity.
    if (line.kind == EntryItemLine::Recommended)
        required = line.value;
    ItemStatus status;
    static_cast<itemdb::ItemTokenStatus&>(status) = itemdb::describeItemToken(line.text, required);
    return status;
}

int32_t DatabaseItemStatus::quantityOnOrder(const ItemStatus& status) {
    // A negative index means no item, so neither quantity source is asked.
    if (status.itemIndex < 0)
        return 0;
    if (m_quantities)
        return m_quantities(status.itemIndex);
    return itemdb::quantityOnOrder(itemdb::ItemIndex(status.itemIndex));
}

} // namespace kv::catalog
