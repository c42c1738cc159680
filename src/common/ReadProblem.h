#pragma once

#include <cstddef>
#include <string>

namespace kv::common {

// Where and why a reader refused its input, e.g. "line 3 of 7: note length
// 4294967295 runs past the end" at offset 912. The window keeps its one
// message; the command-line tool and the tests read this.
struct ReadProblem {
    size_t offset = 0;
    std::string what; // empty when nothing is known
    // "<what> at offset <offset>", or empty.
    std::string text() const;

    bool operator==(const ReadProblem&) const = default;
};

} // namespace kv::common
