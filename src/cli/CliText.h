#pragma once

#include <string>

namespace kv::cli {

// Windows-1252 text, as the catalog and order files hold it, as UTF-8 for
// the terminal, CSV and JSON. Bytes 1252 leaves undefined become U+FFFD.
std::string toUtf8(const std::string& text);

// A message of the core as UTF-8. Its texts are Windows-1252, but a message
// may quote what was typed on the command line (a path, a query), which is
// UTF-8 already: text that is well-formed UTF-8 stays as it is.
std::string messageUtf8(const std::string& text);

// The text as a JSON string literal, quotes included: '"', '\\' and the
// control characters escaped, every other byte as it is.
std::string jsonString(const std::string& text);

// The words of text (line breaks count as blanks) filled into lines of at
// most width characters, each line starting with indent and ending with a
// line break. A word longer than a line stands on a line of its own.
std::string wrapText(const std::string& text, size_t indent, size_t width = 79);

} // namespace kv::cli
