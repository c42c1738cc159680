#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// A catalog tree with every reference resolved, ready to be laid out in the
// catalog text format (src/catalog/CatalogFormat.h). Texts are Windows-1252
// bytes; entries refer to each other by index into `entries`, entry 0 being
// the root.
struct CompiledItemLine {
    uint8_t kind = 0;
    int32_t value = 0;
    std::string text;
};

struct CompiledHotspot {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t targetIndex = 0;
};

struct CompiledEntry {
    std::string title;
    int parent = -1;
    std::vector<int> children;
    std::optional<int32_t> mask; // in the parent's reference; none: visible
    std::optional<int32_t> reserved;
    std::vector<int16_t> icons;
    int16_t picture = 0;
    std::vector<CompiledItemLine> itemLines;
    std::string body;
    std::string extra;
    std::vector<int> targets; // entry indexes, -1 undefined
    std::vector<CompiledHotspot> hotspots;
    // Forces an extension block even when nothing needs one.
    bool extension = false;
};

struct PictureSpan {
    int32_t offset = 0;
    int32_t length = 0;
};

struct CompiledCatalog {
    int32_t stamp = 0;
    std::vector<CompiledEntry> entries;
    std::vector<std::pair<std::string, int>> names;   // named targets, in source order
    std::vector<int> numbered;                        // target number -> entry index, -1 none
    std::map<uint32_t, std::vector<int>> itemEntries; // item number -> entries, in offer order
    std::vector<PictureSpan> pictures;                // picture k at index k - 1
};

// Lays the catalog out as the text database, unscrambled. Nothing, with a
// message in error, when a text, count or the file outgrows the format.
std::optional<std::vector<uint8_t>> writeCatalogText(const CompiledCatalog& catalog,
                                                     std::string& error);

// The bucket count used for n named targets (odd, at least 1).
uint32_t targetBucketCount(size_t names);

} // namespace kv::build
