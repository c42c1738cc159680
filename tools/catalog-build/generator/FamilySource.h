#pragma once

#include "generator/FamilyModel.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// Reads families/*.txt: the [list NAME] blocks first (a family may use a
// list of a later file), then every [family ID] block, field by field.
class FamilySource {
public:
    std::optional<BuildError> load(const std::filesystem::path& sourceDir);
    // Every "with" names a family; run once all families are in (the
    // chemicals' families are added after load).
    std::optional<BuildError> checkWith() const;

    // In file order, then block order. The families point into files(), so
    // the source must outlive them.
    std::vector<Family>& families() { return m_families; }
    const std::vector<Family>& families() const { return m_families; }
    const std::vector<SourceFile>& files() const { return m_files; }

private:
    std::optional<BuildError> loadFamily(const SourceFile& file, const SourceBlock& block);

    std::vector<SourceFile> m_files;
    std::map<std::string, std::vector<Tuple>> m_lists;
    std::vector<Family> m_families;
};

} // namespace kv::build
