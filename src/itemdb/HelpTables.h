#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kv::itemdb {

// The two collections of help texts: the help topics (numbered from 0, count
// TableHeader::helpTopicCount) and the catalog notes (numbered from 1, count
// TableHeader::noteCount; note n is record n - 1). Both have the same form:
//
//   index table  one big-endian uint16 offset into the text table per record,
//                in record order (1011 for topics, 1020 for notes)
//   text table   at each offset: the title, a 0 byte, the text, a 0 byte
//                (1012 for topics, 1021 for notes). Line breaks in the text
//                are CR LF pairs. A record whose first byte is 255 is a
//                placeholder for a missing record.
namespace helptable {
inline constexpr int TopicOffsets = 1011;
inline constexpr int TopicText = 1012;
inline constexpr int NoteOffsets = 1020;
inline constexpr int NoteText = 1021;
inline constexpr uint8_t PlaceholderMark = 255;
} // namespace helptable

enum class HelpKind { Topics, Notes };

struct HelpRecordView {
    bool placeholder = false;
    // Both point into the text table. For a placeholder the title is empty
    // and the text is the record itself, from the 255 byte up to the next 0.
    std::string_view title;
    std::string_view text;
};

// Parses the record at `offset` of a text table. Nothing when the offset is
// past the end or a 0 byte that ends the title or the text is missing.
std::optional<HelpRecordView> parseHelpRecord(std::span<const uint8_t> texts, uint32_t offset);

// The number of records of a collection, from the installed header.
uint32_t helpRecordCount(HelpKind kind);

// Record i (0-based index position) of the installed tables, or nothing when
// i is not below the count or the record is damaged. The views stay valid
// while the tables are installed (tables are never unloaded).
std::optional<HelpRecordView> helpRecordAt(HelpKind kind, uint32_t i);

} // namespace kv::itemdb
