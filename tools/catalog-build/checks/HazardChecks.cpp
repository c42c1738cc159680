// The checks of the chemicals' hazards: every chemical of chemicals.txt has
// its classes, and no entry shows a hazard icon that a chemical listed in it
// does not have.
#include "checks/CatalogCheck.h"
#include "generator/ChemicalTable.h"

#include <map>

namespace kv::build {

namespace {

void checkHazardData(const CheckSource& source, std::vector<BuildError>& findings) {
    for (auto finding : checkChemicalHazards(source.stages.chemicals.table())) {
        finding.file = (source.sourceDir / finding.file).string();
        findings.push_back(std::move(finding));
    }
}

// Tree entry i and compiled entry i are the same entry; the compiled
// catalog knows which entries list an item.
void checkEntryIcons(const CheckSource& source, std::vector<BuildError>& findings) {
    std::map<itemdb::ItemNumber, ChemicalOfItem> chemicals;
    for (const auto& item : source.catalog.items)
        if (item.hazards)
            chemicals[item.number] = {item.description.substr(0, item.description.find('\n')),
                                      item.hazards};
    const auto& tree = source.tree.tree.entries;
    const auto& compiled = source.tree.compiled.catalog;
    std::vector<IconedEntry> entries(std::min(tree.size(), compiled.entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {
            tree[i].at.file, tree[i].at.line, tree[i].title, compiled.entries[i].icons, {}};
    for (const auto& [number, where] : compiled.itemEntries)
        if (chemicals.count(number))
            for (int e : where)
                if (e >= 0 && size_t(e) < entries.size())
                    entries[size_t(e)].items.push_back(number);
    for (auto& finding : checkHazardIcons(entries, chemicals))
        findings.push_back(std::move(finding));
}

} // namespace

std::vector<CatalogCheck> hazardChecks() {
    return {{"chemical-hazards",
             "every chemical of chemicals.txt has its hazard classes; non-hazardous stands alone",
             checkHazardData},
            {"hazard-icons",
             "no entry shows a hazard icon that a chemical listed in it does not have",
             checkEntryIcons}};
}

} // namespace kv::build
