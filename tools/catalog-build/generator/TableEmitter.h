/*
 * Turns the expanded items, the index and the source folder into the tables of a GeneratedCatalog,
 * as a set of steps that share their state through the members of one object. The constructor only
 * stores its arguments; the work starts with run(). A step that can fail hands back a BuildError,
 * with an empty optional for success.
 */
#pragma once

#include "formats/TextEncoder.h"
#include "generator/CatalogBudget.h"
#include "generator/CatalogGenerator.h"
#include "generator/FamilyExpander.h"
#include "generator/IndexBuilder.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::build {

// The last stage: the word bank (with similar.txt and stopwords.txt), then
// the item, index, page, sub-category (categories.txt), similar-word and
// short-description tables and the header, into a GeneratedCatalog.
class TableEmitter {
public:
    // The folder path is copied, but the other five arguments are kept as references, so they have
    // to outlive the emitter.
    TableEmitter(const std::filesystem::path& sourceDir, const CatalogBudget& budget,
                 const std::vector<Family>& families, const ExpandedItems& items,
                 const IndexBuilder& index, GeneratedCatalog& out)
        : m_dir(sourceDir), m_budget(budget), m_families(families), m_items(items), m_index(index),
          m_out(out) {}

    std::optional<BuildError> run();

private:
    struct Similar {
        std::string key;
        std::vector<std::string> words;
        int line;
    };

    std::optional<BuildError> loadSimilar();
    std::optional<BuildError> buildWords();
    TextEncoder encoder() const;
    std::optional<BuildError> writeItems();
    std::vector<uint16_t> companions(itemdb::ItemIndex i) const;
    std::optional<BuildError> writeIndex();
    std::optional<BuildError> writePages();
    std::optional<BuildError> writeCategories();
    std::optional<BuildError> writeSimilar();
    std::optional<BuildError> writeShort();
    // Returns nothing, so unlike the other write steps it has no way to report a fault.
    void writeHeader();

    const std::filesystem::path m_dir;
    const CatalogBudget& m_budget;
    const std::vector<Family>& m_families;
    const ExpandedItems& m_items;
    const IndexBuilder& m_index;
    // The one reference that is not const: results leave through it, while the inputs above stay
    // unchanged.
    GeneratedCatalog& m_out;
    SourceFile m_similarFile;
    std::vector<Similar> m_similar;
    std::set<std::string> m_required; // words similar.txt names
    std::unordered_map<std::string, uint32_t> m_wordIndex;
};

} // namespace kv::build
