/*
 * Steps through the similar-words table one variable-length record at a time, handing out views
 * into its bytes.
 */
#include "itemdb/SimilarWords.h"

#include "itemdb/CatalogTables.h"

#include <cstring>

namespace kv::itemdb {

SimilarWordsReader::SimilarWordsReader() {
    TableHold table(similartable::Table);
    m_bytes = table.bytes();
}

std::optional<SimilarWordRecord> SimilarWordsReader::next() {
    if (m_done)
        return std::nullopt;
    // Set early so that each exit below ends the walk for good; only a complete record clears it.
    m_done = true; // until the record proves whole
    if (m_pos >= m_bytes.size()) {
        m_failed = true;
        return std::nullopt;
    }
    const auto* key = reinterpret_cast<const char*>(m_bytes.data()) + m_pos;
    const size_t room = m_bytes.size() - m_pos;
    const size_t length = ::strnlen(key, room);
    // No zero byte was found in the rest of the table, so the key is cut off.
    if (length == room) {
        m_failed = true;
        return std::nullopt;
    }
    if (length == 0)
        return std::nullopt; // the empty key ends the table
    SimilarWordRecord record;
    record.key = std::string_view(key, length);
    const size_t wordsAt = m_pos + length + 1;
    size_t at = wordsAt;
    // Steps by whole indexes, so a low byte of 0xFF, as in index 0x01FF, is not taken for the end
    // mark.
    while (at < m_bytes.size() && m_bytes[at] != similartable::EndOfWords)
        at += 2;
    if (at >= m_bytes.size()) {
        m_failed = true;
        return std::nullopt;
    }
    record.words = m_bytes.subspan(wordsAt, at - wordsAt);
    m_pos = at + 1;
    m_done = false;
    return record;
}

} // namespace kv::itemdb
