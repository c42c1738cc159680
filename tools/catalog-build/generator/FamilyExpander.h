#pragma once

#include "generator/CatalogBudget.h"
#include "generator/FamilyModel.h"
#include "itemdb/ItemRecord.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kv::build {

// The items the families make, in ascending item number.
struct ExpandedItems {
    std::vector<Draft> drafts;
    std::map<std::string, std::vector<itemdb::ItemIndex>> byFamily; // ascending indexes
    std::set<std::string> codes; // maker's codes: banked after the plain words

    // Items chosen by "selector, selector | max": family ids (with '*') or
    // "path:" prefixes of the catalog path. spread: when there are more than
    // max, take them evenly over the list rather than the first ones.
    std::optional<BuildError> select(const SourceFile& file, int line, const std::string& text,
                                     size_t defaultMax, bool spread,
                                     std::vector<itemdb::ItemIndex>& out) const;
};

// Every combination of a family's axes becomes an item: its description
// lines, price, package, page and index texts from the family's fields. The
// filler families give up items until the count of catalog.txt is met.
// families must stay where they are: the drafts point at them.
std::optional<BuildError> expandFamilies(std::vector<Family>& families, const CatalogBudget& budget,
                                         ExpandedItems& out);

} // namespace kv::build
