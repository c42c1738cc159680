#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kv::itemdb {

// Where the embedded tables come from: the tables linked into the program,
// or tables a test builds in memory. The bytes must stay valid and unchanged
// for as long as the source is installed.
class TableSource {
public:
    virtual ~TableSource() = default;
    // The table's bytes, or nothing when the source has no such table.
    virtual std::optional<std::span<const uint8_t>> find(int id) const = 0;
    // The keyword search's kept work for these tables, made by the catalog
    // compiler beside them (outside the numbered tables, whose formats it
    // leaves alone); empty when the source has none and the search builds it.
    virtual std::span<const uint8_t> keptSearchWork() const { return {}; }
};

} // namespace kv::itemdb
