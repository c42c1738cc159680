/*
 * Classifies the first token of an item line and, for a known item, gathers its price and package
 * text. The checks run from cheap to costly: the two reserved words, the number's form, the
 * lookup, then pricing. Each early return puts a negative code in the price field and leaves
 * itemIndex at -1, so callers must look at these before treating price as money.
 */
#include "itemdb/ItemToken.h"

#include "itemdb/ItemNumbers.h"
#include "itemdb/Pricing.h"

#include <cctype>

namespace kv::itemdb {

namespace {

// Only the first argument is lowered, so the second must already be in lower case.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

} // namespace

ItemTokenStatus describeItemToken(std::string_view lineText, std::optional<int32_t> requiredUnits) {
    size_t length = 0;
    while (length < lineText.size()) {
        const auto c = static_cast<unsigned char>(lineText[length]);
        if (c <= 32 || c == 0x80)
            break;
        ++length;
    }
    const std::string_view token = lineText.substr(0, length);

    ItemTokenStatus status;
    // The reserved words must be tested before parsing, which would report them as BadForm.
    if (equalsNoCase(token, "local")) {
        status.price = ItemTokenStatus::LocalItem;
        return status;
    }
    if (equalsNoCase(token, "note")) {
        status.price = ItemTokenStatus::Note;
        return status;
    }
    std::optional<ItemNumber> number;
    // A longer token is never parsed; number stays empty and the token ends as BadForm.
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
