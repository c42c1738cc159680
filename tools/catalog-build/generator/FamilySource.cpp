/*
 * Reads the family files of the catalog source into Family records and parses the dollar and
 * percent texts used in them. load reads the files in name order, gathers the "list" blocks of
 * them all, and only then hands each "family" block to loadFamily. That sends every field through
 * a table of handlers keyed by field name, or to readAxis for the "axis" keys, and each handler
 * writes into the one Family being filled. Every step returns an empty optional on success, and
 * the first error ends the load. checkWith is a separate pass over the finished families, so it
 * belongs after load.
 */
#include "generator/FamilySource.h"

#include "formats/NumberText.h"
#include "itemdb/ItemRecord.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <set>
#include <unordered_map>

namespace kv::build {

// Without a dot the whole text is dollars, so "4" gives 400. With one, exactly two characters must
// follow it: "4.50" gives 4 * 100 + 50 = 450, while "4.5" and "4." give nullopt rather than a
// guess at the cents.
std::optional<long> parseDollars(std::string_view s) {
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos) {
        auto whole = parseNumber<long>(s);
        return whole ? std::optional<long>(*whole * 100) : std::nullopt;
    }
    auto whole = parseNumber<long>(s.substr(0, dot));
    const std::string_view frac = s.substr(dot + 1);
    auto cents = frac.size() == 2 ? parseNumber<unsigned>(frac) : std::nullopt;
    if (!whole || !cents)
        return std::nullopt;
    return *whole * 100 + long(*cents);
}

// The percent sign is required. The range here is the widest a field takes: "growth" uses all of
// it, while "spread" and "discount" narrow the result themselves.
std::optional<int> parsePercent(std::string_view s) {
    if (s.empty() || s.back() != '%')
        return std::nullopt;
    return parseNumberIn<int>(s.substr(0, s.size() - 1), 0, 1000);
}

namespace {

// What a field handler sees: the field, the family it fills and the lists
// read so far.
struct FieldContext {
    // These are references into the source file, the list table and loadFamily's local Family, so
    // a context must not outlive the handling of its field.
    const SourceField& field;
    const SourceFile& file;
    const std::map<std::string, std::vector<Tuple>>& lists;
    Family& family;

    const std::string& value() const { return field.value; }
    // Puts the field's key in front of the message and its line in the position, so handlers need
    // only say what was expected.
    BuildError bad(const std::string& what) const {
        return file.error(field.line, field.key + ": " + what);
    }
    // Both bounds are allowed values. On an error the target keeps what it had, so the default in
    // Family stays in place.
    std::optional<BuildError> count(int& target, int lo, int hi) const {
        auto n = parseNumberIn<int>(field.value, lo, hi);
        if (!n)
            return bad("expected a number from " + std::to_string(lo) + " to " +
                       std::to_string(hi));
        target = *n;
        return std::nullopt;
    }
    std::optional<BuildError> yesNo(bool& target) const {
        if (field.value != "yes" && field.value != "no")
            return bad("expected yes or no");
        target = field.value == "yes";
        return std::nullopt;
    }
};

using FieldHandler = std::function<std::optional<BuildError>(const FieldContext&)>;

// The part names come from the key and the values from the text, with "|" between values and ";"
// between the parts of one. The key "axis size, code" with the value "S; 10 | M; 20" gives two
// names and the two tuples {S, 10} and {M, 20}.
std::optional<BuildError> readAxis(const FieldContext& c) {
    Axis axis;
    // Skips the five characters of "axis "; loadFamily calls this only for keys that start with
    // them.
    axis.names = splitTrim(std::string_view(c.field.key).substr(5), ",");
    for (const auto& value : splitTrim(c.value(), "|")) {
        if (!value.empty() && value[0] == '@') {
            auto it = c.lists.find(value.substr(1));
            if (it == c.lists.end())
                return c.bad("no list \"" + value.substr(1) + "\"");
            // A list's tuples are copied in at this place, so one axis can mix lists and values of
            // its own, and keeps their order.
            axis.values.insert(axis.values.end(), it->second.begin(), it->second.end());
        } else {
            axis.values.push_back(splitTrim(value, ";"));
        }
    }
    // Checked after the lists are merged in, because a list has no part count of its own: its
    // entries must fit the names of each axis that uses it.
    for (const auto& t : axis.values)
        if (t.size() != axis.names.size())
            return c.bad("value \"" + (t.empty() ? "" : t[0]) + "\" does not have " +
                         std::to_string(axis.names.size()) + " parts");
    // A list block without fields leaves the axis empty, and an axis without values would allow no
    // combinations.
    if (axis.values.empty())
        return c.bad("no values");
    c.family.axes.push_back(std::move(axis));
    return std::nullopt;
}

// "QUANTITY PERCENT%", "QUANTITY at DOLLARS" or "quote", then "every N".
std::optional<BuildError> readDiscount(const FieldContext& c) {
    Discount& d = c.family.discount;
    auto parts = splitTrim(c.value(), " ");
    size_t i = 0;
    if (parts.empty())
        return c.bad("expected \"QUANTITY PERCENT%\" or \"quote\"");
    if (parts[0] == "quote") {
        d.quantity = 65535;
        i = 1;
    } else {
        // Both ends of the range are kept free: 0 in Discount means no discount and 65535 marks a
        // quote.
        auto q = parseNumberIn<long>(parts[0], 1, 65534);
        if (!q || parts.size() < 2)
            return c.bad("expected \"QUANTITY PERCENT%\", \"QUANTITY at DOLLARS\" or \"quote\"");
        d.quantity = *q;
        if (parts[1] == "at") {
            // A price of 0 is refused because 0 in Discount::price means that no fixed price was
            // given.
            auto price = parts.size() > 2 ? parseDollars(parts[2]) : std::nullopt;
            if (!price || *price <= 0)
                return c.bad("expected a unit price in dollars after \"at\"");
            d.price = *price;
            i = 3;
        } else {
            auto p = parsePercent(parts[1]);
            if (!p || *p >= 100)
                return c.bad("expected \"QUANTITY PERCENT%\", \"QUANTITY at DOLLARS\" or "
                             "\"quote\"");
            d.percent = *p;
            i = 2;
        }
    }
    if (i < parts.size()) {
        const auto n = i + 1 < parts.size()
                           ? parseNumberIn<int>(parts[i + 1], 1, std::numeric_limits<int>::max())
                           : std::nullopt;
        if (parts[i] != "every" || !n || i + 2 != parts.size())
            return c.bad("expected \"every N\" after the discount");
        d.every = *n;
    }
    return std::nullopt;
}

// "NAME = VALUE, NAME = VALUE": the combinations not to make.
std::optional<BuildError> readSkip(const FieldContext& c) {
    Family::Skip skip;
    skip.line = c.field.line;
    for (const auto& part : splitTrim(c.value(), ",")) {
        // Splits at the first "=", so a value may contain another one. A part without "=" ends up
        // with an empty name and is refused below.
        const size_t eq = part.find('=');
        const std::string name = eq == std::string::npos ? "" : trim(part.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(part.substr(eq + 1));
        if (name.empty() || value.empty())
            return c.bad("expected \"PART = VALUE, PART = VALUE\"");
        // The names are not matched against the axes here, since an axis line may still follow
        // further down in the block.
        skip.parts.emplace_back(name, value);
    }
    c.family.skips.push_back(std::move(skip));
    return std::nullopt;
}

// The fields of a [family] block; "axis NAME, NAME" is read by readAxis.
const std::unordered_map<std::string, FieldHandler>& fieldHandlers() {
    auto line = [](const FieldContext& c) {
        // The fifth character of the key picks the slot: "line1" gives '1' - '1' = 0 and "line3"
        // gives 2. The function must stay registered for line1 to line3 only, as text has three
        // elements.
        c.family.text[c.field.key[4] - '1'] = c.field;
        return std::optional<BuildError>();
    };
    // Built on the first call and shared by all families, so handlers must keep no state of their
    // own; everything they change is reached through the context.
    static const std::unordered_map<std::string, FieldHandler> handlers = {
        {"path",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.path = splitTrim(c.value(), ">");
             return std::nullopt;
         }},
        {"number",
         [](const FieldContext& c) -> std::optional<BuildError> {
             // Zero is outside the range because loadFamily takes a number of 0 to mean that the
             // field was not given.
             auto n = parseNumberIn<long>(c.value(), 1, 99999);
             if (!n)
                 return c.bad("expected a five-digit catalog number");
             c.family.number = *n;
             return std::nullopt;
         }},
        {"step",
         [](const FieldContext& c) -> std::optional<BuildError> {
             int s = 0;
             if (auto e = c.count(s, 1, 1000))
                 return e;
             c.family.step = s;
             return std::nullopt;
         }},
        {"title",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.title = c.value();
             return std::nullopt;
         }},
        {"text",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.about = c.value();
             return std::nullopt;
         }},
        {"line1", line},
        {"line2", line},
        {"line3", line},
        {"price",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.price = c.field;
             return std::nullopt;
         }},
        {"growth",
         [](const FieldContext& c) -> std::optional<BuildError> {
             auto p = parsePercent(c.value());
             if (!p)
                 return c.bad("expected a percentage");
             c.family.growth = *p;
             // growth is stored as a plain int, so its line is kept beside it for messages about
             // it.
             c.family.growthLine = c.field.line;
             return std::nullopt;
         }},
        {"spread",
         [](const FieldContext& c) -> std::optional<BuildError> {
             auto p = parsePercent(c.value());
             if (!p || *p > 50)
                 return c.bad("expected a percentage up to 50%");
             c.family.spread = *p;
             return std::nullopt;
         }},
        {"package",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.package = c.field;
             return std::nullopt;
         }},
        {"page",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.page = c.field;
             return std::nullopt;
         }},
        {"hazards",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.hazardsText = c.field;
             return std::nullopt;
         }},
        {"page per", [](const FieldContext& c) { return c.count(c.family.pagePer, 1, 1000); }},
        {"discount", readDiscount},
        {"skip", readSkip},
        {"live", [](const FieldContext& c) { return c.yesNo(c.family.live); }},
        {"filler", [](const FieldContext& c) { return c.yesNo(c.family.filler); }},
        {"discontinued",
         [](const FieldContext& c) { return c.count(c.family.discontinuedEvery, 1, 100000); }},
        {"hidden", [](const FieldContext& c) { return c.count(c.family.hiddenEvery, 1, 100000); }},
        {"unindexed",
         [](const FieldContext& c) { return c.count(c.family.noIndexEvery, 1, 100000); }},
        {"status",
         [](const FieldContext& c) -> std::optional<BuildError> {
             int s = 0;
             if (auto e = c.count(s, 0, 255))
                 return e;
             // The status is optional in Family, so an explicit 0 differs from no status field.
             // The discontinued bit is refused to leave "discontinued" as its only source: 2
             // passes, 3 does not.
             if (s & itemdb::record::StatusDiscontinued)
                 return c.bad("bit 0 is set by \"discontinued\"");
             c.family.status = static_cast<uint8_t>(s);
             return std::nullopt;
         }},
        {"width", [](const FieldContext& c) { return c.count(c.family.width, 1, 4); }},
        {"mfr",
         [](const FieldContext& c) -> std::optional<BuildError> {
             const std::string& v = c.value();
             if (v.empty() || v.size() > 3 || !std::all_of(v.begin(), v.end(), [](char ch) {
                     // The cast is needed because isupper is undefined for negative char values,
                     // which bytes outside ASCII can be.
                     return std::isupper(static_cast<unsigned char>(ch));
                 }))
                 return c.bad("expected one to three capital letters");
             c.family.mfr = v;
             return std::nullopt;
         }},
        {"index",
         [](const FieldContext& c) -> std::optional<BuildError> {
             c.family.index.push_back(c.field);
             return std::nullopt;
         }},
        {"with",
         [](const FieldContext& c) -> std::optional<BuildError> {
             // The names are only collected here; checkWith compares them with the family ids once
             // every family is known.
             for (auto& w : splitTrim(c.value(), ","))
                 if (!w.empty())
                     c.family.with.push_back(w);
             return std::nullopt;
         }},
        {"companions",
         [](const FieldContext& c) { return c.count(c.family.companions, 0, kMaxCompanions); }},
    };
    return handlers;
}

std::vector<std::filesystem::path> familyFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty range instead of an
    // exception, and load then reports that there are no family files.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "families", ec))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the order of the families and which error is
    // met first, so the same source gives the same result on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::optional<BuildError> FamilySource::load(const std::filesystem::path& sourceDir) {
    const auto files = familyFiles(sourceDir);
    if (files.empty())
        return BuildError{"families", 0, "no family files (*.txt)"};
    // Sized once before anything is read: each Family keeps a pointer to its SourceFile in here,
    // so the elements must not move afterwards.
    m_files.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (auto e =
                readSourceFile(files[i], "families/" + files[i].filename().string(), m_files[i]))
            return e;
    // Lists first: a family may use a list of a later file.
    for (const auto& file : m_files)
        for (const auto& block : file.blocks) {
            if (block.kind != "list")
                continue;
            // Tested before the operator[] below, which would create the entry. List names are
            // shared by all files, so the same name in two files is an error too.
            if (m_lists.count(block.name))
                return file.error(block.line, "list \"" + block.name + "\" defined twice");
            auto& values = m_lists[block.name];
            // Each field of a list is one tuple taken from its value; the key is not looked at.
            for (const auto& f : block.fields)
                values.push_back(splitTrim(f.value, ";"));
        }
    for (const auto& file : m_files)
        for (const auto& block : file.blocks) {
            if (block.kind == "list")
                continue;
            // A block without a kind is accepted as long as it holds no fields.
            if (block.kind.empty()) {
                if (!block.fields.empty())
                    return file.error(block.fields.front().line, "field outside a family");
                continue;
            }
            if (block.kind != "family")
                return file.error(block.line, "unknown block kind \"" + block.kind + "\"");
            if (auto e = loadFamily(file, block))
                return e;
        }
    // Done after all files are read, so duplicates across files are found as well. The error
    // points at the later of the two definitions.
    std::set<std::string> ids;
    for (const auto& f : m_families)
        if (!ids.insert(f.id).second)
            return f.error(0, "family \"" + f.id + "\" defined twice");
    return std::nullopt;
}

// Fills a local Family and adds it only after all checks have passed, so m_families never holds a
// half-read one.
std::optional<BuildError> FamilySource::loadFamily(const SourceFile& file,
                                                   const SourceBlock& block) {
    Family f;
    f.id = block.name;
    // Family::error reports through this pointer, so file must be the element in m_files and not a
    // copy.
    f.file = &file;
    f.line = block.line;
    const auto& handlers = fieldHandlers();
    for (const auto& field : block.fields) {
        const FieldContext context{field, file, m_lists, f};
        std::optional<BuildError> error;
        // Axis keys carry their part names and so cannot be looked up in the table; they are
        // matched by prefix instead.
        if (field.key.rfind("axis ", 0) == 0) {
            error = readAxis(context);
        } else if (auto it = handlers.find(field.key); it != handlers.end()) {
            error = it->second(context);
        } else {
            return file.error(field.line, "unknown field \"" + field.key + "\"");
        }
        if (error)
            return error;
    }
    // The required fields are checked after the loop because they may come in any order. Only
    // their presence counts here: the price, for one, is still unparsed text.
    if (f.path.empty() || f.path.front().empty())
        return file.error(block.line, "family \"" + f.id + "\" has no path");
    if (f.number == 0)
        return file.error(block.line, "family \"" + f.id + "\" has no number");
    if (f.text[0].value.empty())
        return file.error(block.line, "family \"" + f.id + "\" has no line1");
    if (f.price.value.empty())
        return file.error(block.line, "family \"" + f.id + "\" has no price");
    // Adding a family may move the earlier ones in memory, so pointers to families are to be taken
    // only after load has finished.
    m_families.push_back(std::move(f));
    return std::nullopt;
}

// Collects all ids first, so a family may name one that is defined later or in another file. Names
// must match an id in full; there is no wildcard here.
std::optional<BuildError> FamilySource::checkWith() const {
    std::set<std::string> ids;
    for (const auto& f : m_families)
        ids.insert(f.id);
    for (const auto& f : m_families)
        for (const auto& w : f.with)
            if (!ids.count(w))
                return f.error(0, "with: no family \"" + w + "\"");
    return std::nullopt;
}

} // namespace kv::build
