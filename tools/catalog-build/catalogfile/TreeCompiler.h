#pragma once

#include "catalogfile/CatalogTextWriter.h"
#include "catalogfile/CatalogTree.h"
#include "catalogfile/PictureChoice.h"
#include "formats/BuildError.h"
#include "generator/GeneratedItem.h"

#include <optional>
#include <vector>

namespace kv::build {

// The resolved catalog and the pictures it numbers (picture k is
// pictures[k - 1]); the picture spans are filled in when they are drawn.
struct CompiledTree {
    CompiledCatalog catalog;
    std::vector<TreePicture> pictures;
};

// Resolves a parsed tree against the generated items:
// - "families:" directives grow sub-trees that mirror the families' paths
//   below the given prefix ("*": every family not placed otherwise), one entry
//   per path step, the items of a family as item lines of the entry at its
//   full path, each such entry with its own drawn picture;
// - "items:" adds the item lines of one family;
// - item references "<prefix#n>" name the n-th item (in number order,
//   counting from 1 and wrapping) among the items whose path starts with the
//   '/'-separated prefix, or of family ID with "<family:ID#n>"; a prefix that
//   no item has falls back to all items, so the tree keeps compiling when the
//   generated families change;
// - the drawing of a generated entry's picture comes from the picture map
//   (no map: from the words of its family and path);
// - entry names in hotspots, targets and links become entry indexes;
// - texts become Windows-1252 catalog text.
// Items whose inCatalogTree is false are never placed; naming one
// explicitly is an error.
class TreeCompiler {
public:
    TreeCompiler(CatalogTree& tree, const std::vector<GeneratedItem>& items,
                 const PictureMap* pictures = nullptr)
        : m_tree(tree), m_items(items), m_pictures(pictures) {}

    std::optional<BuildError> compile(CompiledTree& out, bool allowPictures);

private:
    CatalogTree& m_tree;
    const std::vector<GeneratedItem>& m_items;
    const PictureMap* m_pictures;
};

} // namespace kv::build
