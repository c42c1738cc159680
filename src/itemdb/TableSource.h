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
};

} // namespace kv::itemdb
