#pragma once

#include <string>

namespace kv::cli {

// Windows-1252 text, as the catalog and order files hold it, as UTF-8 for
// the terminal, CSV and JSON. Bytes 1252 leaves undefined become U+FFFD.
std::string toUtf8(const std::string& text);

// The text as a JSON string literal, quotes included: '"', '\\' and the
// control characters escaped, every other byte as it is.
std::string jsonString(const std::string& text);

} // namespace kv::cli
