#include "generator/CatalogGenerator.h"

#include "generator/CatalogBudget.h"
#include "generator/FamilyExpander.h"
#include "generator/FamilySource.h"
#include "generator/IndexBuilder.h"
#include "generator/TableEmitter.h"

namespace kv::build {

// The stages in turn: catalog.txt's counts, the families, their items, the
// subject index, then the tables.
std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out) {
    out = GeneratedCatalog{};
    CatalogBudget budget;
    if (auto e = budget.load(sourceDir))
        return e;
    FamilySource families;
    if (auto e = families.load(sourceDir))
        return e;
    ExpandedItems items;
    if (auto e = expandFamilies(families.families(), budget, items))
        return e;
    IndexBuilder index;
    index.addItemEntries(items);
    if (auto e = index.load(sourceDir, items))
        return e;
    if (auto e = index.trim(budget))
        return e;
    return TableEmitter(sourceDir, budget, families.families(), items, index, out).run();
}

} // namespace kv::build
