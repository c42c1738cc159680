#pragma once

#include "formats/BuildError.h"
#include "formats/ItemTableWriter.h"
#include "formats/TableSet.h"
#include "generator/GeneratedItem.h"
#include "itemdb/TableHeader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::build {

// The item database as the generator makes it from the catalog source.
struct GeneratedCatalog {
    std::vector<GeneratedItem> items; // ascending item number
    std::vector<ItemSpec> specs;      // the same items, as encoded
    // Tables 1000-1010, 1013-1019, 1022 and 1100-1115. The header's help,
    // note and (unread) counts are left for the other compilers to fill.
    TableSet tables;
    itemdb::TableHeader header;
    std::vector<std::string> words; // the word bank in index order
};

// Reads the source folder (catalog.txt, families/*.txt, index.txt,
// categories.txt, similar.txt, stopwords.txt; the format is documented in
// docs/catalog-source.md) and builds the tables. The same source always
// gives the same bytes. A fault in the source, or a result that misses the
// counts catalog.txt asks for, is reported as "file:line: message".
std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out);

// The same, keeping what the stages read and made (the families, the items
// before encoding, the index) in keep, for the catalog checks.
struct GeneratorStages;
std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out, GeneratorStages& keep);

} // namespace kv::build
