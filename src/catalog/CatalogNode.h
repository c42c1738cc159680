#pragma once

#include "catalog/CatalogEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv::catalog {

// A child reference kept from a node record (its visibility mask matched).
struct NodeRef {
    std::string title;
    EntryPosition position = kNoEntry;
};

// A node of the catalog tree in memory. Children are present only while the
// node is expanded; the reader that made the node changes them.
class CatalogNode {
public:
    EntryPosition position = kNoEntry; // of this node record
    EntryPosition parentPosition = kNoEntry;
    std::string title;
    int32_t entryPosition = -1; // of the content record
    int32_t reserved = 0;
    std::vector<NodeRef> refs; // kept child references, in file order
    std::vector<std::unique_ptr<CatalogNode>> children;
    CatalogNode* parent = nullptr;
    int depth = 0; // 0 for the root, 1 for its children
    bool lastChild = false;
    // Nodes in the expanded subtree below this one, itself not counted.
    int32_t visibleRows = 0;

    bool hasChildren() const { return !refs.empty(); }
    bool expanded() const { return !children.empty(); }
};

} // namespace kv::catalog
