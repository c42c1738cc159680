#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::build {

// One catalog item as the item generator produces it from the product
// families, before it is encoded into the tables. The catalog tree compiler
// uses the list to place item lines in entries.
struct GeneratedItem {
    itemdb::ItemNumber number = 0;
    std::string family;              // id of the product family it came from
    std::vector<std::string> path;   // where the family sits in the catalog, top section first
    std::string description;         // up to three lines of 34 characters, '\n' between them
    std::string familyText;          // the family's own paragraph for its entry ("" none)
    std::string familyTitle;         // its entry's title where families share a path ("" from the lines)
    uint16_t catalogPage = 0;        // 0 none
    int16_t packageSize = 0;
    bool liveMaterial = false;
    bool discontinued = false;
    bool inCatalogTree = true;       // false: an item that no catalog entry shows
    // From the product (a chemical): the icons and the sentence its entry
    // shows, and its hazard classes (ChemicalTable.h; 0 for no chemical).
    std::vector<int16_t> entryIcons;
    std::string entryNote;
    uint8_t hazards = 0;
};

} // namespace kv::build
