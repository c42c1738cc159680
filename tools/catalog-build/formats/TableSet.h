#pragma once

#include "itemdb/TableSource.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kv::build {

// A set of tables in memory: what the catalog compiler produces, and what
// tests install as the table source.
class TableSet : public itemdb::TableSource {
public:
    std::optional<std::span<const uint8_t>> find(int id) const override {
        auto it = tables.find(id);
        if (it == tables.end())
            return std::nullopt;
        return std::span<const uint8_t>(it->second);
    }

    std::vector<uint8_t>& operator[](int id) { return tables[id]; }

    std::map<int, std::vector<uint8_t>> tables;
};

} // namespace kv::build
