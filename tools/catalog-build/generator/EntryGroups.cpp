/*
 * Sorts a family's second description lines into groups of equal text, numbered in order of first
 * appearance, and gives back an empty result when the split is of no use.
 */
#include "generator/EntryGroups.h"

#include <algorithm>
#include <map>

namespace kv::build {

std::string withoutTrailingCommas(std::string line) {
    while (!line.empty() && (line.back() == ',' || line.back() == ' '))
        line.pop_back();
    return line;
}

LineGroups secondLineGroups(const std::vector<std::string>& secondLines) {
    LineGroups groups;
    std::map<std::string, size_t> slot;
    for (const auto& given : secondLines) {
        const std::string line = withoutTrailingCommas(given);
        // A line not met before takes the next free index, its place in groups.lines.
        auto [it, fresh] = slot.try_emplace(line, groups.lines.size());
        if (fresh)
            groups.lines.push_back(line);
        groups.groupOf.push_back(it->second);
    }
    const bool usable = groups.lines.size() >= 2 && groups.lines.size() <= 30 &&
                        std::all_of(groups.lines.begin(), groups.lines.end(),
                                    [](const std::string& line) { return line.size() >= 3; });
    return usable ? groups : LineGroups{};
}

} // namespace kv::build
