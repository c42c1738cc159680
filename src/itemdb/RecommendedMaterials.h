#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <vector>

namespace kv::itemdb {

// What the catalog hands over when the user orders a recommended-materials
// group: its orderable items in group order, each with the quantity a class
// needs in ordering units (packages for packaged items), and the group's
// wording flags.
struct RecommendedItem {
    ItemIndex item = 0;
    int32_t quantity = 0;
};

struct RecommendedMaterials {
    std::vector<RecommendedItem> items;
    // Needed again for every class: the quantity adds to what is on order.
    bool consumable = false;
    // The explanation speaks of "items" rather than "consumable" ones.
    bool genericWording = false;
};

} // namespace kv::itemdb
