#include "generator/PageLayout.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>

namespace kv::build {

void spreadPages(const std::vector<Family>& families, long pageSlots, std::vector<Draft>& drafts) {
    std::map<const Family*, size_t> familyIndex;
    for (size_t i = 0; i < families.size(); ++i)
        familyIndex.emplace(&families[i], i);
    // Each family's first and last source page.
    std::map<const Family*, std::pair<uint16_t, uint16_t>> span;
    std::vector<size_t> paged;
    for (size_t i = 0; i < drafts.size(); ++i) {
        const uint16_t page = drafts[i].spec.catalogPage;
        if (!page)
            continue;
        paged.push_back(i);
        auto [it, fresh] = span.try_emplace(drafts[i].family, page, page);
        it->second.first = std::min(it->second.first, page);
        it->second.second = std::max(it->second.second, page);
    }
    if (paged.empty())
        return;
    auto key = [&](size_t i) {
        const Draft& d = drafts[i];
        const auto& s = span[d.family];
        return std::make_tuple(d.spec.catalogPage, s.first, s.second, familyIndex[d.family],
                               d.pageRank, d.number);
    };
    std::sort(paged.begin(), paged.end(), [&](size_t a, size_t b) { return key(a) < key(b); });

    // The source pages in use, with their items in print order.
    struct Page {
        size_t begin = 0, count = 0, slots = 1;
    };
    std::vector<Page> pages;
    for (size_t k = 0; k < paged.size(); ++k) {
        if (k == 0 || drafts[paged[k]].spec.catalogPage != drafts[paged[k - 1]].spec.catalogPage)
            pages.push_back({k, 0, 1});
        ++pages.back().count;
    }
    const long first = drafts[paged.front()].spec.catalogPage;
    long extra = pageSlots - first - long(pages.size());
    if (extra < 0)
        return; // the source pages do not fit the slots: the pages stay as given
    // Highest items a page first; of equal ones the earlier page.
    auto fuller = [&](size_t a, size_t b) {
        const auto da = pages[a].count * pages[b].slots, db = pages[b].count * pages[a].slots;
        return da != db ? da < db : a > b;
    };
    std::priority_queue<size_t, std::vector<size_t>, decltype(fuller)> queue(fuller);
    for (size_t p = 0; p < pages.size(); ++p)
        queue.push(p);
    for (; extra > 0 && !queue.empty(); --extra) {
        const size_t p = queue.top();
        queue.pop();
        if (pages[p].count <= pages[p].slots)
            break; // every page prints one item a page
        ++pages[p].slots;
        queue.push(p);
    }
    long next = first;
    for (const Page& p : pages) {
        for (size_t k = 0; k < p.count; ++k)
            drafts[paged[p.begin + k]].spec.catalogPage =
                static_cast<uint16_t>(next + long(k * p.slots / p.count));
        next += long(p.slots);
    }
}

} // namespace kv::build
