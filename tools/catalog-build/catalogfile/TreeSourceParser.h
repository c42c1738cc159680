#pragma once

#include "catalogfile/CatalogTree.h"
#include "formats/BuildError.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv::build {

// Reads catalog tree source files (docs/catalog-tree-source.md) into a
// CatalogTree. Files continue one tree: a later file can hang its entries
// under an entry of an earlier one ("under:"). Only the form is checked here;
// references between entries are resolved when the tree is compiled.
class TreeSourceParser {
public:
    explicit TreeSourceParser(CatalogTree& tree) : m_tree(tree) {}

    std::optional<BuildError> parseFile(const std::filesystem::path& path);
    std::optional<BuildError> parseText(std::string_view text, const std::string& fileName);
    // After the last file: the tree must have its root.
    std::optional<BuildError> finish(const std::string& what) const;

private:
    std::optional<BuildError> parseLine(std::string_view line, const SourcePlace& at);
    std::optional<BuildError> heading(std::string_view line, const SourcePlace& at);
    std::optional<BuildError> directive(std::string_view key, std::string_view value,
                                        const SourcePlace& at);
    TreeEntry* current();

    struct Directive;
    // One handler per keyword (a few share one); directive() picks it.
    std::optional<BuildError> rootLine(const Directive& d);
    std::optional<BuildError> stampLine(const Directive& d);
    std::optional<BuildError> underLine(const Directive& d);
    std::optional<BuildError> addRef(const Directive& d);
    std::optional<BuildError> idLine(const Directive& d);
    std::optional<BuildError> nameLine(const Directive& d);
    std::optional<BuildError> numberLine(const Directive& d);
    std::optional<BuildError> maskLine(const Directive& d);
    std::optional<BuildError> iconsLine(const Directive& d);
    std::optional<BuildError> pictureLine(const Directive& d);
    std::optional<BuildError> captionLine(const Directive& d);
    std::optional<BuildError> hotspotLine(const Directive& d);
    std::optional<BuildError> targetLine(const Directive& d);
    std::optional<BuildError> itemLine(const Directive& d);
    std::optional<BuildError> familyLine(const Directive& d);

    CatalogTree& m_tree;
    std::map<std::string, int> m_refs; // ids and names seen so far
    // Per file: the entry that depth-1 headings hang under, and the open
    // entry at each depth.
    int m_base = 0;
    std::vector<int> m_open;
};

// Every *.tree file of dir, in name order, into tree.
std::optional<BuildError> parseTreeDirectory(const std::filesystem::path& dir, CatalogTree& tree);

// "12", "-3", "0x40000000": a 32-bit value (hex may use all 32 bits).
std::optional<int32_t> parseSourceInt(std::string_view text);

} // namespace kv::build
