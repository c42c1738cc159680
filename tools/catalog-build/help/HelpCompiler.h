#pragma once

#include "formats/BuildError.h"
#include "formats/TableSet.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kv::build {

struct HelpCounts {
    uint16_t topics = 0;
    uint16_t notes = 0;
};

// Compiles the help source folder (topics.txt and notes.txt; the format is
// described in docs/help-source.md) into tables 1011 and 1012 (help topics)
// and 1020 and 1021 (catalog notes), replacing them in `out`, and reports how
// many records each collection has for the table header. On a fault in the
// source nothing is written to `out` and the error names the file and line.
std::optional<BuildError> compileHelp(const std::filesystem::path& helpDir, TableSet& out,
                                      HelpCounts& counts);

} // namespace kv::build
