#pragma once

#include "itemdb/RecommendedMaterials.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::orders {

class Order;

// The model of the "Add From Recommended Materials List" dialog: one row per
// item with the quantity on order and the proposed new one, all rows
// selected at first; "&Add To/Update Order" applies the selected rows whose
// quantity changes. Messages go through platform::ui().
class RecommendedMaterialsDialog {
public:
    static constexpr const char* kTitle = "Add From Recommended Materials List";
    static constexpr const char* kHeading = "Item        Old Qty    New Qty      Description";
    static constexpr const char* kQuantityLabel = "&New quantity: ";
    static constexpr int32_t kMaxQuantity = 99999;
    static constexpr int kHelpTopic = 26;
    static constexpr int kQuantityHelpTopic = 27;
    static constexpr const char* kNoOrderMessage =
        "You do not have an open order to which the items can be added";

    struct Row {
        itemdb::ItemIndex item = 0;
        int32_t oldQuantity = 0;
        int32_t newQuantity = 0;
        bool selected = true;
    };
    // The texts a row is drawn with (the glyphs follow `selected`).
    struct RowText {
        std::string itemNumber;
        std::string oldQuantity;
        std::string newQuantity; // "no chg" for a row that is not selected
        std::string description;
    };
    // What a click at x in a row does.
    enum class Click { Nothing, ToggleSelection, EditQuantity };

    // The order must outlive the dialog.
    RecommendedMaterialsDialog(Order& order, const itemdb::RecommendedMaterials& materials);

    const char* explanation() const;
    size_t rowCount() const { return m_rows.size(); }
    const Row& row(size_t index) const { return m_rows[index]; }
    RowText rowText(size_t index) const;

    // Toggles the selection at x up to 21; EditQuantity tells the view to
    // open the quantity dialog (x 160 to 200 on a selected row).
    Click click(size_t index, int x);
    void selectAll();
    void deselectAll();
    // The quantity dialog's OK: an integer from the row's old quantity to
    // 99999 (standard range message otherwise; false keeps it open).
    bool setNewQuantity(size_t index, std::string_view field);

    // "&Add To/Update Order"; the dialog closes afterwards, also after a
    // message stopped the walk through the rows.
    void addToOrder();

private:
    Order& m_order;
    bool m_consumable;
    bool m_generic;
    std::vector<Row> m_rows;
};

// Opens the dialog on `order` (the current order) through `run`, which shows
// the model and returns when it is closed; without an order it says so.
void addFromRml(Order* order, const itemdb::RecommendedMaterials& materials,
                const std::function<void(RecommendedMaterialsDialog&)>& run);

} // namespace kv::orders
