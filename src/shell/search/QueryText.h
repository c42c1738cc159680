#pragma once

#include <QString>
#include <string>
#include <vector>

namespace kv::search {
struct QueryEdit;
}

namespace kv::shell {

// A query box's text as the core reads it: one Windows-1252 byte per
// character. A character without such a byte becomes a control character,
// so the query reports "Illegal character." at its place instead of turning
// into a "?" wildcard. `at[i]` is the box position of byte i (and of the
// end, at the text's length).
struct QueryBytes {
    std::string text;
    std::vector<int> at;

    // The byte that stands at a box position (the end for positions past it).
    size_t byteAt(int boxPosition) const;
};
QueryBytes toQueryBytes(const QString& box);

// The box's text and selection as the model's query edit, and back.
search::QueryEdit toQueryEdit(const QString& box, int selectionStart, int selectionLength);

} // namespace kv::shell
