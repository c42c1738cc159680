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
// The scale with the factors it names written out ("1.50 x {factor}" with
// the factor axis's values), so two families on the same factors compare alike.
std::string scaleOf(const Family& f) {
    std::string scale = f.price.value;
    for (size_t open; (open = scale.find('{')) != std::string::npos;) {
        const size_t close = scale.find('}', open);
        if (close == std::string::npos)
            break;
        const std::string name = scale.substr(open + 1, close - open - 1);
        std::string values;
        for (const auto& axis : f.axes)
            for (size_t k = 0; k < axis.names.size(); ++k)
                if (axis.names[k] == name)
                    for (const auto& v : axis.values)
                        values += (values.empty() ? "" : " ") + (k < v.size() ? v[k] : "");
        scale.replace(open, close - open + 1, "(" + values + ")");
    }
    return scale;
}

void checkPriceScales(const CheckSource& source, std::vector<BuildError>& findings) {
    std::map<std::pair<std::string, int>, const Family*> first;
    for (const auto& f : source.families()) {
        // A price that starts from each product's own base price is no shared scale.
        if (f.price.value.rfind('{', 0) == 0 || f.axes.empty() || f.axes.back().values.size() < 2)
            continue;
        auto [it, added] = first.emplace(std::make_pair(scaleOf(f), f.growth), &f);
        if (added || it->second->path == f.path)
            continue;
        findings.push_back(source.at(f, f.price.line,
                                     "the price scale " + scaleOf(f) + " growing " +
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
