#pragma once

#include "itemdb/ItemRecord.h"

#include <string>

namespace kv::printing {
class PrintSurface;
}

namespace kv::printing {

// The texts a printout shows for an item, from its record.

// The up to three description parts joined with single blanks (empty parts left out).
std::string itemDescription(const itemdb::ItemRecord& record);
// "Package of N units of:" for an item sold in packages of N, else empty.
std::string packageLine(const itemdb::ItemRecord& record);

// A table's description width in characters; narrower pages still print,
// a word or so a line.
inline int usableDescriptionWidth(int chars) {
    return chars < 3 ? 3 : chars;
}

// The lines of the package line (when there is one) and the description,
// each wrapped at chars; drawItemText draws them at x 1016 (150 a line) from
// y and returns the y below them.
int itemTextLines(const std::string& packageLine, const std::string& description, int chars);
int drawItemText(PrintSurface& surface, const std::string& packageLine,
                 const std::string& description, int chars, int y);

} // namespace kv::printing
