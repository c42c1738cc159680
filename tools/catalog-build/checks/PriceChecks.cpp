// The check of the families' prices: a price scale belongs to one product.
#include "checks/CatalogCheck.h"

#include <map>

namespace kv::build {

namespace {

std::string pathText(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& step : path)
        out += (out.empty() ? "" : " > ") + step;
    return out;
}

// A family's price scale is its base price with the growth over its sizes
// (the last axis). Two families of different paths on the same scale are
// unrelated products priced alike by copying. Families priced from an axis
// part, or with one size only, have no scale of their own to compare.
void checkPriceScales(const CheckSource& source, std::vector<BuildError>& findings) {
    std::map<std::pair<std::string, int>, const Family*> first;
    for (const auto& f : source.families()) {
        if (f.price.value.find('{') != std::string::npos || f.axes.empty() ||
            f.axes.back().values.size() < 2)
            continue;
        auto [it, added] = first.emplace(std::make_pair(f.price.value, f.growth), &f);
        if (added || it->second->path == f.path)
            continue;
        findings.push_back(source.at(f, f.price.line,
                                     "the price scale " + f.price.value + " growing " +
                                         std::to_string(f.growth) +
                                         "% a size is also that of family \"" + it->second->id +
                                         "\" (" + pathText(it->second->path) + ")"));
    }
}

} // namespace

std::vector<CatalogCheck> priceChecks() {
    return {{"price-scale", "no two families of different paths share a base price and growth",
             checkPriceScales}};
}

} // namespace kv::build
