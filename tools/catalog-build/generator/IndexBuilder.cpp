/*
 * Collects the subject index as a map from each heading to its items and sub-entries, then cuts it
 * to the counts in the budget. Entries come from the drafts' own index lists and from index.txt,
 * both through add(), so the two sources merge under a shared heading and may run in either order.
 * An item is held by its position in ExpandedItems::drafts, so the drafts must be in their final
 * order by then. trim() comes last, because entries added afterwards would upset the counts it has
 * met.
 */
#include "generator/IndexBuilder.h"

#include <algorithm>
#include <tuple>

namespace kv::build {

using itemdb::ItemIndex;

// An empty sub files the item under the heading itself. The sets drop repeats, so an item that
// both sources put in the same place counts once there.
void IndexBuilder::add(const std::string& heading, const std::string& sub, ItemIndex item) {
    auto& h = m_headings[heading];
    if (sub.empty())
        h.items.insert(item);
    else
        h.subs[sub].insert(item);
}

void IndexBuilder::addItemEntries(const ExpandedItems& items) {
    for (size_t i = 0; i < items.drafts.size(); ++i)
        for (const auto& [heading, sub] : items.drafts[i].index)
            add(heading, sub, static_cast<ItemIndex>(i));
}

std::optional<BuildError> IndexBuilder::load(const std::filesystem::path& sourceDir,
                                             const ExpandedItems& source) {
    if (auto e = readSourceFile(sourceDir / "index.txt", "index.txt", m_file))
        return e;
    std::vector<ItemIndex> items;
    for (const auto& block : m_file.blocks) {
        if (block.kind.empty() && block.fields.empty())
            continue;
        if (block.kind != "heading" || block.name.empty() || block.name.size() > kIndexTextLimit)
            return m_file.error(block.line, "expected \"[heading TEXT]\" of at most 45 characters");
        m_headings[block.name];
        for (const auto& f : block.fields) {
            if (f.key == "items") {
                if (auto e = source.select(m_file, f.line, f.value, 24, false, items))
                    return e;
                for (auto i : items)
                    add(block.name, "", i);
            } else if (f.key == "sub") {
                const size_t arrow = f.value.find("<-");
                // The qualified name is needed because IndexBuilder::trim hides the free function
                // here. Without an arrow, substr takes the whole value, and the next test rejects
                // it before arrow + 2 is used.
                const std::string sub = kv::build::trim(f.value.substr(0, arrow));
                if (arrow == std::string::npos || sub.empty() || sub.size() > kIndexTextLimit)
                    return m_file.error(f.line, "expected \"sub: TEXT <- selectors\"");
                if (auto e =
                        source.select(m_file, f.line, f.value.substr(arrow + 2), 24, false, items))
                    return e;
                for (auto i : items)
                    add(block.name, sub, i);
            } else {
                return m_file.error(f.line, "unknown field \"" + f.key + "\"");
            }
        }
    }
    return std::nullopt;
}

// Keeps the headings and sub-entries with the most items, as many as
// catalog.txt allows.
std::optional<BuildError> IndexBuilder::trim(const CatalogBudget& budget) {
    const Budget& counts = budget.counts();
    // counts.entries covers headings and sub-entries together: 500 entries with 200 headings leave
    // 300 sub-entries.
    const long subBudget = counts.entries - counts.headings;
    if (long(m_headings.size()) < counts.headings)
        return budget.error("index headings", "the source makes " +
                                                  std::to_string(m_headings.size()) +
                                                  " index headings, fewer than asked for");
    std::vector<std::pair<size_t, std::string>> rank;
    for (const auto& [text, h] : m_headings)
        rank.emplace_back(h.total(), text);
    // Equal totals fall back to the text, so the choice does not depend on how the sort treats
    // ties.
    std::sort(rank.begin(), rank.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (size_t i = size_t(counts.headings); i < rank.size(); ++i)
        m_headings.erase(rank[i].second);
    // Gathered after the headings are cut, so sub-entries of dropped headings neither count nor
    // compete.
    std::vector<std::tuple<size_t, std::string, std::string>> subs;
    for (const auto& [text, h] : m_headings)
        for (const auto& [sub, items] : h.subs)
            subs.emplace_back(items.size(), text, sub);
    if (long(subs.size()) < subBudget)
        return budget.error("index entries", "the source makes " + std::to_string(subs.size()) +
                                                 " index sub-entries, fewer than the " +
                                                 std::to_string(subBudget) + " asked for");
    std::sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) {
        if (std::get<0>(a) != std::get<0>(b))
            return std::get<0>(a) > std::get<0>(b);
        return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
    });
    // A heading that lists no items of its own keeps its largest
    // sub-entry, so that no heading is left with nothing under it.
    std::set<std::string> covered;
    std::vector<bool> keep(subs.size(), false);
    size_t kept = 0;
    for (size_t i = 0; i < subs.size() && long(kept) < subBudget; ++i) {
        const auto& heading = std::get<1>(subs[i]);
        // subs runs from largest to smallest and insert reports true just for a heading's first
        // one, so the one kept here is its largest.
        if (m_headings[heading].items.empty() && covered.insert(heading).second) {
            keep[i] = true;
            ++kept;
        }
    }
    // The rest of the budget goes by size. With room for 3, and sub-entries of 9 and 7 items under
    // A, 5 under B and 2 under C, where C alone has no items of its own, C's is kept first, then
    // both of A's, and B's is dropped.
    for (size_t i = 0; i < subs.size() && long(kept) < subBudget; ++i)
        if (!keep[i]) {
            keep[i] = true;
            ++kept;
        }
    for (size_t i = 0; i < subs.size(); ++i)
        if (!keep[i])
            m_headings[std::get<1>(subs[i])].subs.erase(std::get<2>(subs[i]));
    return std::nullopt;
}

} // namespace kv::build
