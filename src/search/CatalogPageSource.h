#pragma once

#include "itemdb/PageSource.h"

namespace kv::search {

// The item dialog's page list, read from the page tables (PagesOfItem).
class CatalogPageSource : public itemdb::PageSource {
public:
    std::vector<uint32_t> pagesOfItem(itemdb::ItemIndex item) override;
};

} // namespace kv::search
