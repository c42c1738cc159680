// The checks of the families' prices: a price scale belongs to one product
// and grows over its sizes, and a cheaper form of a book or guide costs less
// than a dearer one.
#include "checks/CatalogCheck.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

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

// Words of a size or pack scale ("Class Set of 12", "Student | Deluxe",
// "No. 4"); a word right after a number counts what the number counts
// ("50 Tests", "Kit for 8 Groups").
const std::set<std::string> kScaleWords = {
    "Small", "Medium",    "Large",  "Jumbo",         "Youth",       "Adult", "Single",
    "Each",  "Pair",      "Pk",     "Pack",          "Packs",       "Set",   "Case",
    "Class", "Classroom", "of",     "One",           "Bag",         "Bunch", "Jar",
    "Vial",  "Spool",     "Box",    "Kit",           "Gross",       "for",   "x",
    "No",    "Student",   "Deluxe", "Demonstration", "Professional"};

// Units the sizes are written in, each in a common measure of its kind, so
// that 32 oz and 1 gal, 500 g and 1 kg compare.
struct Unit {
    const char* kind;
    double measure;
};
const std::map<std::string, Unit> kUnits = {
    {"mg", {"g", 0.001}}, {"g", {"g", 1}},       {"kg", {"g", 1000}},   {"mL", {"mL", 1}},
    {"L", {"mL", 1000}},  {"oz", {"mL", 29.57}}, {"gal", {"mL", 3785}}, {"mm", {"mm", 1}},
    {"cm", {"mm", 10}},   {"m", {"mm", 1000}}};

// Why a family's growth does not run over sizes of one product: a value of
// its last axis that is no size, or a size smaller than the one before it
// of the same kind (grams with grams, "10 Bags" with bags, "No. 4" with
// "No. 2"). "" when it does.
std::string growthNotOverSizes(const Family& f) {
    std::map<std::string, std::pair<double, std::string>> before; // by kind: size, value
    for (const auto& value : f.axes.back().values) {
        const std::string& text = value.front();
        std::vector<std::string> words;
        std::string word;
        for (char ch : text + " ") {
            if (ch == ' ' || ch == ',') {
                if (!word.empty() && word.back() == '.')
                    word.pop_back(); // "No. 4"
                if (!word.empty())
                    words.push_back(word);
                word.clear();
            } else {
                word += ch;
            }
        }
        std::optional<std::pair<std::string, double>> size; // the first number: kind, measure
        for (size_t k = 0; k < words.size(); ++k) {
            const std::string& w = words[k];
            const size_t digit = w[0] == '-' ? 1 : 0;
            if (digit < w.size() && std::isdigit(static_cast<unsigned char>(w[digit]))) {
                if (!size) {
                    size.emplace("", std::strtod(w.c_str(), nullptr));
                    const std::string next = k + 1 < words.size() ? words[k + 1] : "";
                    if (auto unit = kUnits.find(next); unit != kUnits.end())
                        size.emplace(unit->second.kind, size->second * unit->second.measure);
                    else
                        size->first = !next.empty() ? next : k > 0 ? words[k - 1] : "";
                }
            } else if (k == 0 || !std::isdigit(static_cast<unsigned char>(words[k - 1].back()))) {
                if (!kScaleWords.count(w))
                    return "\"" + text + "\" is no size or pack";
            }
        }
        if (!size)
            continue;
        auto [it, first] = before.try_emplace(size->first, size->second, text);
        if (!first && size->second < it->second.first)
            return "\"" + text + "\" is smaller than \"" + it->second.second + "\" before it";
        it->second = {size->second, text};
    }
    return "";
}

void checkPriceScales(const CheckSource& source, std::vector<BuildError>& findings) {
    std::map<std::pair<std::string, int>, const Family*> first;
    for (const auto& f : source.families()) {
        // Growth is for the sizes or packs of one product, not a list of products.
        if (f.growth && f.fixed.empty() && !f.axes.empty() && f.axes.back().values.size() >= 2)
            if (const std::string why = growthNotOverSizes(f); !why.empty())
                findings.push_back(source.at(f, f.growthLine,
                                             "growth " + std::to_string(f.growth) + "% over " +
                                                 why +
                                                 ": price different products by a base price "
                                                 "or a factor of their own"));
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

// Forms of one title from the cheapest up: a card costs less than the
// paperback, the paperback less than the hardcover, a student's book less
// than the teacher's.
constexpr std::pair<const char*, int> kFormRanks[] = {
    {"Pocket Card", 0},     {"Photo Card", 0}, {"Paperback", 1},     {"Student Book", 1},
    {"Student Edition", 1}, {"Hardcover", 2},  {"Teacher Guide", 3}, {"Teacher Edition", 3},
};

int formRank(const std::string& form) {
    for (const auto& [name, rank] : kFormRanks)
        if (form == name)
            return rank;
    return -1;
}

// Items of one product (the same catalog number, told apart by the last
// axis) in two ranked forms: the cheaper form must cost less.
void checkFormPrices(const CheckSource& source, std::vector<BuildError>& findings) {
    struct Form {
        int rank;
        const Draft* item;
    };
    std::map<std::pair<const Family*, size_t>, std::vector<Form>> products;
    for (const auto& d : source.items()) {
        const Family& f = *d.family;
        if (f.axes.empty() || !f.fixed.empty())
            continue;
        const auto& last = f.axes.back().values;
        const int rank = formRank(last[d.position % last.size()].front());
        if (rank >= 0)
            products[{&f, d.leading}].push_back({rank, &d});
    }
    std::set<std::tuple<const Family*, int, int>> reported;
    auto form = [](const Draft* d) {
        const auto& last = d->family->axes.back().values;
        return last[d->position % last.size()].front();
    };
    auto priced = [](const Draft* d) {
        const uint32_t cents = d->spec.price;
        return "$" + std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") +
               std::to_string(cents % 100) + " (" + itemdb::formatItemNumber(d->number) + ")";
    };
    for (const auto& [product, forms] : products)
        for (const auto& cheap : forms)
            for (const auto& dear : forms)
                if (cheap.rank < dear.rank && cheap.item->spec.price >= dear.item->spec.price &&
                    reported.emplace(product.first, cheap.rank, dear.rank).second)
                    findings.push_back(source.at(*product.first, product.first->price.line,
                                                 "\"" + form(cheap.item) + "\" at " +
                                                     priced(cheap.item) + " costs no less than \"" +
                                                     form(dear.item) + "\" at " +
                                                     priced(dear.item)));
}

} // namespace

std::vector<CatalogCheck> priceChecks() {
    return {{"price-scale",
             "no two families of different paths share a base price and growth; growth runs "
             "over sizes or packs of one product",
             checkPriceScales},
            {"form-prices",
             "a card costs less than the paperback, the paperback less than the hardcover, a "
             "student's book less than the teacher's",
             checkFormPrices}};
}

} // namespace kv::build
