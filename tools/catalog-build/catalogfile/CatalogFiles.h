#pragma once

#include "catalogfile/PictureChoice.h"
#include "catalogfile/TreeCompiler.h"
#include "formats/BuildError.h"
#include "generator/GeneratedItem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kv::build {

// The compiled catalog data files, each already scrambled as stored.
struct CatalogFiles {
    std::vector<uint8_t> text;    // KVR01TXT.DAT, scrambled
    std::vector<uint8_t> images;  // KVR01IMG.DAT, scrambled
    std::vector<uint8_t> builtIn; // table 1023, scrambled
    int32_t stamp = 0;            // the CatalogStamp written into the text file
    uint32_t entryCount = 0;      // tree entries
    uint32_t pictureCount = 0;
};

// Compiles the catalog tree source in treeDir (its *.tree files, in name
// order, for the catalog; builtin/*.tree for table 1023; the markup is
// described in docs/catalog-tree-source.md) together with the generated
// items, which "families:" and item references place into entries, and the
// picture map, which says what the generated entries' pictures show. Items
// with inCatalogTree == false end up in no entry.
//
// Deterministic: the same source and items give the same bytes. A fault in
// the source is returned as file:line: message and out is then unspecified.
std::optional<BuildError> compileCatalogFiles(const std::filesystem::path& treeDir,
                                              const std::vector<GeneratedItem>& items,
                                              CatalogFiles& out, const PictureMap& pictures = {});

// The catalog's tree as compiled: entry i of compiled.catalog is entry i of
// tree, whose source places name where each entry was written (a generated
// entry: its "families:" line).
struct CompiledTreeSource {
    CatalogTree tree;
    CompiledTree compiled;
};

// The same, keeping the compiled tree in keep, for the catalog checks.
std::optional<BuildError> compileCatalogFiles(const std::filesystem::path& treeDir,
                                              const std::vector<GeneratedItem>& items,
                                              CatalogFiles& out, CompiledTreeSource& keep,
                                              const PictureMap& pictures = {});

} // namespace kv::build
