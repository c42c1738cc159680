#pragma once

#include "formats/BuildError.h"
#include "generator/SourceFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kv::build {

// The counts catalog.txt asks of the finished catalog.
struct Budget {
    long items = 0, group1 = 0, group2 = 0, group3 = 0, entries = 0, headings = 0, pages = 0,
         shortDescriptions = 0, subCategories = 0, unread = 0;
    bool spreadPages = false; // "page layout: spread" (generator/PageLayout.h), else as given
};

class CatalogBudget {
public:
    std::optional<BuildError> load(const std::filesystem::path& sourceDir);

    const Budget& counts() const { return m_budget; }
    // A fault against one setting, reported at its line.
    BuildError error(const std::string& key, const std::string& message) const;

private:
    SourceFile m_file;
    std::map<std::string, int> m_line;
    Budget m_budget;
};

} // namespace kv::build
