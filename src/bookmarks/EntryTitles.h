#pragma once

#include <cstdint>
#include <string>

namespace kv::bookmarks {

// What bookmarks need of the catalog text database: the title stored with an
// entry. The catalog module implements it; tests use a table.
class EntryTitles {
public:
    virtual ~EntryTitles() = default;
    // The title of the entry at `entry` (an entry position); an empty text
    // when the position names no entry or the catalog is not available.
    virtual std::string titleAt(int32_t entry) = 0;
};

} // namespace kv::bookmarks
