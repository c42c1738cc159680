#pragma once

#include "itemdb/ItemNumbers.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/PageSource.h"
#include "itemdb/Pricing.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::orders {

class ItemDialogHost;
class Order;

// The model of the item dialog for one item: adds it to the order or edits
// its line (quantity, note, delivery date), deletes it, or leads to another
// part of the program. The order changes only through ok() and
// deleteFromOrder(); the note and date buttons change the dialog's copy.
// Messages go through platform::ui().
class ItemDialog {
public:
    static constexpr int32_t kMaxQuantity = 99999;
    static constexpr int kHelpTopic = 18;
    static constexpr const char* kLeavingNote =
        "Note: clicking these buttons will take you to other parts of the program without saving "
        "any changes made here.";

    // How the dialog ended; the caller acts on the last three.
    enum class Outcome { Open, Closed, RelatedSearch, PageSearch, Browsed };
    enum class Field { Quantity, Other };

    // The order and the host must outlive the dialog.
    ItemDialog(Order& order, itemdb::ItemIndex item, itemdb::PageSource& pages,
               ItemDialogHost& host);

    bool editing() const { return m_line.has_value(); }
    // "Add Item Number 12345-00" or "Edit Item Number 12345-00".
    std::string windowTitle() const;
    const std::array<std::string, 4>& description() const { return m_description; }
    const char* priceLabel() const;
    std::string priceText() const;
    // Both empty without a discount.
    std::string discountLabel() const;
    std::string discountText() const;

    // The page list, "%u" each; the selection is -1 when there is no page.
    std::vector<std::string> pageTexts() const;
    int selectedPage() const { return m_selectedPage; }
    void selectPage(int index);
    bool pagesEnabled() const { return !m_pages.empty(); }

    const char* okText() const { return editing() ? "Update &Order" : "Add to &Order"; }
    bool deleteEnabled() const { return editing(); }
    const char* noteButtonText() const { return m_note.empty() ? "Add &Note" : "Edit &Note"; }
    const char* dateButtonText() const;
    bool dateEnabled() const { return m_record.liveMaterial; }
    bool browseEnabled() const { return m_hasEntry; }

    // What the user changed here: the quantity as typed, the note and the
    // delivery choice. A dialog that led elsewhere hands them to the next
    // dialog for the item, which starts from them.
    struct Edits {
        std::string quantity;
        std::string note;
        int32_t delivery = 0;
        bool operator==(const Edits&) const = default;
    };
    Edits edits() const { return {m_quantityField, m_note, m_delivery}; }
    void restoreEdits(const Edits& edits);

    const std::string& quantityField() const { return m_quantityField; }
    void setQuantityField(std::string text) { m_quantityField = std::move(text); }
    const std::string& note() const { return m_note; }
    int32_t deliveryChoice() const { return m_delivery; }
    Field focus() const { return m_focus; }
    Outcome outcome() const { return m_outcome; }
    // The page a page search should look for, after Outcome::PageSearch.
    uint32_t searchPage() const;

    // The buttons. Each returns true when the dialog closes.
    bool ok();
    bool deleteFromOrder();
    void editNote();
    void editDate();
    bool relatedSearch();
    bool pageSearch();
    bool browse();

private:
    bool stay(Field focus);
    bool close(Outcome outcome);

    Order& m_order;
    ItemDialogHost& m_host;
    itemdb::ItemIndex m_item;
    itemdb::ItemNumber m_number;
    itemdb::ItemRecord m_record;
    itemdb::ItemPricing m_pricing;
    std::optional<uint16_t> m_line;
    std::array<std::string, 4> m_description;
    std::vector<uint32_t> m_pages;
    int m_selectedPage = -1;
    bool m_hasEntry = false;
    std::string m_quantityField;
    std::string m_note;
    int32_t m_delivery = 0;
    Field m_focus = Field::Quantity;
    Outcome m_outcome = Outcome::Open;
};

} // namespace kv::orders
