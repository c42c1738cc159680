#pragma once

#include "itemdb/TableSource.h"

#include <array>
#include <cstdint>
#include <span>

namespace kv::itemdb {

// The process-wide store of embedded tables, one slot per table id (1000 to
// 1023 and 1100 to 1119). A table is looked up in the installed source on its
// first acquire and stays loaded from then on; a reference count per slot
// pairs each acquire with its release.
//
// A table the source does not have is an installation fault: the first
// acquire of it shows the fatal message through the Host and ends the
// program with exit code 4. An id outside the two ranges is a programming
// error and is treated the same way.
class CatalogTables {
public:
    static CatalogTables& global();

    // Installs the source and forgets every loaded table (tests swap sources).
    void setSource(const TableSource* source);
    const TableSource* source() const { return m_source; }
    // Counts the sources installed so far, so that work derived from the
    // tables can tell that it belongs to an earlier set.
    uint32_t generation() const { return m_generation; }

    const uint8_t* acquire(int id);
    void release(int id);
    // The big-endian 16-bit value at byte 2 * (index mod 65536) of the table,
    // or 0 past its end. Leaves the table's count as it was.
    uint16_t readU16(int id, uint32_t index);
    // Size in bytes; valid once the table has been acquired.
    uint32_t sizeOf(int id) const;

    int32_t referenceCount(int id) const;
    // How many times the source was asked for a table (loads, not acquires).
    int loadCount() const { return m_loads; }

private:
    struct Slot {
        bool loaded = false;
        const uint8_t* data = nullptr;
        int32_t count = 0;
        uint32_t size = 0;
    };

    Slot& slot(int id);
    const Slot* findSlot(int id) const;

    const TableSource* m_source = nullptr;
    std::array<Slot, 24> m_low{};
    std::array<Slot, 20> m_high{};
    int m_loads = 0;
    uint32_t m_generation = 0;
};

// Holds one table for a scope.
class TableHold {
public:
    explicit TableHold(int id)
        : m_id(id), m_data(CatalogTables::global().acquire(id)),
          m_size(CatalogTables::global().sizeOf(id)) {}
    ~TableHold() { CatalogTables::global().release(m_id); }
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;

    const uint8_t* data() const { return m_data; }
    uint32_t size() const { return m_size; }
    std::span<const uint8_t> bytes() const { return {m_data, m_size}; }

private:
    int m_id;
    const uint8_t* m_data;
    uint32_t m_size;
};

} // namespace kv::itemdb
