#include "itemdb/embedded/EmbeddedTables.h"

namespace kv::itemdb {

namespace {

// Until the catalog compiler is part of the build there are no tables; every
// acquire then ends in the installation fault.
class NoTables : public TableSource {
public:
    std::optional<std::span<const uint8_t>> find(int) const override { return std::nullopt; }
};

} // namespace

const TableSource& embeddedTables() {
    static NoTables tables;
    return tables;
}

} // namespace kv::itemdb
