#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::orders {

class ItemDialogHost;
class Order;

// The model of the quick add on the Items on Order page: an item number and
// a quantity added in one step with the Add button. Messages and questions
// go through platform::ui(); after every refusal the focus goes back to the
// item number field (or stays in the quantity field when that was refused).
class QuickAdd {
public:
    static constexpr size_t kItemNumberChars = 10;
    static constexpr int32_t kMaxQuantity = 9999;

    enum class Field { ItemNumber, Quantity };

    const std::string& itemNumber() const { return m_itemNumber; }
    void setItemNumber(std::string text) { m_itemNumber = std::move(text); }
    const std::string& quantity() const { return m_quantity; }
    void setQuantity(std::string text) { m_quantity = std::move(text); }
    Field focus() const { return m_focus; }

    // The Add button. True when the order changed: a line was added, or an
    // existing line took the extra quantity. On success the item number
    // field is emptied and, for a new line, the quantity field reads "1".
    bool add(Order& order, ItemDialogHost& host);

private:
    bool refuse(const char* text);

    std::string m_itemNumber;
    std::string m_quantity = "1";
    Field m_focus = Field::ItemNumber;
};

} // namespace kv::orders
