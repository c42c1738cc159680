#pragma once

#include "formats/BuildError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// One readable source file of the catalog, cut into blocks.
//
//   # a comment (a line whose first non-blank character is '#')
//   [family beaker-griffin]      a block: its kind and name
//   path: Labware > Glassware    a field of the block: "key: value" (the key
//                                may hold blanks: "axis size: ...")
//       more value               an indented line continues the field before it
//
// Blocks of kind "list" hold one value per line instead of fields. Lines
// before the first block are fields of an unnamed block of kind "".
struct SourceField {
    std::string key;
    std::string value;
    int line = 0;
};

struct SourceBlock {
    std::string kind;
    std::string name;
    int line = 0;
    std::vector<SourceField> fields; // for a list: key empty, value the entry
};

struct SourceFile {
    std::string name; // as shown in messages, relative to the source folder
    std::vector<SourceBlock> blocks;

    BuildError error(int line, const std::string& message) const { return {name, line, message}; }
};

// Reads a file; a line that is neither a block start, a field nor a
// continuation is an error naming the file and line.
std::optional<BuildError> readSourceFile(const std::filesystem::path& path,
                                         const std::string& shownName, SourceFile& out);

// Text helpers shared by the source readers.
std::string trim(std::string_view s);
// Splits at every occurrence of sep, trimming the parts.
std::vector<std::string> splitTrim(std::string_view s, std::string_view sep);
// Whether a catalog path ("A > B > C", split) begins with the steps of prefix.
bool pathStartsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix);

} // namespace kv::build
