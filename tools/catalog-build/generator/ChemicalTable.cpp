/*
 * Reads the chemicals' source file into a table of sizes, grades and chemicals, and derives from
 * it the item records, hazard texts, icons and index entries. Reader fills the table in one pass
 * and stops at the first fault; makeChemicalItems then combines each chemical with the grades and
 * sizes it offers. The hazard functions share kClasses, which ties a class to its word, icon and
 * index heading. The two check functions work on finished data and return a list of all they find,
 * not just the first fault.
 */
#include "generator/ChemicalTable.h"

#include "formats/NumberText.h"
#include "generator/FamilyModel.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kv::build {

namespace {

// A restricted chemical is sold in small containers only.
constexpr double kRestrictedLimit = 500;

// One row per hazard class, used for parsing, printing, icons and index headings alike. An icon of
// 0 means that the class has none, and the code that looks for icons has to test for that.
struct ClassWord {
    HazardClass c;
    const char* word;
    int16_t icon;
    const char* heading; // index heading of the class
};

// The table's order, which is also the order the words are printed in.
constexpr ClassWord kClasses[] = {
    {Flammable, "flammable", 5, "Flammable Chemicals"},
    {Corrosive, "corrosive", 3, "Corrosive Chemicals"},
    {Oxidizer, "oxidizer", 2, "Oxidizers"},
    {Toxic, "toxic", 6, "Toxic Chemicals"},
    {HealthHazard, "health hazard", 0, "Health Hazards"},
    {Environmental, "environmental", 0, "Environmental Hazards"},
    {Irritant, "irritant", 0, "Irritants"},
    {NonHazardous, "non-hazardous", 4, "Non-Hazardous Chemicals"},
};

// "2.5 kg" -> grams; "500 mL" -> millilitres.
bool parseAmount(const std::string& text, ChemicalSize& size) {
    // Accepts exactly a number and a unit with a blank between them, so "500mL" is refused. The
    // size is written only after both parts have been accepted.
    auto parts = splitTrim(text, " ");
    if (parts.size() != 2)
        return false;
    auto value = parseNumber<double>(parts[0]);
    if (!value || *value <= 0)
        return false;
    // Each unit has its factor to grams or millilitres and a flag for volume, so "2.5 kg" becomes
    // 2500 with the flag off. The lookup heeds case: "ml" is not a unit.
    static const std::map<std::string, std::pair<double, bool>> units = {
        {"g", {1, false}}, {"kg", {1000, false}}, {"mL", {1, true}}, {"L", {1000, true}}};
    auto it = units.find(parts[1]);
    if (it == units.end())
        return false;
    size.amount = *value * it->second.first;
    size.volume = it->second.second;
    return true;
}

// Lowers letters, keeps digits and turns each run of other characters into one hyphen, with none
// at either end: "Sodium Chloride (NaCl)" gives "sodium-chloride-nacl".
std::string lowerSlug(const std::string& name) {
    std::string slug;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            slug.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        else if (!slug.empty() && slug.back() != '-')
            slug.push_back('-');
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

// Goes through the file once, block by block. Names of sizes, grades, containers and shelf lives
// are looked up at the moment a chemical uses them, so their tables must stand above the chemicals
// in the file.
class Reader {
public:
    Reader(const SourceFile& file, ChemicalTable& out) : m_file(file), m_out(out) {}

    std::optional<BuildError> read() {
        // Starts from an empty table, so nothing of an earlier read into the same object remains.
        m_out = ChemicalTable{};
        m_out.fileName = m_file.name;
        for (const auto& block : m_file.blocks) {
            std::optional<BuildError> e;
            if (block.kind.empty())
                e = header(block);
            else if (block.kind == "table")
                e = table(block);
            else if (block.kind == "chemical")
                e = chemical(block);
            else
                e = m_file.error(block.line, "unknown block kind \"" + block.kind + "\"");
            if (e)
                return e;
        }
        // These can be judged only after the last block, and they belong to no single line.
        if (m_out.path.empty())
            return m_file.error(0, "no \"path:\" for the chemicals");
        if (m_out.chemicals.empty())
            return m_file.error(0, "no chemicals");
        return std::nullopt;
    }

private:
    std::optional<BuildError> header(const SourceBlock& block) {
        for (const auto& f : block.fields) {
            if (f.key == "path") {
                m_out.path = splitTrim(f.value, ">");
            } else if (f.key == "first page" || f.key == "per page") {
                // Zero is refused for a reason beyond tidiness: makeChemicalItems divides by the
                // number of chemicals per page.
                auto n = parseNumberIn<long>(f.value, 1, 65535);
                if (!n)
                    return m_file.error(f.line, f.key + ": expected a number from 1 to 65535");
                (f.key == "first page" ? m_out.firstPage : m_out.perPage) = *n;
            } else if (f.key == "with") {
                for (auto& w : splitTrim(f.value, ","))
                    if (!w.empty())
                        m_out.with.push_back(w);
            } else {
                return m_file.error(f.line, "unknown field \"" + f.key + "\"");
            }
        }
        return std::nullopt;
    }

    std::optional<BuildError> table(const SourceBlock& block) {
        for (const auto& f : block.fields) {
            auto parts = splitTrim(f.value, " ");
            // A block named just "sizes" fills the table with the empty name, and "sizes liquid"
            // fills the one named "liquid". A chemical without a "sizes" field uses the unnamed
            // one.
            if (block.name == "sizes" || block.name.rfind("sizes ", 0) == 0) {
                ChemicalSize s;
                s.table = block.name == "sizes" ? "" : trim(block.name.substr(6));
                s.text = f.key;
                s.line = f.line;
                // The suffix becomes the last two digits of the item number, hence the limit of
                // 99.
                const auto suffix =
                    parts.size() == 2 ? parseNumberIn<int>(parts[0], 0, 99) : std::nullopt;
                // An unreadable factor becomes 0 and so fails the same test as a factor that is
                // not positive.
                const double factor =
                    parts.size() == 2 ? parseNumber<double>(parts[1]).value_or(0) : 0;
                // parseAmount also fills in the amount and the volume flag of s, so this call is
                // more than a test.
                if (!parseAmount(f.key, s) || !suffix || factor <= 0)
                    return m_file.error(f.line,
                                        "expected \"AMOUNT UNIT: SUFFIX FACTOR\" (\"2.5 kg: 06 "
                                        "10.50\"), units g, kg, mL, L");
                s.suffix = *suffix;
                s.factor = factor;
                // Within one table, a repeated suffix would give two sizes the same item number,
                // and a repeated text would leave an offer unable to tell them apart. Different
                // tables may share both.
                for (const auto& other : m_out.sizes)
                    if (other.table == s.table &&
                        (other.suffix == s.suffix || other.text == s.text))
                        return m_file.error(f.line, "size \"" + s.text + "\" or suffix " +
                                                        parts[0] + " given twice");
                m_out.sizes.push_back(s);
            } else if (block.name == "grades") {
                const auto offset =
                    parts.size() == 2 ? parseNumberIn<int>(parts[0], 0, 9) : std::nullopt;
                const double factor =
                    parts.size() == 2 ? parseNumber<double>(parts[1]).value_or(0) : 0;
                if (!offset || factor <= 0)
                    return m_file.error(f.line, "expected \"GRADE: OFFSET FACTOR\"");
                m_out.grades.push_back({f.key, *offset, factor});
            } else if (block.name == "containers") {
                // Limited to 0 and 1 because grades take steps of two in the catalog number, which
                // leaves one unit for the container.
                auto offset = parseNumberIn<int>(f.value, 0, 1);
                if (!offset)
                    return m_file.error(f.line, "expected \"CONTAINER: 0\" or \"CONTAINER: 1\"");
                m_containers[f.key] = *offset;
            } else if (block.name == "shelf life") {
                // Starts at 1, as 0 in a chemical stands for no shelf life icon.
                auto icon = parseNumberIn<int>(f.value, 1, 21);
                if (!icon)
                    return m_file.error(f.line, "expected \"SHELF LIFE: ICON\"");
                m_shelf[f.key] = *icon;
            } else {
                return m_file.error(block.line, "unknown table \"" + block.name + "\"");
            }
        }
        // The curve is checked as soon as a sizes block ends, over the sizes read up to then.
        if (block.name.rfind("sizes", 0) == 0)
            return checkSizeCurve();
        return std::nullopt;
    }

    // Economies of scale: a larger size costs more, but less per gram.
    std::optional<BuildError> checkSizeCurve() const {
        // Compares each size with every larger one of the same table and kind, grams apart from
        // millilitres. If 100 g has factor 1, then 500 g needs a factor above 1 and below 5, since
        // 5 would cost the same per gram.
        for (const auto& a : m_out.sizes)
            for (const auto& b : m_out.sizes)
                if (a.table == b.table && a.volume == b.volume && a.amount < b.amount &&
                    (b.factor <= a.factor || b.factor / b.amount >= a.factor / a.amount))
                    return m_file.error(b.line, "size \"" + b.text + "\" must cost more than \"" +
                                                    a.text + "\", and less per unit");
        return std::nullopt;
    }

    // Reads one chemical's fields in file order, then checks what can be judged only when all are
    // known. An offer is resolved against the size table chosen so far, so a "sizes" field has to
    // come before the offers.
    std::optional<BuildError> chemical(const SourceBlock& block) {
        Chemical c;
        c.name = block.name;
        c.line = block.line;
        // The name is printed unchanged as the first description line, so it must fit that line.
        if (c.name.size() > kLineLimit)
            return m_file.error(block.line, "name \"" + c.name + "\" is longer than 34 characters");
        for (const auto& f : block.fields) {
            auto bad = [&](const std::string& what) {
                return m_file.error(f.line, f.key + ": " + what);
            };
            if (f.key == "formula") {
                c.formula = f.value;
            } else if (f.key == "number") {
                // The range excludes 0, which the check for missing fields below reads as "not
                // given".
                auto n = parseNumberIn<long>(f.value, 1, 99999);
                if (!n)
                    return bad("expected a five-digit catalog number");
                c.number = *n;
            } else if (f.key == "section") {
                c.section = f.value;
            } else if (f.key == "path") {
                c.path = splitTrim(f.value, ">");
            } else if (f.key == "page") {
                auto n = parseNumberIn<long>(f.value, 1, 65535);
                if (!n)
                    return bad("expected a page number");
                c.page = *n;
            } else if (f.key == "form") {
                c.form = f.value;
            } else if (f.key == "line3") {
                c.line3 = f.value;
            } else if (f.key == "sizes") {
                c.sizeTable = f.value;
                if (std::none_of(m_out.sizes.begin(), m_out.sizes.end(),
                                 [&](const ChemicalSize& x) { return x.table == c.sizeTable; }))
                    return bad("no table \"sizes " + f.value + "\"");
            } else if (f.key == "hazards") {
                // The line is kept even if the value is then refused, and its being set later
                // tells checkChemicalHazards that the field was present.
                c.hazardsLine = f.line;
                std::string error;
                auto classes = parseHazards(f.value, error);
                if (!classes)
                    return bad(error);
                c.hazards = *classes;
            } else if (f.key == "restricted") {
                if (f.value != "yes" && f.value != "no")
                    return bad("expected yes or no");
                c.restricted = f.value == "yes";
            } else if (f.key == "price") {
                // A price of zero is refused here, so a baseCents of 0 can only mean that no price
                // was given.
                auto p = parseDollars(f.value);
                if (!p || *p <= 0)
                    return bad("expected dollars, as 4.85");
                c.baseCents = *p;
            } else if (f.key == "container") {
                auto it = m_containers.find(f.value);
                if (it == m_containers.end())
                    return bad("no container \"" + f.value + "\" in the containers table");
                c.container = f.value;
                c.containerOffset = it->second;
            } else if (f.key == "shelf life") {
                auto it = m_shelf.find(f.value);
                if (it == m_shelf.end())
                    return bad("no shelf life \"" + f.value + "\" in the shelf life table");
                c.shelfIcon = it->second;
            } else if (f.key.rfind("offer ", 0) == 0) {
                if (auto e = offer(f, c))
                    return e;
            } else {
                return m_file.error(f.line, "unknown field \"" + f.key + "\"");
            }
        }
        // Names the first required field that is missing. A chemical needs a section or a path,
        // not both. Page, formula, form and hazards are not demanded here; hazards have their own
        // check in checkChemicalHazards.
        const char* missing = c.number == 0                         ? "number"
                              : c.baseCents == 0                    ? "price"
                              : c.container.empty()                 ? "container"
                              : c.section.empty() && c.path.empty() ? "section"
                              : c.offers.empty()                    ? "offer"
                                                                    : nullptr;
        if (missing)
            return m_file.error(block.line,
                                "chemical \"" + c.name + "\" has no \"" + missing + "\"");
        // Waits until all fields are read, because "restricted" may follow the offers. Amounts are
        // already in grams or millilitres, so one limit serves both: "0.5 kg" is 500 and passes,
        // while "1 L" is 1000 and fails.
        if (c.restricted)
            for (const auto& o : c.offers)
                for (size_t s : o.sizes)
                    if (m_out.sizes[s].amount > kRestrictedLimit)
                        return m_file.error(o.line,
                                            "a restricted chemical is sold in 500 g or 500 mL "
                                            "at most, not \"" +
                                                m_out.sizes[s].text + "\"");
        m_out.chemicals.push_back(std::move(c));
        return std::nullopt;
    }

    std::optional<BuildError> offer(const SourceField& f, Chemical& c) {
        ChemicalOffer o;
        o.line = f.line;
        // Takes off the leading "offer "; the rest of the key is the grade's name.
        const std::string grade = trim(f.key.substr(6));
        auto g = std::find_if(m_out.grades.begin(), m_out.grades.end(),
                              [&](const ChemicalGrade& x) { return x.name == grade; });
        if (g == m_out.grades.end())
            return m_file.error(f.line, "no grade \"" + grade + "\" in the grades table");
        // Grades and sizes are kept as positions in the table's vectors, which stay right when the
        // vectors grow. Reordering those vectors afterwards would break the offers.
        o.grade = size_t(g - m_out.grades.begin());
        for (const auto& text : splitTrim(f.value, ",")) {
            auto s =
                std::find_if(m_out.sizes.begin(), m_out.sizes.end(), [&](const ChemicalSize& x) {
                    // The same size text may occur in several tables, so the table's name has to
                    // match as well.
                    return x.table == c.sizeTable && x.text == text;
                });
            if (s == m_out.sizes.end())
                return m_file.error(f.line, "no size \"" + text + "\" in the sizes table" +
                                                (c.sizeTable.empty() ? "" : " " + c.sizeTable));
            o.sizes.push_back(size_t(s - m_out.sizes.begin()));
        }
        for (const auto& other : c.offers)
            if (other.grade == o.grade)
                return m_file.error(f.line, "grade \"" + grade + "\" offered twice");
        c.offers.push_back(std::move(o));
        return std::nullopt;
    }

    const SourceFile& m_file;
    ChemicalTable& m_out;
    std::map<std::string, int> m_containers, m_shelf;
};

} // namespace

// Expects a single class; a combination of classes matches no row and gives null.
const char* hazardWord(HazardClass c) {
    for (const auto& w : kClasses)
        if (w.c == c)
            return w.word;
    return nullptr;
}

// The words come out in the order of kClasses, whatever order the source listed them in. An empty
// set gives an empty string.
std::string hazardWords(HazardSet set) {
    std::string out;
    for (const auto& w : kClasses)
        if (set & w.c)
            out += (out.empty() ? "" : ", ") + std::string(w.word);
    return out;
}

// Accepts the words in any order, and a repeated word changes nothing, as it sets the same bit
// again. The error text is written only when the result is empty.
std::optional<HazardSet> parseHazards(const std::string& words, std::string& error) {
    HazardSet set = 0;
    for (const auto& word : splitTrim(words, ",")) {
        auto it = std::find_if(std::begin(kClasses), std::end(kClasses),
                               [&](const ClassWord& w) { return word == w.word; });
        if (it == std::end(kClasses)) {
            error = "unknown hazard class \"" + word +
                    "\" (flammable, corrosive, oxidizer, toxic, health hazard, environmental, "
                    "irritant, non-hazardous)";
            return std::nullopt;
        }
        set |= it->c;
    }
    return set;
}

// Semicolons separate the spelled-out classes because their own texts contain commas. Flammable,
// toxic and irritant together give "flammable, toxic; irritant (harmful if swallowed, irritates
// skin or eyes)".
std::string hazardList(HazardSet set) {
    // The classes without an icon are spelled out: the icons cannot say them.
    static const std::pair<HazardClass, const char*> spelled[] = {
        {HealthHazard, "health hazard (may cause cancer or harm genes, fertility or organs)"},
        {Environmental, "environmental hazard (toxic to aquatic life)"},
        {Irritant, "irritant (harmful if swallowed, irritates skin or eyes)"},
    };
    // The mask keeps the classes to be spelled out from being listed twice, and leaves out
    // non-hazardous, for which hazardStatement has its own sentence.
    std::string list = hazardWords(set & (Flammable | Corrosive | Oxidizer | Toxic));
    for (const auto& [cls, words] : spelled)
        if (set & cls)
            list += (list.empty() ? "" : "; ") + std::string(words);
    return list;
}

// The test for a nonzero icon keeps icon 0 from matching the first class that has none. An icon
// that stands for no class gives the empty set.
HazardSet hazardOfIcon(int16_t icon) {
    for (const auto& w : kClasses)
        if (w.icon && w.icon == icon)
            return w.c;
    return 0;
}

// The general chemicals icon comes first, even for an empty set. Classes without an icon add
// nothing, so corrosive with irritant gives that icon and 3.
std::vector<int16_t> hazardIcons(HazardSet set) {
    std::vector<int16_t> icons{kChemicalsIcon};
    for (const auto& w : kClasses)
        if ((set & w.c) && w.icon)
            icons.push_back(w.icon);
    return icons;
}

std::optional<BuildError> readChemicalTable(const SourceFile& file, ChemicalTable& out) {
    return Reader(file, out).read();
}

std::optional<BuildError> readChemicalTable(const std::filesystem::path& path,
                                            const std::string& shownName, ChemicalTable& out) {
    SourceFile file;
    if (auto e = readSourceFile(path, shownName, file))
        return e;
    return readChemicalTable(file, out);
}

std::string chemicalFamilyId(const Chemical& c) {
    // The form is part of the id, so two chemicals of the same name but different form become
    // separate families.
    return "chemical-" + lowerSlug(c.form.empty() ? c.name : c.name + " " + c.form);
}

std::string hazardStatement(const Chemical& c) {
    std::string text;
    if (c.hazards & NonHazardous)
        text = c.name + " is not classified as hazardous; good laboratory practice still applies.";
    else if (c.hazards)
        text = "Hazards of " + c.name + ": " + hazardList(c.hazards) + ".";
    // Named in the sentence: each entry's note reads as its own.
    if (c.restricted)
        text += " Restricted sale: we sell " + c.name +
                " to schools only, in small containers, and confirm the ship-to address before "
                "we ship.";
    return text;
}

// Makes one item for each size of each offer. It relies on what Reader has checked: offers point
// at existing grades and sizes, and each chemical has a section or a path.
std::optional<BuildError> makeChemicalItems(const ChemicalTable& table,
                                            std::vector<ChemicalItem>& out) {
    out.clear();
    // Remembers which chemical made a number, so that a clash can name the other one.
    std::map<itemdb::ItemNumber, size_t> taken;
    for (size_t ci = 0; ci < table.chemicals.size(); ++ci) {
        const Chemical& c = table.chemicals[ci];
        for (const auto& o : c.offers) {
            const ChemicalGrade& g = table.grades[o.grade];
            // Two units per grade and one for the container keep the combinations apart: 12340
            // with grade offset 3 and container 1 gives 12347, and size suffix 6 then makes the
            // item number 1234706.
            const long five = c.number + 2 * g.offset + c.containerOffset;
            if (five > 99999)
                return table.error(o.line, "catalog numbers pass 99999");
            for (size_t si : o.sizes) {
                const ChemicalSize& s = table.sizes[si];
                ChemicalItem item;
                item.number = static_cast<itemdb::ItemNumber>(five * 100 + s.suffix);
                item.chemical = ci;
                // Catalog numbers set too close together can meet: 12340 with grade offset 1 gives
                // 12342, the same as a chemical numbered 12342 with offset 0.
                if (auto [it, fresh] = taken.emplace(item.number, ci); !fresh)
                    return table.error(o.line, "item number " +
                                                   itemdb::formatItemNumber(item.number) +
                                                   " is also made by \"" +
                                                   table.chemicals[it->second].name + "\"");
                item.lines[0] = c.name;
                // A form, if given, takes the place of the grade's name on this line.
                item.lines[1] = (c.form.empty() ? g.name + " Grade" : c.form) + ", " + s.text;
                item.lines[2] = (c.line3.empty() ? c.container : c.line3) +
                                (c.restricted ? ", Restricted Sale" : "");
                // The name was checked while reading, but the other two lines are put together
                // here and may pass the limit only now.
                for (const auto& line : item.lines)
                    if (line.size() > kLineLimit)
                        return table.error(o.line,
                                           "line \"" + line + "\" is longer than 34 characters");
                // Plain multiplications: the same cents on every machine.
                long price = std::lround(double(c.baseCents) * g.factor * s.factor);
                // Rounds to the nearest multiple of five by integer division: 487 becomes 485 and
                // 488 becomes 490. Prices under a dollar keep their exact cents.
                if (price >= 100)
                    price = (price + 2) / 5 * 5; // prices end in 0 or 5 cents
                // A very small product may round to 0, so the lowest price is one cent.
                item.cents = std::max(price, 1L);
                // Without a page of its own, a chemical gets one from its place in the table: with
                // first page 300 and 20 per page, position 45 lands on page 302. Adding a chemical
                // in the middle can therefore move the later ones.
                item.page = c.page ? c.page : table.firstPage + long(ci) / table.perPage;
                auto& index = item.index;
                // One sub-entry per grade, not per size: the index has room
                // for what other products need too.
                index.emplace_back(c.name, c.form.empty() ? g.name + " Grade" : c.form);
                if (!c.formula.empty())
                    index.emplace_back(c.formula, c.name);
                // With no section, the last step of the chemical's own path serves as the heading.
                index.emplace_back(c.section.empty() ? c.path.back() : c.section, c.name);
                for (const auto& w : kClasses)
                    if (c.hazards & w.c)
                        index.emplace_back(w.heading, c.name);
                if (c.restricted)
                    index.emplace_back("Restricted Chemicals", c.name);
                out.push_back(std::move(item));
            }
        }
    }
    // Items were made chemical by chemical, which need not be in number order. No two numbers are
    // equal at this point, so the order is fully determined.
    std::sort(out.begin(), out.end(),
              [](const ChemicalItem& a, const ChemicalItem& b) { return a.number < b.number; });
    return std::nullopt;
}

// Asks of every chemical a hazards field that names at least one class, and lets non-hazardous
// stand only by itself. Without the field, the fault is reported at the chemical's own line.
std::vector<BuildError> checkChemicalHazards(const ChemicalTable& table) {
    std::vector<BuildError> errors;
    for (const auto& c : table.chemicals) {
        if (!c.hazardsLine || !c.hazards)
            errors.push_back(
                table.error(c.hazardsLine ? c.hazardsLine : c.line,
                            "chemical \"" + c.name + "\" has no hazard data (hazards: ...)"));
        else if ((c.hazards & NonHazardous) && c.hazards != NonHazardous)
            errors.push_back(
                table.error(c.hazardsLine, "chemical \"" + c.name +
                                               "\": non-hazardous stands with no other class"));
    }
    return errors;
}

// Compares the icons of an entry with the hazards of the chemicals among its items. The
// non-hazardous icon is checked like the others, so it contradicts a chemical classed as toxic.
std::vector<BuildError>
checkHazardIcons(const std::vector<IconedEntry>& entries,
                 const std::map<itemdb::ItemNumber, ChemicalOfItem>& chemicals) {
    std::vector<BuildError> errors;
    for (const auto& e : entries) {
        for (int16_t icon : e.icons) {
            const HazardSet cls = hazardOfIcon(icon);
            if (!cls)
                continue;
            // Cleared for each icon of an entry, so a chemical sold in many sizes is reported once
            // per icon and not once per item.
            std::set<std::string> reported;
            for (auto number : e.items) {
                auto it = chemicals.find(number);
                // The order of the tests matters: a name is put into reported only after its item
                // is known to contradict the icon. Items that are not chemicals are passed over.
                if (it == chemicals.end() || (it->second.hazards & cls) ||
                    !reported.insert(it->second.name).second)
                    continue;
                const ChemicalOfItem& c = it->second;
                errors.push_back({e.file, e.line,
                                  "entry \"" + e.title + "\": icon " + std::to_string(icon) + " (" +
                                      hazardWord(static_cast<HazardClass>(cls)) + ") contradicts " +
                                      itemdb::formatItemNumber(number) + " " + c.name + " (" +
                                      (c.hazards ? hazardWords(c.hazards) : "no hazard data") +
                                      ")"});
            }
        }
    }
    return errors;
}

} // namespace kv::build
