#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kv::build {

// How a family too long for one catalog entry is split. The tree compiler
// makes the entries; the generator numbers the printed pages in the same
// order, so that each entry's pages are its own.

// No entry holds more item lines than this.
constexpr size_t kItemsPerEntry = 60;

// A description line without its trailing commas and blanks.
std::string withoutTrailingCommas(std::string line);

// A family's items grouped by their second description line (trailing
// commas and blanks cut), groups in the order their first item comes.
struct LineGroups {
    std::vector<std::string> lines; // each group's line
    std::vector<size_t> groupOf;    // each item's group
};

// The groups of the second lines, given in item-number order, or none when
// they do not split the family well: fewer than 2 or more than 30 groups,
// or a line shorter than 3 characters.
LineGroups secondLineGroups(const std::vector<std::string>& secondLines);

} // namespace kv::build
