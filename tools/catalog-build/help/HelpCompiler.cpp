/*
 * Compiles two text collections, numbered topics and notes, into pairs of binary tables: one of
 * 16-bit offsets and one of the texts they point into. Both take the same path: SourceParser reads
 * the file line by line, feeds body lines to a TextAssembler and closes a record when the next
 * header or the end of the file arrives, and compileCollection then lays the finished sections out
 * as bytes. The first fault ends the work and travels back as a BuildError.
 */
#include "help/HelpCompiler.h"

#include "common/ByteWriter.h"
#include "formats/NumberText.h"
#include "itemdb/HelpTables.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv::build {

namespace {

// The line is that of the record's header, so a fault found later, such as a record without text,
// still points there. A missing section keeps its title and text empty.
struct Section {
    int line = 0;
    bool missing = false;
    std::string title;
    std::string text; // CR LF line breaks
};

struct Collection {
    const char* fileName;
    const char* keyword; // "@topic" or "@note"
    int firstNumber;
    int offsetsTable;
    int textTable;
};

constexpr Collection kTopics{"topics.txt", "@topic", 0, itemdb::helptable::TopicOffsets,
                             itemdb::helptable::TopicText};
// Notes count from 1, so note N has offset entry N - 1, while topic N has entry N.
constexpr Collection kNotes{"notes.txt", "@note", 1, itemdb::helptable::NoteOffsets,
                            itemdb::helptable::NoteText};

// Gathers the source lines of one record into its text: blank lines separate
// paragraphs, other lines join the line before them with a blank, except that
// "- " starts a new line (a list item) and "| " keeps a line as it is.
class TextAssembler {
public:
    void add(std::string_view line) {
        if (line.empty()) {
            m_paragraphOpen = false;
            return;
        }
        const bool listItem = line.starts_with("- ");
        // Trailing blanks are already cut, so an empty kept line arrives as a bare "|" and needs
        // the second test. It gives an empty line without ending the paragraph.
        const bool kept = line.starts_with("| ") || line == "|";
        if (kept)
            line.remove_prefix(line.size() > 1 ? 2 : 1);
        else
            while (!line.empty() && line.front() == ' ')
                line.remove_prefix(1);
        if (!m_paragraphOpen) {
            // Blank lines only clear the flag, so those before the first text leave no break,
            // several in a row count as one, and those at the end add nothing.
            if (!m_text.empty())
                m_text += "\r\n\r\n";
            m_paragraphOpen = true;
        } else if (listItem || kept || m_lastKept) {
            // The line after a kept one starts anew too; otherwise it would be joined to the kept
            // line's end.
            m_text += "\r\n";
        } else {
            // The lines "a", "b", "- c" and "d" become "a b" and then "- c d", as a list item
            // takes up the plain lines after it.
            m_text += ' ';
        }
        m_text += line;
        m_lastKept = kept;
    }

    // The two flags stay as they were, so the assembler has to be replaced before it gathers
    // another record.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
    bool m_paragraphOpen = false;
    bool m_lastKept = false;
};

// Topic and note numbers: up to four digits.
std::optional<int> topicNumber(std::string_view digits) {
    if (digits.size() > 4)
        return std::nullopt;
    const auto value = parseNumber<unsigned>(digits);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

class SourceParser {
public:
    SourceParser(const Collection& collection, std::string fileLabel)
        : m_collection(collection), m_file(std::move(fileLabel)) {}

    std::optional<BuildError> parse(std::istream& in) {
        std::string raw;
        int lineNumber = 0;
        while (std::getline(in, raw)) {
            ++lineNumber;
            // The stream is opened as binary, so the CR of a CR LF ending is still here and would
            // fail the ASCII check below.
            if (!raw.empty() && raw.back() == '\r')
                raw.pop_back();
            // This runs before comment lines are skipped, so it covers them too, and a tab (byte
            // 9) is refused. As unsigned char, a high byte is reported as 128 to 255 and not as a
            // negative number.
            for (unsigned char c : raw)
                if (c < 0x20 || c > 0x7E)
                    return error(lineNumber, "only printable ASCII characters may be used (found byte " +
                                                 std::to_string(c) + ")");
            std::string_view line(raw);
            while (!line.empty() && line.back() == ' ')
                line.remove_suffix(1);
            // A comment never reaches the assembler, so unlike a blank line it does not split a
            // paragraph.
            if (line.starts_with("#"))
                continue;
            if (line.starts_with("@")) {
                if (auto fault = header(lineNumber, line))
                    return fault;
                continue;
            }
            if (m_sections.empty()) {
                if (!line.empty())
                    return error(lineNumber, "text before the first " +
                                                 std::string(m_collection.keyword) + " line");
                continue;
            }
            if (m_sections.back().missing) {
                if (!line.empty())
                    return error(lineNumber, "a missing record has no text");
                continue;
            }
            m_assembler.add(line);
        }
        // No header follows the last record, so it is closed here.
        if (auto fault = closeSection())
            return fault;
        if (m_sections.empty())
            return error(0, std::string("no ") + m_collection.keyword + " records");
        return std::nullopt;
    }

    const std::vector<Section>& sections() const { return m_sections; }

    BuildError error(int line, std::string message) const { return {m_file, line, std::move(message)}; }

private:
    // "@topic N: Title", "@note N: Title" or "@missing N".
    std::optional<BuildError> header(int lineNumber, std::string_view line) {
        // The previous record has to be closed before the new section is pushed, because
        // closeSection gives the gathered text to whichever section is last.
        if (auto fault = closeSection())
            return fault;
        Section section;
        section.line = lineNumber;
        std::string_view rest;
        if (line.starts_with("@missing ")) {
            section.missing = true;
            rest = line.substr(9);
        } else if (line.starts_with(std::string(m_collection.keyword) + " ")) {
            rest = line.substr(std::string_view(m_collection.keyword).size() + 1);
        } else {
            return error(lineNumber, "unknown directive; expected " + std::string(m_collection.keyword) +
                                         " N: Title or @missing N");
        }
        std::string_view numberText = rest;
        if (!section.missing) {
            const auto colon = rest.find(':');
            if (colon == std::string_view::npos)
                return error(lineNumber, "expected a ':' between the number and the title");
            // The first colon splits the line, so "@topic 3: A: B" has the title "A: B".
            numberText = rest.substr(0, colon);
            section.title = std::string(trimmed(rest.substr(colon + 1)));
            if (section.title.empty())
                return error(lineNumber, "the title is empty");
        }
        const auto number = topicNumber(trimmed(numberText));
        if (!number)
            return error(lineNumber, "expected a record number");
        // Numbers run without gaps or repeats, which lets a record's place stand for its number:
        // after two notes the next must be 3. A number with no record is held by a @missing line.
        const int expected = m_collection.firstNumber + static_cast<int>(m_sections.size());
        if (*number != expected)
            return error(lineNumber, "record " + std::to_string(*number) + " out of order; expected " +
                                         std::to_string(expected));
        m_sections.push_back(std::move(section));
        return std::nullopt;
    }

    std::optional<BuildError> closeSection() {
        if (m_sections.empty())
            return std::nullopt;
        Section& last = m_sections.back();
        if (last.missing || !last.text.empty())
            return std::nullopt;
        last.text = m_assembler.take();
        // A fresh assembler clears the open paragraph flag; with it still set, the next record's
        // text would begin with a blank or a line break.
        m_assembler = TextAssembler();
        if (last.text.empty())
            return error(last.line, "the record has no text");
        return std::nullopt;
    }

    const Collection& m_collection;
    std::string m_file;
    std::vector<Section> m_sections;
    TextAssembler m_assembler;
};

struct CompiledTables {
    std::vector<uint8_t> offsets;
    std::vector<uint8_t> texts;
    uint16_t count = 0;
};

std::optional<BuildError> compileCollection(const std::filesystem::path& helpDir,
                                            const Collection& collection, CompiledTables& out) {
    const std::filesystem::path path = helpDir / collection.fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BuildError{path.string(), 0, "cannot be read"};
    SourceParser parser(collection, path.string());
    if (auto fault = parser.parse(in))
        return fault;
    common::ByteWriter offsets;
    common::ByteWriter texts;
    for (const Section& section : parser.sections()) {
        // Only the start of a record has to fit in 16 bits: one starting at 65535 passes and may
        // run on beyond it, while one starting at 65536 is refused.
        if (texts.size() > 0xFFFF)
            return parser.error(section.line, "the texts pass 65535 bytes, the most their offsets can reach");
        offsets.u16(static_cast<uint16_t>(texts.size()));
        if (section.missing) {
            // A missing record still gets an offset and three bytes of its own, so the entries
            // after it keep their places.
            texts.u8(itemdb::helptable::PlaceholderMark);
            texts.u8(0);
            texts.u8(0);
        } else {
            texts.cString(section.title);
            texts.cString(section.text);
        }
    }
    out.offsets = offsets.take();
    out.texts = texts.take();
    out.count = static_cast<uint16_t>(parser.sections().size());
    return std::nullopt;
}

} // namespace

std::optional<BuildError> compileHelp(const std::filesystem::path& helpDir, TableSet& out,
                                      HelpCounts& counts) {
    CompiledTables topics;
    CompiledTables notes;
    if (auto fault = compileCollection(helpDir, kTopics, topics))
        return fault;
    if (auto fault = compileCollection(helpDir, kNotes, notes))
        return fault;
    // Both collections are complete before the first table is replaced, since the notes can fail
    // after the topics have succeeded.
    out[kTopics.offsetsTable] = std::move(topics.offsets);
    out[kTopics.textTable] = std::move(topics.texts);
    out[kNotes.offsetsTable] = std::move(notes.offsets);
    out[kNotes.textTable] = std::move(notes.texts);
    counts.topics = topics.count;
    counts.notes = notes.count;
    return std::nullopt;
}

} // namespace kv::build
