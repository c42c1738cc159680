#pragma once

#include "itemdb/CatalogTables.h"
#include "itemdb/TableIds.h"

#include <cstdint>
#include <string_view>

namespace kv::search {

// The three word-bank tables (1001 offsets, 1002 lengths, 1003 pooled text)
// held for the life of the object, with each word's text read in place.
// An index past the tables, or a word whose bytes would pass the pool, reads
// as an empty text.
class WordBankView {
public:
    WordBankView()
        : m_offsets(itemdb::table::WordOffsets), m_lengths(itemdb::table::WordLengths),
          m_text(itemdb::table::WordText) {}

    std::string_view word(uint32_t index) const {
        if (2 * size_t(index) + 2 > m_offsets.size() || index >= m_lengths.size())
            return {};
        const uint8_t* o = m_offsets.data() + 2 * size_t(index);
        const uint32_t offset = uint32_t(o[0]) << 8 | o[1];
        const uint32_t length = m_lengths.data()[index];
        if (size_t(offset) + length > m_text.size())
            return {};
        return {reinterpret_cast<const char*>(m_text.data()) + offset, length};
    }

private:
    itemdb::TableHold m_offsets;
    itemdb::TableHold m_lengths;
    itemdb::TableHold m_text;
};

} // namespace kv::search
