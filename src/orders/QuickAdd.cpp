/*
 * Turns a typed item number and quantity into one change to the order. The text fields are checked
 * first, then the number is looked up, and only then is the order consulted. An item with a
 * quantity on order takes a short path that asks and sets the sum; any other goes through the
 * discontinued check, delivery choice, discount offer and pricing. The order is not changed until
 * those questions are answered, so backing out of one leaves it as it was.
 */
#include "orders/QuickAdd.h"

#include "itemdb/ItemRecord.h"
#include "itemdb/Pricing.h"
#include "orders/ItemDialogFields.h"
#include "orders/ItemDialogHost.h"
#include "orders/Order.h"
#include "platform/Ui.h"
#include "usage/UsageCounters.h"

#include <cstdio>

namespace kv::orders {

// Returns false so that add can show the text, set the focus and leave in one statement.
bool QuickAdd::refuse(const char* text) {
    platform::ui().message(text);
    m_focus = Field::ItemNumber;
    return false;
}

bool QuickAdd::add(Order& order, ItemDialogHost& host) {
    usage::countUse(usage::word::QuickAdd);
    if (!takeTextField(m_itemNumber, kItemNumberChars)) {
        m_focus = Field::ItemNumber;
        return false;
    }
    auto quantity = takeIntegerField(m_quantity, 1, kMaxQuantity);
    if (!quantity) {
        m_focus = Field::Quantity;
        return false;
    }
    // Both fields have been read, so every later way out leaves the focus on the item number.
    m_focus = Field::ItemNumber;
    if (m_itemNumber.empty())
        return refuse("You must enter a item number to add.");
    auto number = itemdb::parseItemNumber(m_itemNumber);
    if (!number)
        return refuse("Invalid item number format. You must enter an item number (in the format "
                      "\"99999\", \"9999999\" or \"99999-99\") before you can add it to your "
                      "order.\n\nAlso, do not include alphabetic characters at the end of your "
                      "entry. Kestrava will perform all package size calculations for you.");
    auto item = itemdb::findItem(*number);
    if (!item)
        return refuse("Sorry, that item number does not exist in the database.");

    auto line = order.findLineOfItem(*item);
    if (line && order.line(*line).quantity > 0) {
        int32_t had = order.line(*line).quantity;
        // Summed in 64 bits: a line near INT32_MAX plus up to 9999 would overflow 32.
        int64_t total = int64_t(had) + *quantity;
        char text[200];
        std::snprintf(text, sizeof text,
                      "You already have %d of this item on your order.\nDo you want to add %d more "
                      "to your order for a total of %lld?",
                      had, *quantity, static_cast<long long>(total));
        if (!platform::ui().ask(text))
            return false;
        // A total that does not fit 32 bits is never cast; a TooLarge result is made instead, and
        // its message is shown like one from the order.
        LineResult changed = total <= INT32_MAX
                                 ? order.setQuantity(*line, static_cast<int32_t>(total))
                                 : LineResult{LineResult::Status::TooLarge};
        if (!changed) {
            platform::ui().message(changed.message());
            return false;
        }
        order.setCurrentLine(*line);
        m_itemNumber.clear();
        return true;
    }

    itemdb::ItemPricing pricing = itemdb::priceItem(*item);
    itemdb::ItemRecord record = itemdb::readItemRecord(*item);
    if (record.discontinued())
        return refuse("Sorry, this item was discontinued after the catalog went to press. You "
                      "cannot add it to your order.");

    int32_t choice = delivery::None;
    if (record.liveMaterial) {
        auto chosen = liveDeliveryChoice(order, host);
        if (!chosen)
            return false;
        choice = *chosen;
    }

    int32_t count = *quantity;
    // A yes replaces the typed quantity: if 10 brings an offer and discountFrom is 12, then 12 are
    // ordered. This must come before linePrice, which prices the final count.
    if (auto offer = itemdb::discountOffer(pricing, count); offer && platform::ui().ask(*offer))
        count = pricing.discountFrom;

    int32_t price = itemdb::linePrice(pricing, count);
    LineResult added;
    if (line) {
        // A line kept at quantity 0 takes the new quantity rather than a
        // second line for the same item.
        added = order.setQuantityAndPrice(*line, count, price);
        // Delivery and current line change only once the quantity was accepted, so a refused
        // change does not leave a line with a new delivery.
        if (added) {
            order.setDelivery(*line, choice);
            order.setCurrentLine(*line);
        }
    } else {
        added = order.addLine(*number, count, price, choice, {}, 0);
    }
    // Both fields keep their text on failure, so the user can correct the entry and try again.
    if (!added) {
        platform::ui().message(added.message());
        return false;
    }
    m_itemNumber.clear();
    m_quantity = "1";
    return true;
}

} // namespace kv::orders
