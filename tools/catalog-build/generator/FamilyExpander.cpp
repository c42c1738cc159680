/*
 * Turns the families of the catalog source into item drafts and answers selector texts against the
 * finished list. expandFamilies walks each family's axis combinations, or takes its fixed items as
 * given, and an Expander fills in the drafts made from combinations. Filler families are then
 * shortened to the asked count, the drafts sorted by number and listed by family, and pages
 * renumbered last, because an ItemIndex is a place in the sorted list. Drafts point into the
 * caller's families vector, so it must not grow or be reordered while they are in use.
 */
#include "generator/FamilyExpander.h"

#include "formats/NumberText.h"
#include "generator/ChemicalTable.h"
#include "generator/EntryGroups.h"
#include "generator/PageLayout.h"
#include "generator/SourceFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace kv::build {

namespace {

using itemdb::ItemIndex;
using itemdb::ItemNumber;

// Writes the lowest places first, from the right, padded with '0'. Places beyond the given digits
// are lost, so callers reduce the value first: 4 digits hold values below 36^4 = 1679616.
std::string base36(uint64_t v, int digits) {
    static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s(digits, '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[i] = alphabet[v % 36];
        v /= 36;
    }
    return s;
}

// '*' stands for any run of characters, the empty one included, and is tried at every length by
// recursion; every other character must match exactly. The whole text has to be used up, so "gel"
// does not match "gel-box".
bool globMatch(std::string_view pattern, std::string_view text) {
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= text.size(); ++i)
            if (globMatch(pattern.substr(1), text.substr(i)))
                return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && globMatch(pattern.substr(1), text.substr(1));
}

// The axis parts of the combination at position (the last axis turning fastest).
std::map<std::string, std::string> axisParts(const Family& f, size_t position) {
    std::map<std::string, std::string> values;
    // Reads position as a number whose digits are the axes, the last axis being the lowest digit.
    // With axes of 2 and 3 values, position 4 gives 4 % 3 = 1 on the last axis, then 4 / 3 = 1 on
    // the first. An axis without values would divide by zero.
    for (size_t a = f.axes.size(); a-- > 0;) {
        const auto& axis = f.axes[a];
        const auto& tuple = axis.values[position % axis.values.size()];
        position /= axis.values.size();
        for (size_t n = 0; n < axis.names.size(); ++n)
            values[axis.names[n]] = tuple[n];
    }
    return values;
}

// Fills in one draft at a time from its family's texts. The caller sets the draft's family,
// position and number beforehand, since prices, pages and maker's codes are derived from them, and
// appends the draft to the list itself.
class Expander {
public:
    Expander(const Budget& budget, ExpandedItems& out) : m_budget(budget), m_out(out) {}

    std::optional<BuildError> makeDraft(const Family& f,
                                        const std::map<std::string, std::string>& values, Draft& d);

private:
    // Fails on an unclosed brace, on a name that is no key of values, and on {mfr} in a family
    // without a prefix. On failure out may hold a part of the text.
    std::optional<BuildError> substitute(const Family& f, const SourceField& field,
                                         const std::map<std::string, std::string>& values,
                                         ItemNumber number, std::string& out);

    const Budget& m_budget;
    // Only its codes are written from here: each code that {mfr} makes is recorded while the text
    // is built.
    ExpandedItems& m_out;
};

// Replaces {name} by the combination's value.
std::optional<BuildError> Expander::substitute(const Family& f, const SourceField& field,
                                               const std::map<std::string, std::string>& values,
                                               ItemNumber number, std::string& out) {
    // out is cleared first, so makeDraft can use one buffer for field after field; it must not be
    // the field's own text.
    out.clear();
    const std::string& t = field.value;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '{') {
            out.push_back(t[i]);
            continue;
        }
        const size_t close = t.find('}', i);
        if (close == std::string::npos)
            return f.error(field.line, "unclosed '{'");
        const std::string name = t.substr(i + 1, close - i - 1);
        if (name == "mfr") {
            if (f.mfr.empty())
                return f.error(field.line, "{mfr} needs an \"mfr\" prefix");
            // Four scrambled base-36 places keep the words short: the
            // word pool has to fit 65,536 bytes.
            const std::string code = f.mfr + base36(mix(number) % 1679616ull, 4);
            m_out.codes.insert(code);
            out += code;
        } else if (name == "model") {
            // Gives 100 to 9999. The value comes from the item number alone, so {model} reads the
            // same in every text of one item.
            out += std::to_string(100 + mix(number ^ 0x5A5A) % 9900);
        } else {
            auto it = values.find(name);
            if (it == values.end())
                return f.error(field.line, "no axis part \"" + name + "\"");
            // A part may carry the maker's number for the products that have
            // one ("Mfr. No. BT-{model}" on a gel box, not on its agarose).
            std::string value = it->second;
            // Only the first {model} of a part's value is replaced. Other braces in the value are
            // copied as they stand, because inserted text is not scanned again.
            if (size_t at = value.find("{model}"); at != std::string::npos)
                value.replace(at, 7, std::to_string(100 + mix(number ^ 0x5A5A) % 9900));
            out += value;
        }
        // Continues at the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return std::nullopt;
}

std::optional<BuildError>
Expander::makeDraft(const Family& f, const std::map<std::string, std::string>& values, Draft& d) {
    // Used for the price variation below. Taking it from the item number keeps an item's price the
    // same when families are added or reordered around it.
    const uint64_t h = mix(d.number);
    for (int l = 0; l < 3; ++l) {
        if (f.text[l].value.empty())
            continue;
        if (auto e = substitute(f, f.text[l], values, d.number, d.lines[l]))
            return e;
        // Measured after substitution, since a short template can grow past the limit with a long
        // axis value.
        if (d.lines[l].size() > kLineLimit)
            return f.error(f.text[l].line,
                           "line \"" + d.lines[l] + "\" is longer than 34 characters");
    }
    std::string text;
    if (auto e = substitute(f, f.price, values, d.number, text))
        return e;
    // "{price} x {factor}": a product's base price times the factor of its
    // grade (a deluxe model costs more than the economy one of the same organ).
    double cents = 0;
    // Each factor is read as dollars, so it arrives in hundredths: "12.50 x 1.5" gives 1250 cents,
    // then 1250 * (150 / 100.0) = 1875. The first amount is the base and is taken as it is; a
    // factor of zero or less is refused.
    for (size_t from = 0; from <= text.size();) {
        size_t cut = text.find(" x ", from);
        const std::string factor =
            text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        auto dollars = parseDollars(factor);
        if (!dollars || *dollars <= 0)
            return f.error(f.price.line, "price \"" + text + "\" is not an amount in dollars");
        cents = from == 0 ? double(*dollars) : cents * (double(*dollars) / 100.0);
        if (cut == std::string::npos)
            break;
        from = cut + 3;
    }
    // Plain multiplications, not pow(): the same bytes whatever the maths library.
    for (size_t step = 0; step < d.position % f.lastCount; ++step)
        cents *= 1.0 + f.growth / 100.0;
    // A price that starts from a product's own base price is exact; one base
    // price for a whole family varies from item to item.
    if (f.price.value.rfind('{', 0) != 0 && f.spread > 0) {
        // Maps the hash onto -spread to +spread in whole percent: a spread of 3 gives h % 7, which
        // is 0 to 6, less 3. The cast to int comes before the subtraction, because an unsigned
        // result could not go below zero.
        const int percent = int(h % uint64_t(2 * f.spread + 1)) - f.spread;
        cents *= 1.0 + percent / 100.0;
    }
    long price = std::lround(cents);
    // Rounds to the nearest 5 cents, 1872 to 1870 and 1873 to 1875. Prices under a dollar keep
    // their exact cents.
    if (price >= 100)
        price = (price + 2) / 5 * 5; // prices end in 0 or 5 cents
    if (price < 1 || price > 0x7FFFFFFF)
        return f.error(f.price.line, "price out of range");
    ItemSpec& s = d.spec;
    s.number = d.number;
    s.price = static_cast<uint32_t>(price);
    s.priceWidth = f.width;
    // A width of 1 to 3 bytes limits the price, so 2 bytes hold at most 65535 cents. Width 4 is
    // left out because shifting a 32-bit value by 32 is undefined, and 0 sets no limit here.
    if (f.width && f.width < 4 && s.price >> (8 * f.width))
        return f.error(0, "width: the price " + std::to_string(price) + " does not fit");
    // Counts from position 0, so the first combination qualifies whatever "every" is; with 3 it is
    // positions 0, 3, 6. Skipped combinations count too, as they keep their positions.
    if (f.discount.quantity && d.position % size_t(f.discount.every) == 0) {
        s.discountQuantity = static_cast<uint16_t>(f.discount.quantity);
        // This quantity repeats the item's own price as the discount price. Otherwise a fixed
        // price wins over a percentage, which is rounded to a whole cent: 10 percent off 1875 is
        // 1687.5, stored as 1688.
        if (f.discount.quantity == 65535)
            s.discountPrice = s.price;
        else if (f.discount.price)
            s.discountPrice = static_cast<uint32_t>(f.discount.price);
        else
            s.discountPrice =
                static_cast<uint32_t>(std::lround(price * (100 - f.discount.percent) / 100.0));
        if (s.discountPrice > s.price)
            return f.error(0, "the discount price is above the price");
    }
    if (!f.package.value.empty()) {
        if (auto e = substitute(f, f.package, values, d.number, text))
            return e;
        // The bounds are those of the 16-bit field, so the cast below loses nothing.
        auto n = parseNumberIn<long>(text, -32768, 32767);
        if (!n)
            return f.error(f.package.line, "package \"" + text + "\" is not a size");
        s.packageSize = static_cast<int16_t>(*n);
    }
    if (!f.page.value.empty()) {
        if (auto e = substitute(f, f.page, values, d.number, text))
            return e;
        auto n = parseNumberIn<long>(text, 1, std::numeric_limits<long>::max());
        if (!n)
            return f.error(f.page.line, "page \"" + text + "\" is not a page number");
        // The starting page is kept beside the computed one, because pageByEntryGroups may later
        // count again from it in another order.
        d.pageBase = *n;
        // Every pagePer positions move on one page: from page 12 with 10 per page, position 25
        // lands on page 14. Without pagePer all items stay on the starting page.
        long page = *n + (f.pagePer ? long(d.position) / f.pagePer : 0);
        if (page >= m_budget.pages)
            return f.error(f.page.line,
                           "page " + std::to_string(page) + " is past the last page slot");
        s.catalogPage = static_cast<uint16_t>(page);
    }
    s.liveMaterial = f.live;
    if (!f.hazardsText.value.empty()) {
        if (auto e = substitute(f, f.hazardsText, values, d.number, text))
            return e;
        std::string error;
        const auto classes = parseHazards(text, error);
        if (!classes)
            return f.error(f.hazardsText.line, "hazards: " + error);
        // The non-hazardous bit is a class of its own, so a set that mixes it with a real hazard
        // would contradict itself in the entry's icons and words.
        if ((*classes & NonHazardous) && *classes != NonHazardous)
            return f.error(f.hazardsText.line,
                           "hazards: non-hazardous stands with no other class");
        d.hazards = *classes;
    }
    // Counts from 1, unlike the discount rule: "every 10" first strikes the tenth combination, at
    // position 9, and spares the first.
    const size_t ordinal = d.position + 1;
    const bool discontinued = f.discontinuedEvery && ordinal % size_t(f.discontinuedEvery) == 0;
    // Adds the discontinued bit to the family's own status bits instead of replacing them.
    if (discontinued)
        s.status = static_cast<uint8_t>(itemdb::record::StatusDiscontinued | f.status.value_or(0));
    else if (f.status)
        s.status = f.status;
    d.hidden = f.hiddenEvery && ordinal % size_t(f.hiddenEvery) == 0;
    d.noIndex = f.noIndexEvery && ordinal % size_t(f.noIndexEvery) == 0;
    // Index texts may name the finished description lines.
    std::map<std::string, std::string> withLines = values;
    for (int l = 0; l < 3; ++l)
        withLines["line" + std::to_string(l + 1)] = d.lines[l];
    // An item kept out of the index has its index texts neither expanded nor checked.
    if (!d.noIndex)
        for (const auto& field : f.index) {
            if (auto e = substitute(f, field, withLines, d.number, text))
                return e;
            auto parts = splitTrim(text, " / ");
            if (parts.size() > 2 || parts[0].empty())
                return f.error(field.line,
                               "index: expected \"Heading\" or \"Heading / Sub-entry\"");
            for (const auto& p : parts)
                if (p.size() > kIndexTextLimit)
                    return f.error(field.line,
                                   "index text \"" + p + "\" is longer than 45 characters");
            d.index.emplace_back(parts[0], parts.size() > 1 ? parts[1] : "");
        }
    return std::nullopt;
}

// A family of fixed items (the chemical table's): each item as given, sold
// by the unit at its own price.
std::optional<BuildError> fixedDrafts(Family& f, const Budget& budget,
                                      std::unordered_map<ItemNumber, const Family*>& taken,
                                      std::vector<Draft>& drafts) {
    // Each fixed item counts as a leading combination with a single last value, so leading and
    // position are both its place in the list.
    f.lastCount = 1;
    f.leadingCount = f.fixed.size();
    for (size_t k = 0; k < f.fixed.size(); ++k) {
        const Family::FixedItem& item = f.fixed[k];
        Draft d;
        d.family = &f;
        d.position = k;
        d.pageRank = k;
        d.leading = k;
        d.number = item.number;
        // taken is shared with the families made from axes, so a clash is found whichever kind
        // comes first.
        if (auto it = taken.find(d.number); it != taken.end())
            return f.error(0, "item number " + itemdb::formatItemNumber(d.number) +
                                  " is also made by family \"" + it->second->id + "\"");
        taken[d.number] = &f;
        for (int l = 0; l < 3; ++l)
            d.lines[l] = item.lines[l];
        // Fixed prices get no growth, variation or rounding to 5 cents; only their range is
        // checked.
        if (item.cents < 1 || item.cents > 0x7FFFFFFF)
            return f.error(0, "price out of range");
        if (item.page < 0 || item.page >= budget.pages)
            return f.error(0, "page " + std::to_string(item.page) + " is past the last page slot");
        d.spec.number = d.number;
        d.spec.price = static_cast<uint32_t>(item.cents);
        d.spec.priceWidth = f.width;
        d.spec.catalogPage = static_cast<uint16_t>(item.page);
        d.spec.liveMaterial = f.live;
        d.hazards = f.hazards;
        d.index = item.index;
        drafts.push_back(std::move(d));
    }
    return std::nullopt;
}

// The filler families give up items to meet the count, spread evenly over
// each family so that every product keeps most of its variants.
std::optional<BuildError> shortenFillers(const std::vector<Family>& families,
                                         const CatalogBudget& budget, std::vector<Draft>& drafts) {
    const Budget& counts = budget.counts();
    if (long(drafts.size()) < counts.items)
        return budget.error("items", "the families make " + std::to_string(drafts.size()) +
                                         " items, fewer than the " + std::to_string(counts.items) +
                                         " asked for");
    // Safe from wrapping below zero, because too few drafts has already returned an error.
    size_t excess = drafts.size() - size_t(counts.items);
    std::vector<bool> drop(drafts.size(), false);
    // Goes from the last family to the first, so fillers late in the list give up items before
    // earlier ones, and stops once the excess is gone.
    for (auto it = families.rbegin(); it != families.rend() && excess > 0; ++it) {
        if (!it->filler)
            continue;
        std::vector<size_t> own;
        // Compares addresses, so families must be the very vector the drafts were made from, not a
        // copy.
        for (size_t i = 0; i < drafts.size(); ++i)
            if (drafts[i].family == &*it)
                own.push_back(i);
        const size_t give = std::min(excess, own.size());
        // Takes the middle of each of "give" equal stretches: 3 out of 10 drops places 10/6 = 1,
        // 30/6 = 5 and 50/6 = 8. As give is at most own.size(), no place comes twice.
        for (size_t j = 0; j < give; ++j)
            drop[own[(2 * j + 1) * own.size() / (2 * give)]] = true;
        excess -= give;
    }
    size_t kept = 0;
    for (size_t i = 0; i < drafts.size(); ++i)
        if (!drop[i]) {
            // Closes the gaps in place and keeps the order. A draft already in its place is left
            // alone, as moving it onto itself could empty its strings.
            if (kept != i)
                drafts[kept] = std::move(drafts[i]);
            ++kept;
        }
    drafts.resize(kept);
    // Reached with an excess only when every filler family has given up all its items.
    if (excess > 0)
        return budget.error("items", std::to_string(excess) +
                                         " items too many, and no filler family left to shorten");
    return std::nullopt;
}

// What the entry of a family with hazard classes shows: the icons of the
// classes all its items have, and each item's classes in words, by the axis
// value that sets them ("pH 10.00: irritant (...)"; by the first line where
// no single axis part does).
void describeHazards(Family& f, const std::vector<Draft>& drafts) {
    // A text that is just "{name}" lets the hazards differ by item. The label is then the first
    // part of the axis holding that name, so a hazard part listed second after a pH is shown by
    // the pH.
    std::string part = f.hazardsText.value;
    const bool perItem = part.size() > 2 && part.front() == '{' && part.back() == '}';
    part = perItem ? part.substr(1, part.size() - 2) : "";
    std::string labelPart; // the first part of the axis that carries it
    for (const auto& axis : f.axes)
        if (std::find(axis.names.begin(), axis.names.end(), part) != axis.names.end())
            labelPart = axis.names.front();
    std::vector<std::pair<HazardSet, std::vector<std::string>>> groups;
    // Starts with all bits set and keeps those every item has. Items with flammable and toxic (1 +
    // 8) and corrosive and toxic (2 + 8) leave 8, so only the toxic icon is shown for both.
    HazardSet shared = 0xFF;
    for (const auto& d : drafts) {
        if (d.family != &f)
            continue;
        shared &= d.hazards;
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& group) { return group.first == d.hazards; });
        if (g == groups.end())
            g = groups.insert(groups.end(), {d.hazards, {}});
        const std::string label =
            labelPart.empty() ? d.lines[0] : axisParts(f, d.position)[labelPart];
        // Many items can share one axis value, so each label is listed once within its group.
        if (std::find(g->second.begin(), g->second.end(), label) == g->second.end())
            g->second.push_back(label);
    }
    auto classes = [](HazardSet set) {
        return set & NonHazardous ? std::string("not classified as hazardous") : hazardList(set);
    };
    f.hazards = shared;
    f.entryIcons = hazardIcons(shared);
    // With one set for the whole family, no labels are needed to tell the items apart.
    if (groups.size() == 1) {
        f.entryNote = groups.front().first & NonHazardous
                          ? "Not classified as hazardous; good laboratory practice still applies."
                          : "Hazards: " + hazardList(groups.front().first) + ".";
        return;
    }
    f.entryNote.clear();
    for (const auto& [set, labels] : groups) {
        std::string names;
        for (const auto& l : labels)
            names += (names.empty() ? "" : ", ") + l;
        f.entryNote += (f.entryNote.empty() ? "" : " ") + names + ": " + classes(set) + ".";
    }
}

// Each part a skip line names is a part of an axis, with that value.
std::optional<BuildError> checkSkips(const Family& f) {
    for (const auto& skip : f.skips)
        for (const auto& [name, value] : skip.parts) {
            // Told apart so that the message says whether the part's name or its value is wrong.
            // The names are checked here because expandFamilies looks them up with operator[],
            // which would quietly add a missing one.
            bool named = false, found = false;
            for (const auto& axis : f.axes)
                for (size_t k = 0; k < axis.names.size(); ++k)
                    if (axis.names[k] == name) {
                        named = true;
                        for (const auto& tuple : axis.values)
                            found = found || tuple[k] == value;
                    }
            if (!named)
                return f.error(skip.line, "skip: no axis part \"" + name + "\"");
            if (!found)
                return f.error(skip.line,
                               "skip: part \"" + name + "\" has no value \"" + value + "\"");
        }
    return std::nullopt;
}

// A family split over several catalog entries by its items' second
// description line is printed group by group, as the entries list it: its
// pages are numbered in that order, so that each entry's pages are its own
// (numbered by position, one group's items would share every page of the
// family with the other groups). Items that no entry shows keep to the
// group of their line, else follow the groups.
void pageByEntryGroups(const std::vector<Family>& families, ExpandedItems& out) {
    for (const auto& f : families) {
        // A family has no list here if none of its drafts are left.
        auto own = out.byFamily.find(f.id);
        if (!f.pagePer || own == out.byFamily.end())
            continue;
        std::vector<std::string> shown;
        // Only shown items decide whether and how the family is split; hidden ones still get a
        // page below.
        for (ItemIndex i : own->second)
            if (!out.drafts[i].hidden)
                shown.push_back(out.drafts[i].lines[1]);
        if (shown.size() <= kItemsPerEntry)
            continue;
        const LineGroups split = secondLineGroups(shown);
        if (split.lines.empty())
            continue;
        std::map<std::string, size_t> groupOfLine;
        for (size_t g = 0; g < split.lines.size(); ++g)
            groupOfLine.emplace(split.lines[g], g);
        std::vector<std::pair<size_t, ItemIndex>> order;
        for (ItemIndex i : own->second) {
            // Cut the same way as the group lines, or an item whose line ends in a comma would
            // miss its own group. Lines without a group go to the index after the last one.
            auto g = groupOfLine.find(withoutTrailingCommas(out.drafts[i].lines[1]));
            order.emplace_back(g == groupOfLine.end() ? split.lines.size() : g->second, i);
        }
        std::sort(order.begin(), order.end()); // by group, then item number
        for (size_t rank = 0; rank < order.size(); ++rank) {
            Draft& d = out.drafts[order[rank].second];
            d.pageRank = rank;
            // Counts pages by rank instead of position. A draft without a starting page keeps the
            // page it has.
            if (d.pageBase)
                d.spec.catalogPage = static_cast<uint16_t>(d.pageBase + long(rank) / f.pagePer);
        }
    }
}

} // namespace

// Stops at the first error, leaving families and out partly filled.
std::optional<BuildError> expandFamilies(std::vector<Family>& families, const CatalogBudget& budget,
                                         ExpandedItems& out) {
    Expander expander(budget.counts(), out);
    std::unordered_map<ItemNumber, const Family*> taken;
    for (auto& f : families) {
        if (!f.fixed.empty()) {
            if (auto e = fixedDrafts(f, budget.counts(), taken, out.drafts))
                return e;
            continue;
        }
        size_t combos = 1;
        for (const auto& a : f.axes)
            combos *= a.values.size();
        // The last axis supplies the two last digits of the item number, hence its limit of 100
        // values; all other axes together make the leading combinations.
        f.lastCount = f.axes.empty() ? 1 : f.axes.back().values.size();
        f.leadingCount = combos / f.lastCount;
        if (f.lastCount > 100)
            return f.error(0, "the last axis has more than 100 values (item number suffixes)");
        if (f.number + long(f.leadingCount - 1) * f.step > 99999)
            return f.error(0, "catalog numbers pass 99999");
        if (auto e = checkSkips(f))
            return e;
        std::vector<int> skipped(f.skips.size(), 0);
        for (size_t c = 0; c < combos; ++c) {
            Draft d;
            d.family = &f;
            d.position = c;
            d.pageRank = c;
            std::map<std::string, std::string> values = axisParts(f, c);
            bool skip = false;
            for (size_t s = 0; s < f.skips.size(); ++s)
                if (std::all_of(
                        f.skips[s].parts.begin(), f.skips[s].parts.end(),
                        [&](const auto& part) { return values[part.first] == part.second; })) {
                    // Does not stop at the first match: every skip line that fits is counted, or a
                    // line overlapping an earlier one would be reported below as matching nothing.
                    ++skipped[s];
                    skip = true;
                }
            if (skip)
                continue;
            d.leading = c / f.lastCount;
            const size_t suffix = c % f.lastCount;
            // With number 20300, step 2 and 3 values on the last axis, combination 7 has leading 2
            // and suffix 1, giving (20300 + 4) * 100 + 1 = 2030401. Skipped combinations leave
            // gaps, so adding a skip does not renumber the others.
            d.number =
                static_cast<ItemNumber>((f.number + long(d.leading) * f.step) * 100 + long(suffix));
            if (auto it = taken.find(d.number); it != taken.end())
                return f.error(0, "item number " + itemdb::formatItemNumber(d.number) +
                                      " is also made by family \"" + it->second->id + "\"");
            taken[d.number] = &f;
            if (auto e = expander.makeDraft(f, values, d))
                return e;
            out.drafts.push_back(std::move(d));
        }
        for (size_t s = 0; s < f.skips.size(); ++s)
            if (!skipped[s])
                return f.error(f.skips[s].line, "skip: no combination has these values");
        // Needs all drafts of the family, and runs before fillers are shortened, so items dropped
        // later still count in the note.
        if (!f.hazardsText.value.empty())
            describeHazards(f, out.drafts);
    }
    if (auto e = shortenFillers(families, budget, out.drafts))
        return e;
    // Numbers are unique by now, so the order is fully determined. Nothing may add, remove or move
    // drafts after byFamily is filled, as it holds their places.
    std::sort(out.drafts.begin(), out.drafts.end(),
              [](const Draft& a, const Draft& b) { return a.number < b.number; });
    for (size_t i = 0; i < out.drafts.size(); ++i)
        out.byFamily[out.drafts[i].family->id].push_back(static_cast<ItemIndex>(i));
    pageByEntryGroups(families, out);
    if (budget.counts().spreadPages)
        spreadPages(families, budget.counts().pages, out.drafts);
    return std::nullopt;
}

// Reads "selectors | count"; without a count defaultMax applies. The result is in ascending item
// number, whatever order the selectors were written in.
std::optional<BuildError> ExpandedItems::select(const SourceFile& file, int line,
                                                const std::string& text, size_t defaultMax,
                                                bool spread, std::vector<ItemIndex>& out) const {
    auto parts = splitTrim(text, "|");
    size_t max = defaultMax;
    if (parts.size() == 2) {
        auto n = parseNumberIn<long>(parts[1], 1, std::numeric_limits<long>::max());
        if (!n)
            return file.error(line, "expected a count after '|'");
        max = size_t(*n);
    } else if (parts.size() != 1) {
        return file.error(line, "more than one '|'");
    }
    // The items the comma-separated selectors of one list match.
    auto match = [&](const std::string& list,
                     std::set<ItemIndex>& found) -> std::optional<BuildError> {
        for (const auto& sel : splitTrim(list, ",")) {
            if (sel.empty())
                continue;
            bool any = false;
            if (sel.rfind("path:", 0) == 0) {
                const auto prefix = splitTrim(sel.substr(5), ">");
                for (size_t i = 0; i < drafts.size(); ++i) {
                    const auto& path = drafts[i].family->path;
                    if (pathStartsWith(path, prefix)) {
                        found.insert(static_cast<ItemIndex>(i));
                        any = true;
                    }
                }
            } else {
                // "family[PART=VALUE]": only the items with that value of an axis part.
                std::string pattern = sel, part, value;
                if (const size_t open = sel.find('['); open != std::string::npos) {
                    const size_t eq = sel.find('=', open);
                    if (sel.back() != ']' || eq == std::string::npos)
                        return file.error(line, "\"" + sel + "\": expected \"FAMILY[PART=VALUE]\"");
                    pattern = trim(sel.substr(0, open));
                    part = trim(sel.substr(open + 1, eq - open - 1));
                    // Leaves out the closing bracket: in "gel[SIZE=10]" the '=' is at 8 and the
                    // length 12, so 12 - 8 - 2 = 2 characters are taken, "10".
                    value = trim(sel.substr(eq + 1, sel.size() - eq - 2));
                }
                // The axis parts are worked out again from each draft's position. A part the
                // family does not have reads as empty and so does not match a value.
                for (const auto& [id, items] : byFamily) {
                    if (!globMatch(pattern, id))
                        continue;
                    for (ItemIndex i : items)
                        if (part.empty() ||
                            axisParts(*drafts[i].family, drafts[i].position)[part] == value) {
                            found.insert(i);
                            any = true;
                        }
                }
            }
            // Checked for each selector, so a misspelled one is reported even when its neighbours
            // match. Items already found by an earlier selector still count as a match.
            if (!any)
                return file.error(line, "\"" + sel + "\" selects no items");
        }
        return std::nullopt;
    };
    // "first; rest": the items of the first list come whole, the rest fill
    // what is left of the count.
    const auto lists = splitTrim(parts[0], ";");
    if (lists.size() > 2)
        return file.error(line, "more than one ';'");
    std::set<ItemIndex> first, rest;
    if (auto e = match(lists[0], first))
        return e;
    if (lists.size() == 2) {
        if (auto e = match(lists[1], rest))
            return e;
        // Keeps an item named by both lists from being taken twice.
        for (ItemIndex i : first)
            rest.erase(i);
    }
    auto take = [&](const std::set<ItemIndex>& found, size_t count, std::vector<ItemIndex>& to) {
        std::vector<ItemIndex> all(found.begin(), found.end());
        if (all.size() <= count)
            to.insert(to.end(), all.begin(), all.end());
        else if (spread)
            for (size_t k = 0; k < count; ++k)
                to.push_back(all[k * all.size() / count]);
        else
            to.insert(to.end(), all.begin(), all.begin() + long(count));
    };
    out.clear();
    // The count limits the first list too; the rest gets only what it leaves over.
    take(first, max, out);
    if (out.size() < max)
        take(rest, max - out.size(), out);
    // The two lists were appended one after the other, so their items have to be merged back into
    // number order.
    std::sort(out.begin(), out.end());
    return std::nullopt;
}

} // namespace kv::build
