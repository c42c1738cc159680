#pragma once

// A three-item catalog for the order-file fuzzers, so that loading, merging
// and re-pricing find and price items as they do in the program.
#include "formats/ItemTableWriter.h"
#include "formats/TableSet.h"
#include "formats/WordBankWriter.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

namespace kv::fuzzing {

inline void installOrderCatalog() {
    static build::TableSet tables = [] {
        build::TableSet set;
        build::writeWordBank({"Beaker"}, set);
        std::vector<build::ItemSpec> items(3);
        items[0].number = 1000100;
        items[0].price = 450;
        items[0].discountPrice = 400;
        items[0].discountQuantity = 10;
        items[1].number = 1000200;
        items[1].price = 1200;
        items[1].liveMaterial = true;
        items[2].number = 1000300;
        items[2].price = 100;
        items[2].packageSize = 12;
        build::writeItemTables(items, set);
        build::writeShortDescriptions({{900000, "Retired balance"}}, set);
        itemdb::TableHeader header;
        header.itemCount = 3;
        header.wordGroup1 = 1;
        header.wordTextLength = 6;
        header.itemTableCount = 16;
        header.shortDescriptionCount = 1;
        build::writeTableHeader(header, set);
        return set;
    }();
    itemdb::CatalogTables::global().setSource(&tables);
}

} // namespace kv::fuzzing
