/*
 * Turns each chemical of chemicals.txt into a product family whose items are already fixed, and
 * appends these families to the ones read earlier. The table is read and its items are made first;
 * the families are then built in a separate vector in table order. Nothing is appended until the
 * last check has passed, so a fault leaves the caller's list as it was.
 */
#include "generator/ChemicalSource.h"

#include <set>

namespace kv::build {

std::optional<BuildError> ChemicalSource::load(const std::filesystem::path& sourceDir,
                                               std::vector<Family>& families) {
    const auto path = sourceDir / "chemicals.txt";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return std::nullopt;
    if (auto e = readSourceFile(path, "chemicals.txt", m_file))
        return e;
    if (auto e = readChemicalTable(m_file, m_table))
        return e;
    std::vector<ChemicalItem> items;
    if (auto e = makeChemicalItems(m_table, items))
        return e;

    // Starts with the ids already in use, so a chemical can clash neither with an earlier family
    // nor with another chemical.
    std::set<std::string> ids;
    for (const auto& f : families)
        ids.insert(f.id);
    std::vector<Family> made(m_table.chemicals.size());
    for (size_t i = 0; i < made.size(); ++i) {
        const Chemical& c = m_table.chemicals[i];
        Family& f = made[i];
        f.id = chemicalFamilyId(c);
        if (!ids.insert(f.id).second)
            return m_table.error(c.line, "family \"" + f.id + "\" defined twice");
        f.file = &m_file;
        f.line = c.line;
        f.path = c.path;
        // A chemical without a path of its own goes under the common path, with its section as the
        // last step.
        if (f.path.empty()) {
            f.path = m_table.path;
            f.path.push_back(c.section);
        }
        f.number = c.number;
        f.with = m_table.with;
        f.companions = 3;
        f.hazards = c.hazards;
        f.entryIcons = hazardIcons(c.hazards);
        if (c.shelfIcon)
            f.entryIcons.push_back(static_cast<int16_t>(c.shelfIcon));
        f.entryNote = hazardStatement(c);
    }
    for (const auto& item : items) {
        Family::FixedItem fixed;
        fixed.number = item.number;
        for (int l = 0; l < 3; ++l)
            fixed.lines[l] = item.lines[l];
        fixed.cents = item.cents;
        fixed.page = item.page;
        fixed.index = item.index;
        // item.chemical is a position in the table's chemicals, and made has the same order and
        // length.
        made[item.chemical].fixed.push_back(std::move(fixed));
    }
    for (auto& f : made)
        families.push_back(std::move(f));
    return std::nullopt;
}

} // namespace kv::build
