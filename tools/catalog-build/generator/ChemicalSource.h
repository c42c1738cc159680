#pragma once

#include "generator/ChemicalTable.h"
#include "generator/FamilyModel.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace kv::build {

// The generator's chemical stage: reads chemicals.txt (when the source has
// one) and adds one product family per chemical, its items fixed by the
// table, to the families read from families/*.txt. The families point into
// this source, so it must outlive them.
class ChemicalSource {
public:
    std::optional<BuildError> load(const std::filesystem::path& sourceDir,
                                   std::vector<Family>& families);

    const ChemicalTable& table() const { return m_table; }

private:
    SourceFile m_file;
    ChemicalTable m_table;
};

} // namespace kv::build
