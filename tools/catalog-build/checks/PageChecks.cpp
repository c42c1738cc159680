// The check of the printed pages: the pages an entry names are its own.
#include "checks/CatalogCheck.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace kv::build {

namespace {

// A generated entry opens with "printed catalog pages FIRST to LAST", from
// its items' pages. Those pages must hold no other such entry's items: two
// entries may share the page where one ends and the next begins, no more.
void checkEntryPages(const CheckSource& source, std::vector<BuildError>& findings) {
    std::map<itemdb::ItemNumber, const Draft*> drafts;
    for (const auto& d : source.items())
        drafts[d.number] = &d;
    const auto& tree = source.tree.tree.entries;
    struct Pages {
        uint16_t first = 0, last = 0;
        int entry = 0;
        const Family* family = nullptr;
    };
    std::map<int, Pages> of;
    for (const auto& [number, where] : source.tree.compiled.catalog.itemEntries) {
        auto d = drafts.find(number);
        const uint16_t page = d == drafts.end() ? 0 : d->second->spec.catalogPage;
        if (!page)
            continue;
        for (int e : where) {
            if (e < 0 || size_t(e) >= tree.size() || !tree[size_t(e)].generated)
                continue;
            auto [it, fresh] = of.try_emplace(e, Pages{page, page, e, d->second->family});
            it->second.first = std::min(it->second.first, page);
            it->second.last = std::max(it->second.last, page);
        }
    }
    std::vector<Pages> entries;
    for (const auto& [e, pages] : of)
        entries.push_back(pages);
    std::sort(entries.begin(), entries.end(), [](const Pages& a, const Pages& b) {
        return std::tie(a.first, a.last, a.entry) < std::tie(b.first, b.last, b.entry);
    });
    auto named = [&](const Pages& p) {
        return "entry \"" + tree[size_t(p.entry)].title + "\" (" + p.family->id + ")";
    };
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size() && entries[j].first < entries[i].last; ++j) {
            const Pages& a = entries[i];
            const Pages& b = entries[j];
            findings.push_back(source.at(*a.family, a.family->page.line,
                                         named(a) + ": its printed pages " +
                                             std::to_string(a.first) + " to " +
                                             std::to_string(a.last) + " take in page " +
                                             std::to_string(b.first) + " of " + named(b)));
        }
}

// A printed catalog has no run of blank pages. Slot 0 is "no page"; from
// slot 1 to the last one no more than kBlankRun slots in a row, at the end
// or anywhere, may hold no item. A catalog with fewer items than page slots
// (the test catalog) cannot fill them and is left out.
constexpr long kBlankRun = 3;

void checkPageFill(const CheckSource& source, std::vector<BuildError>& findings) {
    const long slots = source.stages.budget.counts().pages;
    std::vector<long> held(size_t(std::max(slots, 1L)), 0);
    long paged = 0;
    for (const auto& d : source.items())
        if (d.spec.catalogPage && d.spec.catalogPage < slots) {
            ++held[d.spec.catalogPage];
            ++paged;
        }
    if (paged < slots)
        return;
    for (long page = 1; page < slots;) {
        if (held[size_t(page)]) {
            ++page;
            continue;
        }
        long end = page;
        while (end + 1 < slots && !held[size_t(end + 1)])
            ++end;
        if (end - page + 1 > kBlankRun)
            findings.push_back(source.stages.budget.error(
                "pages", "page slots " + std::to_string(page) + " to " + std::to_string(end) +
                             " (" + std::to_string(end - page + 1) + ") hold no items" +
                             (end + 1 == slots ? ", at the end of the catalog" : "")));
        page = end + 1;
    }
}

} // namespace

std::vector<CatalogCheck> pageChecks() {
    return {{"entry-pages",
             "the printed pages an entry names hold no other entry's items, but for a shared "
             "first or last page",
             checkEntryPages},
            {"page-fill",
             "no more than 3 page slots in a row, at the end or anywhere, hold no items",
             checkPageFill}};
}

} // namespace kv::build
