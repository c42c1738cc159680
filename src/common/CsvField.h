#pragma once

#include <string>

namespace kv::common {

// A CSV field: quoted, inner quotes doubled, when it holds a comma, a quote
// or a line break.
inline std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace kv::common
