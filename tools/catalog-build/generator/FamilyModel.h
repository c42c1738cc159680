#pragma once

#include "formats/BuildError.h"
#include "formats/ItemTableWriter.h"
#include "generator/SourceFile.h"
#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::build {

// The generator's view of the source between its stages: the families as
// read (FamilySource), the items they expand to (FamilyExpander), and the
// limits of catalog.txt (CatalogBudget).

constexpr size_t kLineLimit = 34;
constexpr size_t kIndexTextLimit = 45;
constexpr int kMaxCompanions = 10;

// A fixed mixing function: the source decides everything, so "random"
// choices (price spread, companions, maker's codes) must come from the item
// itself.
inline uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

using Tuple = std::vector<std::string>;

struct Axis {
    std::vector<std::string> names;
    std::vector<Tuple> values;
};

struct Discount {
    long quantity = 0; // 0 none, 65535 quote marker
    int percent = 0;
    long price = 0; // a fixed discount price per unit, cents, instead of the percentage
    int every = 1;
};

// One [family] block of families/*.txt.
struct Family {
    std::string id;
    const SourceFile* file = nullptr;
    int line = 0;
    std::vector<std::string> path;
    long number = 0;
    long step = 1;
    SourceField text[3];
    std::vector<Axis> axes;
    // "skip" lines: a combination whose parts have all the values of one
    // line is not made (an option the product does not come with); its
    // number stays unused, so the other items keep theirs.
    struct Skip {
        std::vector<std::pair<std::string, std::string>> parts; // part name, value
        int line = 0;
    };
    std::vector<Skip> skips;
    SourceField price, package, page;
    SourceField hazardsText; // "hazards": classes, or an axis part naming each item's
    int growth = 0;
    int growthLine = 0;
    int spread = 6;
    int pagePer = 0;
    Discount discount;
    bool live = false;
    int discontinuedEvery = 0, hiddenEvery = 0, noIndexEvery = 0;
    std::optional<uint8_t> status;
    int width = 0;
    std::string mfr;
    std::vector<SourceField> index;
    std::vector<std::string> with;
    std::string about; // "text": the paragraph its catalog entry opens with
    std::string title; // "title": its entry's title where families share a path
    int companions = 4;
    bool filler = false;
    size_t leadingCount = 1, lastCount = 1;

    // Items given one by one instead of made from axes: the chemical
    // table's variants, each with its own number, lines, price and page.
    struct FixedItem {
        itemdb::ItemNumber number = 0;
        std::string lines[3];
        long cents = 0;
        long page = 0;
        std::vector<std::pair<std::string, std::string>> index; // heading, sub-entry
    };
    std::vector<FixedItem> fixed;
    // What the product's catalog entry shows of it: icons (the chemical's
    // hazard and shelf-life icons) and a sentence (its hazards in words).
    std::vector<int16_t> entryIcons;
    std::string entryNote;
    uint8_t hazards = 0; // a chemical's classes (ChemicalTable.h); 0 for no chemical

    BuildError error(int at, const std::string& message) const {
        return file->error(at ? at : line, message);
    }
};

// One item of a family, before it is encoded.
struct Draft {
    const Family* family = nullptr;
    size_t position = 0; // within the family
    size_t leading = 0;  // combination of the leading axes
    itemdb::ItemNumber number = 0;
    std::string lines[3];
    ItemSpec spec;
    long pageBase = 0;   // the family's first page for this item ("page"), 0 none
    size_t pageRank = 0; // where it prints among its family's items
    uint8_t hazards = 0; // its hazard classes (ChemicalTable.h); 0 none
    bool hidden = false;
    bool noIndex = false;
    std::vector<std::pair<std::string, std::string>> index; // heading, sub-entry ("" none)
};

// "4.50" or "4" dollars -> cents.
std::optional<long> parseDollars(std::string_view s);
// "12%" -> 12, 0 to 1000.
std::optional<int> parsePercent(std::string_view s);

} // namespace kv::build
