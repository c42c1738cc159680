/*
 * Builds the package line and description of an item, then measures and draws them as one block.
 * Counting and drawing skip an empty package line alike, so a height reserved with itemTextLines
 * matches what drawItemText uses.
 */
#include "printing/ItemTexts.h"

#include "printing/PrintText.h"

namespace kv::printing {

std::string itemDescription(const itemdb::ItemRecord& record) {
    std::string out;
    for (const auto& part : record.description) {
        if (part[0] == 0)
            continue;
        if (!out.empty())
            out += ' ';
        out += part;
    }
    return out;
}

std::string packageLine(const itemdb::ItemRecord& record) {
    if (record.packageSize <= 0)
        return {};
    return "Package of " + std::to_string(record.packageSize) + " units of:";
}

int itemTextLines(const std::string& packageLine, const std::string& description, int chars) {
    return (packageLine.empty() ? 0 : countWrapped(packageLine, chars)) +
           countWrapped(description, chars);
}

int drawItemText(PrintSurface& surface, const std::string& packageLine,
                 const std::string& description, int chars, int y) {
    constexpr int kLine = 150;
    // Moves y past the package line first: two wrapped lines from y 0 put the description at 300.
    if (!packageLine.empty())
        y += kLine * wrapText(&surface, kLine, packageLine, 1016, chars, y, true);
    return y + kLine * wrapText(&surface, kLine, description, 1016, chars, y, true);
}

} // namespace kv::printing
