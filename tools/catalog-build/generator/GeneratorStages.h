#pragma once

#include "generator/CatalogBudget.h"
#include "generator/ChemicalSource.h"
#include "generator/FamilyExpander.h"
#include "generator/FamilySource.h"
#include "generator/IndexBuilder.h"

namespace kv::build {

// What the generator's stages read and made. The items point at the
// families and the families into their files: keep it where it was filled.
struct GeneratorStages {
    CatalogBudget budget;
    FamilySource families;
    ChemicalSource chemicals; // the chemicals' families point into its file
    ExpandedItems items;
    IndexBuilder index;

    GeneratorStages() = default;
    GeneratorStages(const GeneratorStages&) = delete;
    GeneratorStages& operator=(const GeneratorStages&) = delete;
};

} // namespace kv::build
