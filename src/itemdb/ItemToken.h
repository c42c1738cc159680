#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::itemdb {

// What the token at the start of a catalog item line stands for.
struct ItemTokenStatus {
    // Price field values other than a price.
    static constexpr int32_t LocalItem = -1;
    static constexpr int32_t BadForm = -2;
    static constexpr int32_t NotInDatabase = -3;
    static constexpr int32_t Note = -4;

    int32_t itemIndex = -1;  // -1: not an orderable catalog item
    int32_t price = 0;       // orderPrice of the item, or one of the values above
    std::string message;     // shown when the line is clicked, for BadForm and NotInDatabase
    std::string packageText;
    int32_t recommendedQuantity = 0;
};

inline constexpr int kMaxItemTokenLength = 19;

// The token ends at the first byte <= 32 or 0x80. requiredUnits: the
// quantity of the line's recommended-materials group, if it has one.
ItemTokenStatus describeItemToken(std::string_view lineText, std::optional<int32_t> requiredUnits);

} // namespace kv::itemdb
