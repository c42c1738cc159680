#pragma once

#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kv::printing {

// The catalog page to print for an item, 0 for none. A printout given none
// uses CatalogPages.
using PageFinder = std::function<uint16_t(itemdb::ItemIndex)>;

// The page number the printouts show for an item: the page its record
// names, else the first catalog page whose item runs contain it, else 0.
// The reverse map is built once, on first use, in one pass over the pages.
class CatalogPages {
public:
    uint16_t pageOf(itemdb::ItemIndex item);

private:
    bool m_built = false;
    std::vector<uint16_t> m_firstPage;
};

} // namespace kv::printing
