/*
 * Turns a list of recommended items into proposed order quantities, lets the user adjust them, and
 * writes the accepted ones to the order. The constructor records what is on order and works out a
 * proposal for each item; clicks and quantity edits then change only these rows. The order itself
 * stays untouched until addToOrder walks the rows, so closing the dialog without that call changes
 * nothing.
 */
#include "orders/RecommendedMaterialsDialog.h"

#include "common/NumberFormat.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "orders/ItemDialogFields.h"
#include "orders/Order.h"
#include "platform/Ui.h"

#include <algorithm>

namespace kv::orders {

RecommendedMaterialsDialog::RecommendedMaterialsDialog(
    Order& order, const itemdb::RecommendedMaterials& materials)
    : m_order(order), m_consumable(materials.consumable),
      m_generic(materials.consumable && materials.genericWording) {
    // With 12 on order and 30 needed, a consumable row proposes 42 and a non-consumable one 30.
    // The sum is taken in 64 bits so it cannot overflow before the cap.
    for (const itemdb::RecommendedItem& item : materials.items) {
        Row row;
        row.item = item.item;
        auto line = order.findLineOfItem(item.item);
        row.oldQuantity = line ? order.line(*line).quantity : 0;
        int64_t proposed = m_consumable ? int64_t(item.quantity) + row.oldQuantity
                                        : std::max<int64_t>(item.quantity, row.oldQuantity);
        // Capped, but never below what is already on order (a merged order
        // may hold more than the cap): adding from a list must not lower it.
        row.newQuantity = static_cast<int32_t>(
            std::max<int64_t>(std::min<int64_t>(proposed, kMaxQuantity), row.oldQuantity));
        m_rows.push_back(row);
    }
}

const char* RecommendedMaterialsDialog::explanation() const {
    // Tested first because m_generic implies m_consumable; after the consumable test this wording
    // would never be reached.
    if (m_generic)
        return "You have chosen to add the following items to your order. The quantity needed for "
               "this RML will be added to any existing quantity on order. Please review these "
               "items "
               "before ordering.";
    if (m_consumable)
        return "You have chosen to add the following \"consumable\" items to your order. The "
               "quantity needed for this RML will be added to any existing quantity on order. "
               "Please review these items before ordering.";
    return "You have chosen to add the following \"non-consumable\" items to your order. The new "
           "quantity will be the larger of the quantity for this RML and any quantity already on "
           "order. Please review these items before ordering.";
}

RecommendedMaterialsDialog::RowText RecommendedMaterialsDialog::rowText(size_t index) const {
    const Row& row = m_rows[index];
    RowText text;
    text.itemNumber = itemdb::formatItemNumber(itemdb::itemNumberAt(row.item));
    text.oldQuantity = common::formatNumber(row.oldQuantity, 0);
    text.newQuantity = row.selected ? common::formatNumber(row.newQuantity, 0) : "no chg";
    itemdb::ItemRecord record = itemdb::readItemRecord(row.item);
    text.description = record.description[0];
    // Empty description lines are skipped so that they leave no double spaces.
    for (int i = 1; i < itemdb::kDescriptionLines; ++i)
        if (record.description[i][0] != '\0')
            text.description += std::string(" ") + record.description[i];
    return text;
}

RecommendedMaterialsDialog::Click RecommendedMaterialsDialog::click(size_t index, int x) {
    if (index >= m_rows.size())
        return Click::Nothing;
    Row& row = m_rows[index];
    if (x <= 21) {
        row.selected = !row.selected;
        return Click::ToggleSelection;
    }
    // A deselected row shows "no chg" in this column, so there is no quantity to edit until it is
    // selected again.
    if (x >= 160 && x <= 200 && row.selected)
        return Click::EditQuantity;
    return Click::Nothing;
}

void RecommendedMaterialsDialog::selectAll() {
    for (Row& row : m_rows)
        row.selected = true;
}

void RecommendedMaterialsDialog::deselectAll() {
    for (Row& row : m_rows)
        row.selected = false;
}

bool RecommendedMaterialsDialog::setNewQuantity(size_t index, std::string_view field) {
    Row& row = m_rows[index];
    // The upper limit rises with the old quantity, or the range would be inverted: 120000 on order
    // allows exactly 120000. The index must be below rowCount(); it is not checked here.
    auto quantity =
        takeIntegerField(field, row.oldQuantity, std::max(row.oldQuantity, kMaxQuantity));
    if (!quantity)
        return false;
    row.newQuantity = *quantity;
    return true;
}

// Rows are applied one by one, and a failure ends the walk without undoing the rows before it.
void RecommendedMaterialsDialog::addToOrder() {
    for (const Row& row : m_rows) {
        if (!row.selected || row.newQuantity == row.oldQuantity)
            continue;
        itemdb::ItemPricing pricing = itemdb::priceItem(row.item);
        // Priced for the whole new quantity, not just the added part, since the result replaces
        // the line's price.
        int32_t price = itemdb::linePrice(pricing, row.newQuantity);
        auto line = m_order.findLineOfItem(row.item);
        if (row.oldQuantity == 0 && !line) {
            LineResult added =
                m_order.addLine(itemdb::itemNumberAt(row.item), row.newQuantity, price,
                                delivery::None, {}, lineflag::FromRecommended);
            if (!added) {
                platform::ui().message(added.message());
                return;
            }
            continue;
        }
        // The row counted a quantity on order, but its line can no longer be found, so there is
        // nothing to update.
        if (!line) {
            platform::ui().message(
                "Internal error changing quantities on order. Please contact customer service.");
            return;
        }
        LineResult changed = m_order.setQuantityAndPrice(*line, row.newQuantity, price);
        if (!changed) {
            platform::ui().message(changed.message());
            return;
        }
        m_order.setCurrentLine(*line);
    }
}

void addFromRml(Order* order, const itemdb::RecommendedMaterials& materials,
                const std::function<void(RecommendedMaterialsDialog&)>& run) {
    if (!order) {
        platform::ui().message(RecommendedMaterialsDialog::kNoOrderMessage);
        return;
    }
    // The dialog lives only for this call, so run must not keep the reference after it returns.
    RecommendedMaterialsDialog dialog(*order, materials);
    run(dialog);
}

} // namespace kv::orders
