#pragma once

#include <string>

namespace kv::build {

// A fault in the catalog source, reported as "file:line: message".
struct BuildError {
    std::string file;
    int line = 0; // 0 when the fault is not tied to a line
    std::string message;

    std::string text() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }
};

} // namespace kv::build
