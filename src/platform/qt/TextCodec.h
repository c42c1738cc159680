#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kv::platform::qt {

// The one pair of conversions between the core's text (Windows-1252 bytes)
// and Qt's. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which Windows-1252 leaves
// undefined, map to U+FFFD; characters with no Windows-1252 byte become '?'.
QString toQString(std::string_view text);
inline QString toQString(const std::string& text) {
    return toQString(std::string_view(text));
}
inline QString toQString(const char* text) {
    return toQString(std::string_view(text));
}
std::string fromQString(const QString& text);

} // namespace kv::platform::qt
