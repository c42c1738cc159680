/*
 * Looks up a help text by number: the kind picks a count and a pair of tables, the offset table
 * gives the start, and parseHelpRecord cuts the record into views. Each string must find its zero
 * byte inside the table, so a damaged record gives nothing instead of text from beyond the end.
 */
#include "itemdb/HelpTables.h"

#include "common/ByteReader.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"

#include <cstring>

namespace kv::itemdb {

namespace {

// The text from `at` up to the next 0 byte, or nothing when there is none.
std::optional<std::string_view> zeroEnded(std::span<const uint8_t> bytes, size_t at) {
    if (at >= bytes.size())
        return std::nullopt;
    const auto* start = reinterpret_cast<const char*>(bytes.data()) + at;
    const size_t room = bytes.size() - at;
    const size_t length = ::strnlen(start, room);
    // strnlen returns the full room when it meets no zero byte, so this is the unended case.
    if (length == room)
        return std::nullopt;
    return std::string_view(start, length);
}

} // namespace

std::optional<HelpRecordView> parseHelpRecord(std::span<const uint8_t> texts, uint32_t offset) {
    if (offset >= texts.size())
        return std::nullopt;
    HelpRecordView view;
    // Tested before the title is read, because a placeholder holds a single string and looking for
    // a second one would run into the next record.
    if (texts[offset] == helptable::PlaceholderMark) {
        auto text = zeroEnded(texts, offset);
        if (!text)
            return std::nullopt;
        view.placeholder = true;
        view.text = *text;
        return view;
    }
    auto title = zeroEnded(texts, offset);
    if (!title)
        return std::nullopt;
    // Skips the title's zero byte: a title of 4 bytes at 10 puts the text at 15. If that zero was
    // the table's last byte, the start equals the size and zeroEnded gives nothing.
    auto text = zeroEnded(texts, offset + title->size() + 1);
    if (!text)
        return std::nullopt;
    view.title = *title;
    view.text = *text;
    return view;
}

uint32_t helpRecordCount(HelpKind kind) {
    return kind == HelpKind::Topics ? tableHeader().helpTopicCount : tableHeader().noteCount;
}

std::optional<HelpRecordView> helpRecordAt(HelpKind kind, uint32_t i) {
    if (i >= helpRecordCount(kind))
        return std::nullopt;
    const bool topics = kind == HelpKind::Topics;
    TableHold offsets(topics ? helptable::TopicOffsets : helptable::NoteOffsets);
    TableHold texts(topics ? helptable::TopicText : helptable::NoteText);
    // The count comes from the header, so the offset table's own length is checked as well: record
    // 3 needs at least 8 bytes.
    if (size_t(i) * 2 + 2 > offsets.size())
        return std::nullopt;
    return parseHelpRecord(texts.bytes(), common::loadU16(offsets.data() + 2 * i));
}

} // namespace kv::itemdb
