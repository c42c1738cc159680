#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// Where a piece of tree source came from, for error messages.
struct SourcePlace {
    std::string file;
    int line = 0;
};

// A line of inline markup (body text, extra text, item line text) kept as
// written until every entry is known, because links name other entries.
struct MarkupLine {
    std::string text; // UTF-8 as in the source
    SourcePlace at;
};

struct TreeItemLine {
    uint8_t kind = 0;  // 0 ordinary, 1 group heading, 2 recommended quantity
    int32_t value = 0; // group flags or units required
    // Item token as written: an item number, "local", "note", anything else
    // (kept for testing broken lines), or an item reference "<prefix#n>".
    std::string token;
    std::string description; // markup-free text after the token
    SourcePlace at;
};

struct TreeCaption {
    uint16_t x = 0;
    uint16_t y = 0;
    std::string text;
};

struct TreePicture {
    std::string kind; // what the generator draws: "beaker", "microscope", ...
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t seed = 0; // varies colours and proportions between pictures of a kind
    std::vector<TreeCaption> captions;
    SourcePlace at;
};

struct TreeHotspot {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::string target; // an entry reference, or "-" for an undefined target
    SourcePlace at;
};

// One entry of the catalog tree as written in the source.
struct TreeEntry {
    std::string title; // UTF-8
    SourcePlace at;
    int parent = -1;                 // index into CatalogTree::entries
    std::vector<int> children;       // in display order
    std::optional<int32_t> mask;     // visibility mask in the parent's reference
    std::optional<int32_t> reserved; // node's reserved value
    std::string id;                  // reference name that is not a named target
    std::vector<std::string> names;  // named targets
    std::optional<int32_t> number;   // numbered target
    std::vector<int16_t> icons;
    std::optional<TreePicture> picture;
    std::vector<std::string> targets; // explicit target list entries, in order
    std::vector<TreeHotspot> hotspots;
    std::vector<TreeItemLine> itemLines;
    std::vector<std::string> familyIds;      // "items:" directives
    std::vector<std::string> familyPrefixes; // "families:" directives ("*": the rest)
    std::vector<MarkupLine> body;
    std::vector<MarkupLine> extra;
    // Made by the tree compiler from the families ("families:"), not written
    // in the source: its opening names its items' printed pages.
    bool generated = false;
};

// A whole tree; entry 0 is the root.
struct CatalogTree {
    std::vector<TreeEntry> entries;
    std::optional<int32_t> stamp;
};

} // namespace kv::build
