#pragma once

#include "common/ItemSet.h"
#include "itemdb/ItemNumbers.h"

#include <string>
#include <string_view>

namespace kv::search {

class CSearchResult;

// What makes an item related to another.
enum class RelatedKind : int { SameIndexCategories = 0, OrderedTogether = 1, Either = 2 };

// A prior search of more than this many items cannot be searched for items
// ordered together (kinds 1 and 2).
inline constexpr uint32_t kMaxOrderedWithSource = 500;

struct SearchOutcome {
    bool ok = false;
    std::string text; // the result's description, or the message to show
};

// Items related to a typed item (`prior` null) or to any item of a prior
// result: those of every index entry whose run list holds the item (or any
// prior item), and/or the items listed as often ordered with it. Adds them
// to `result`.
SearchOutcome relatedSearch(common::ItemSet& result, std::string_view itemText,
                            const CSearchResult* prior, RelatedKind kind);

} // namespace kv::search
