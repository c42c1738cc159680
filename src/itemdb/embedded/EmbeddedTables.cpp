/*
 * Serves the tables linked into the program through the TableSource interface. One list of ids is
 * expanded twice, to declare the symbols and to build the lookup array, so the two stay in step.
 * The spans handed out point straight at the linked bytes.
 */
#include "itemdb/embedded/EmbeddedTables.h"

#include <array>
#include <cstdint>

// Symbols of the generated assembler file (cmake/EmbedTables.cmake): the
// first byte of each table and the byte after its last.
#define KV_TABLE_SYMBOLS(id)                                                                       \
    extern const uint8_t kv_table_##id##_begin[];                                                  \
    extern const uint8_t kv_table_##id##_end[];
// The id must be a plain number, since it is pasted into the symbol names; the trailing comma
// separates array elements.
#define KV_TABLE_ENTRY(id) Entry{id, kv_table_##id##_begin, kv_table_##id##_end},

// clang-format off
#define KV_ALL_TABLES(X)                                                                           \
    X(1000) X(1001) X(1002) X(1003) X(1004) X(1005) X(1006) X(1007) X(1008) X(1009) X(1010)        \
    X(1011) X(1012) X(1013) X(1014) X(1015) X(1016) X(1017) X(1018) X(1019) X(1020) X(1021)        \
    X(1022) X(1023) X(1100) X(1101) X(1102) X(1103) X(1104) X(1105) X(1106) X(1107) X(1108)        \
    X(1109) X(1110) X(1111) X(1112) X(1113) X(1114) X(1115)
// clang-format on

extern "C" {
// C linkage keeps these names unmangled, so they match the assembler's symbols.
KV_ALL_TABLES(KV_TABLE_SYMBOLS)
extern const uint8_t kv_search_work_begin[];
extern const uint8_t kv_search_work_end[];
}

namespace kv::itemdb {

namespace {

struct Entry {
    int id;
    const uint8_t* begin;
    const uint8_t* end;
};

class LinkedTables : public TableSource {
public:
    std::optional<std::span<const uint8_t>> find(int id) const override {
        // An empty table still yields a span, of length 0; only an unlisted id yields nothing.
        for (const Entry& e : kEntries)
            if (e.id == id)
                return std::span<const uint8_t>(e.begin, static_cast<size_t>(e.end - e.begin));
        return std::nullopt;
    }
    std::span<const uint8_t> keptSearchWork() const override {
        // Equal symbols give an empty span, which callers take as no kept work.
        return {kv_search_work_begin, static_cast<size_t>(kv_search_work_end - kv_search_work_begin)};
    }

private:
    static constexpr std::array kEntries = {KV_ALL_TABLES(KV_TABLE_ENTRY)};
};

} // namespace

const TableSource& embeddedTables() {
    static LinkedTables tables;
    return tables;
}

} // namespace kv::itemdb
