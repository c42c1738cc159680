/*
 * Runs the stages that turn the source folder into the item database, and returns the first fault
 * one of them reports. The stages pass their results on through the GeneratorStages object, so
 * their order matters: items are expanded from the complete family list, and the tables are
 * written last from items and index. After a fault, the output must not be taken as complete.
 */
#include "generator/CatalogGenerator.h"

#include "generator/GeneratorStages.h"
#include "generator/TableEmitter.h"

namespace kv::build {

// The stages in turn: catalog.txt's counts, the families and the chemicals,
// their items, the subject index, then the tables.
std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out, GeneratorStages& keep) {
    out = GeneratedCatalog{};
    if (auto e = keep.budget.load(sourceDir))
        return e;
    if (auto e = keep.families.load(sourceDir))
        return e;
    if (auto e = keep.chemicals.load(sourceDir, keep.families.families()))
        return e;
    // Runs after the chemicals stage, which adds its families to the same list.
    if (auto e = keep.families.checkWith())
        return e;
    if (auto e = expandFamilies(keep.families.families(), keep.budget, keep.items))
        return e;
    keep.index.addItemEntries(keep.items);
    if (auto e = keep.index.load(sourceDir, keep.items))
        return e;
    if (auto e = keep.index.trim(keep.budget))
        return e;
    return TableEmitter(sourceDir, keep.budget, keep.families.families(), keep.items, keep.index,
                        out)
        .run();
}

std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out) {
    GeneratorStages stages;
    return generateCatalog(sourceDir, out, stages);
}

} // namespace kv::build
