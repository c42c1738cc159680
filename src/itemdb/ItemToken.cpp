/*
 * Turns the start of a catalog item line into a status: it cuts off the token, sorts out the two
 * keywords, then parses the number, looks it up and prices it. Each step that fails returns early
 * with a negative code in the price field, so itemIndex is other than -1 only when all steps
 * succeeded.
 */
#include "itemdb/ItemToken.h"

#include "common/AsciiCase.h"
#include "itemdb/ItemNumbers.h"
#include "itemdb/Pricing.h"

namespace kv::itemdb {

ItemTokenStatus describeItemToken(std::string_view lineText, std::optional<int32_t> requiredUnits) {
    size_t length = 0;
    while (length < lineText.size()) {
        // Unsigned, so that 0x80 can match and bytes above it stay in the token; as a negative
        // char they would pass the <= 32 test.
        const auto c = static_cast<unsigned char>(lineText[length]);
        if (c <= 32 || c == 0x80)
            break;
        ++length;
    }
    const std::string_view token = lineText.substr(0, length);

    ItemTokenStatus status;
    if (common::equalNoCase(token, "local")) {
        status.price = ItemTokenStatus::LocalItem;
        return status;
    }
    if (common::equalNoCase(token, "note")) {
        status.price = ItemTokenStatus::Note;
        return status;
    }
    std::optional<ItemNumber> number;
    // A longer token leaves number empty and so ends as BadForm, as an empty token does.
    if (length <= size_t(kMaxItemTokenLength))
        number = parseItemNumber(token);
    if (!number) {
        status.price = ItemTokenStatus::BadForm;
        status.message = "Sorry, this item number is not in the correct form for the internal "
                         "database. Please contact customer service to order it.";
        return status;
    }
    std::optional<ItemIndex> index = findItem(*number);
    if (!index) {
        status.price = ItemTokenStatus::NotInDatabase;
        status.message = "Sorry, this item is not in the internal database. Please contact "
                         "customer service to order it.";
        return status;
    }
    const ItemPricing pricing = priceItem(*index);
    const PackageText text = packageText(pricing, requiredUnits);
    status.itemIndex = *index;
    status.price = pricing.orderPrice;
    status.packageText = text.text;
    status.recommendedQuantity = text.recommendedQuantity;
    return status;
}

} // namespace kv::itemdb
