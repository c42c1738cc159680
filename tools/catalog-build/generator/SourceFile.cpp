/*
 * Cuts a source text into blocks of fields that keep their line numbers, so that later stages can
 * report errors by file and line. readSourceFile goes line by line and adds to the last block, or
 * to that block's last field for a continuation; the text helpers do the trimming and splitting.
 * Reading stops at the first bad line, and out then holds what came before it.
 */
#include "generator/SourceFile.h"

#include <algorithm>
#include <fstream>

namespace kv::build {

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return std::string(s.substr(b, e - b));
}

// Empty parts are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
// empty part, so the result has at least one element. sep must not be empty, or start would not
// advance.
std::vector<std::string> splitTrim(std::string_view s, std::string_view sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        parts.push_back(trim(s.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos)
            break;
        start = at + sep.size();
    }
    return parts;
}

std::optional<BuildError> readSourceFile(const std::filesystem::path& path,
                                         const std::string& shownName, SourceFile& out) {
    out = SourceFile{};
    out.name = shownName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BuildError{shownName, 0, "cannot be read"};
    // The unnamed block makes blocks.back() valid before the first "[" line; callers have to skip
    // it when it has no fields.
    out.blocks.push_back(SourceBlock{});
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        // As plain char, bytes above 0x7F could be negative and pass for control characters.
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t')
                return out.error(lineNo, "control character in the text");
        if (line.front() == '[') {
            const size_t blank = line.find(' ');
            if (line.back() != ']' || blank == std::string::npos)
                return out.error(lineNo, "expected \"[kind name]\"");
            // In "[family beaker-griffin]" the blank is at 7 and the size is 23, so the kind is 6
            // characters from 1 and the name 23 - 7 - 2 = 14 from 8.
            out.blocks.push_back({line.substr(1, blank - 1),
                                  trim(line.substr(blank + 1, line.size() - blank - 2)),
                                  lineNo,
                                  {}});
            continue;
        }
        SourceBlock& block = out.blocks.back();
        // Tested before indentation and colons, so a list entry may have either and still stands
        // as its own entry.
        if (block.kind == "list") {
            block.fields.push_back({"", line, lineNo});
            continue;
        }
        // Looks at raw, since line has already lost its indent.
        if (raw[0] == ' ' || raw[0] == '\t') {
            if (block.fields.empty())
                return out.error(lineNo, "indented line continues nothing");
            block.fields.back().value += " " + line;
            continue;
        }
        // The first colon splits, so "ratio: 1:2" has the value "1:2".
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            return out.error(lineNo, "expected \"key: value\"");
        block.fields.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1)), lineNo});
    }
    return std::nullopt;
}

bool pathStartsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace kv::build
