#pragma once

#include "itemdb/TableHeader.h"

#include <cstdint>

namespace kv::search {

// What the keyword search reads: descriptions only (0), or descriptions and
// the index entries that list the item (2).
enum class SearchMode : int { DescriptionsOnly = 0, WithIndexEntries = 2 };

// The searchable word count N of a mode: group 1, plus group 2 when index
// entries are searched. Group 3 is never searched.
inline uint32_t searchableWordCount(SearchMode mode) {
    const auto& h = itemdb::tableHeader();
    return mode == SearchMode::DescriptionsOnly ? h.wordGroup1
                                                : uint32_t(h.wordGroup1) + h.wordGroup2;
}

} // namespace kv::search
