/*
 * Hands out pointers to numbered tables, asking the installed source on the first acquire and
 * keeping the answer in a slot. acquire raises the slot's count and release lowers it, but a count
 * of 0 unloads nothing; only setSource empties the slots. The table bytes are not copied, so the
 * source must keep them in place.
 */
#include "itemdb/CatalogTables.h"

#include "itemdb/TableIds.h"
#include "itemdb/TableHeader.h"
#include "platform/Host.h"

namespace kv::itemdb {

namespace {
constexpr const char* kFatalMessage = "Fatal Error:\nError accessing database in exe file.\n"
                                      "Application may have been incorrectly installed.";
} // namespace

CatalogTables& CatalogTables::global() {
    static CatalogTables tables;
    return tables;
}

// Call this while no table is held: the counts go back to 0, so a release still to come would take
// one below it.
void CatalogTables::setSource(const TableSource* source) {
    m_source = source;
    m_low = {};
    m_high = {};
    m_loads = 0;
    ++m_generation;
    resetTableHeader();
}

CatalogTables::Slot& CatalogTables::slot(int id) {
    if (!table::isValidId(id))
        platform::host().fatalExit(kFatalMessage);
    if (id < table::FirstHighId)
        return m_low[static_cast<size_t>(id - table::FirstLowId)];
    return m_high[static_cast<size_t>(id - table::FirstHighId)];
}

// Gives null for an invalid id where slot ends the program, so sizeOf and referenceCount can
// answer 0.
const CatalogTables::Slot* CatalogTables::findSlot(int id) const {
    if (!table::isValidId(id))
        return nullptr;
    if (id < table::FirstHighId)
        return &m_low[static_cast<size_t>(id - table::FirstLowId)];
    return &m_high[static_cast<size_t>(id - table::FirstHighId)];
}

const uint8_t* CatalogTables::acquire(int id) {
    Slot& s = slot(id);
    // The count goes up on both paths. The loaded flag is tested too, because a loaded table may
    // well have a count of 0 between uses.
    if (s.count++ != 0 || s.loaded)
        return s.data;
    std::optional<std::span<const uint8_t>> bytes;
    if (m_source != nullptr)
        bytes = m_source->find(id);
    ++m_loads;
    if (!bytes) {
        // A count left above 0 would make a later acquire return the null data without asking the
        // source.
        s.count = 0;
        platform::host().fatalExit(kFatalMessage);
    }
    s.loaded = true;
    s.data = bytes->data();
    s.size = static_cast<uint32_t>(bytes->size());
    return s.data;
}

void CatalogTables::release(int id) { --slot(id).count; }

uint16_t CatalogTables::readU16(int id, uint32_t index) {
    const uint8_t* p = acquire(id);
    // The index wraps, so 65537 reads offset 2 and the largest offset is 131070. A value with only
    // its first byte inside the table reads as 0.
    uint32_t offset = 2 * (index & 0xFFFFu);
    uint32_t size = slot(id).size;
    uint16_t value = offset + 2 <= size ? static_cast<uint16_t>(p[offset] << 8 | p[offset + 1]) : 0;
    release(id);
    return value;
}

uint32_t CatalogTables::sizeOf(int id) const {
    const Slot* s = findSlot(id);
    return s ? s->size : 0;
}

int32_t CatalogTables::referenceCount(int id) const {
    const Slot* s = findSlot(id);
    return s ? s->count : 0;
}

} // namespace kv::itemdb
