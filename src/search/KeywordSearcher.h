#pragma once

#include "common/ItemSet.h"
#include "search/KeywordIndex.h"
#include "search/QueryParser.h"
#include "search/WordFinder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::search {

// A whole keyword search, parse and scan, with the work that does not
// change between searches kept: the sorted word list for the lookup and,
// per mode, the items' search texts with their per-word item sets, taken
// from the kept work of the catalog (keptSearchData()) on first use.
class KeywordSearcher {
public:
    struct Outcome {
        std::optional<QueryError> error;
        std::string description; // "( query )"
        common::ItemSet items;
        uint32_t count = 0;
    };

    Outcome search(std::string_view query, SearchMode mode, bool similarWords);

    const WordFinder& finder();
    const KeywordIndex& index(SearchMode mode);

private:
    const std::shared_ptr<const KeptSearchData>& data();

    std::shared_ptr<const KeptSearchData> m_data;
    std::unique_ptr<WordFinder> m_finder;
    std::unique_ptr<KeywordIndex> m_index[2];
};

} // namespace kv::search
