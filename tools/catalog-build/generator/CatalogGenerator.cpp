/*
 * Builds a whole catalog in memory from a directory of text sources. Family blocks are expanded
 * into drafts, one per combination of axis values, and the drafts are trimmed to the wanted count
 * and sorted by number. From then on a draft's position is its ItemIndex, by which index, pages,
 * categories and companions refer to it. Words are chosen once the descriptions and the trimmed
 * index are known, and only then can texts be encoded and tables written. The steps share their
 * data through the Generator's members, and the first error ends the run.
 */
#include "generator/CatalogGenerator.h"

#include "formats/SearchTableWriter.h"
#include "formats/TextEncoder.h"
#include "formats/WordBankWriter.h"
#include "generator/SourceFile.h"
#include "itemdb/ItemRecord.h"
#include "itemdb/TableIds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace kv::build {

namespace {

using itemdb::ItemIndex;
using itemdb::ItemNumber;

// Also the longest text writeShortDescriptions accepts, so a description's first line can be
// reused there unchanged.
constexpr size_t kLineLimit = 34;
constexpr size_t kIndexTextLimit = 45;
// Words shorter or longer than these bounds stay out of the bank; the encoder then spells them out
// by fragments and characters.
constexpr size_t kMinWord = 2;
constexpr size_t kMaxWord = 21;
constexpr int kMaxCompanions = 10;

// A fixed mixing function: the source decides everything, so "random"
// choices (price spread, companions) must come from the item itself.
uint64_t mix(uint64_t x) {
    // The steps are those of SplitMix64. Unsigned arithmetic wraps in a defined way, so a given
    // number yields the same value on every platform.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool hasLetter(std::string_view w) {
    return std::any_of(w.begin(), w.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Accepts a string only if the whole of it is a number: "12x" fails because stol stops after two
// characters, and text without digits or a value too large for long fails through the exception.
// The sign is kept, so callers check the range themselves.
std::optional<long> parseInt(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    size_t used = 0;
    try {
        long v = std::stol(s, &used);
        if (used != s.size())
            return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// "4.50" or "4" dollars -> cents.
std::optional<long> parseDollars(const std::string& s) {
    // Cents need exactly two digits: "4.50" gives 4 * 100 + 5 * 10 + 0 = 450, while "4.5" is
    // refused rather than read as 4 dollars and 5 cents.
    const size_t dot = s.find('.');
    if (dot == std::string::npos) {
        auto whole = parseInt(s);
        return whole ? std::optional<long>(*whole * 100) : std::nullopt;
    }
    auto whole = parseInt(s.substr(0, dot));
    const std::string frac = s.substr(dot + 1);
    if (!whole || frac.size() != 2 || !std::isdigit(static_cast<unsigned char>(frac[0])) ||
        !std::isdigit(static_cast<unsigned char>(frac[1])))
        return std::nullopt;
    return *whole * 100 + (frac[0] - '0') * 10 + (frac[1] - '0');
}

// The bound of 1000 is the widest one needed, for growth; the spread and discount fields narrow
// the result further.
std::optional<int> parsePercent(const std::string& s) {
    if (s.empty() || s.back() != '%')
        return std::nullopt;
    auto v = parseInt(s.substr(0, s.size() - 1));
    if (!v || *v < 0 || *v > 1000)
        return std::nullopt;
    return static_cast<int>(*v);
}

// The index collation: blanks for '/' and '-', no case, some marks skipped.
std::string collationKey(std::string_view text) {
    // For example, Wire/Rope, 3" becomes WIRE ROPE 3: the slash turns into a blank, the comma and
    // the inch mark vanish. Different texts can share a key, so it must not serve as an identity.
    std::string key;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E || c == '\'' || c == '"' || c == ',')
            continue;
        if (c == '/' || c == '-')
            c = ' ';
        key.push_back(static_cast<char>(std::toupper(c)));
    }
    return key;
}

bool collationLess(const std::string& a, const std::string& b) {
    const std::string ka = collationKey(a), kb = collationKey(b);
    if (ka != kb)
        return ka < kb;
    // Texts with the same key are ordered by their bytes, which keeps the order of such headings
    // fixed and the comparison fit for std::sort.
    return a < b;
}

bool globMatch(std::string_view pattern, std::string_view text) {
    if (pattern.empty())
        return text.empty();
    // The star tries each possible length, from nothing to the rest of the text, and matches what
    // follows it by recursion. "bolt-*" thus matches "bolt-" and "bolt-hex" but not "bolt".
    // Letters are compared with regard to case.
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= text.size(); ++i)
            if (globMatch(pattern.substr(1), text.substr(i)))
                return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && globMatch(pattern.substr(1), text.substr(1));
}

// Fills the places from the right and pads with zeros: 71 in four places is "001Z", as 71 = 1 * 36
// + 35. Higher digits that find no place are dropped, so callers reduce the value first.
std::string base36(uint64_t v, int digits) {
    static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s(digits, '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[i] = alphabet[v % 36];
        v /= 36;
    }
    return s;
}

using Tuple = std::vector<std::string>;

// One dimension of variation. An axis can carry several names whose parts change together: each
// tuple in values holds one part per name, in the same order, which loadFamily checks.
struct Axis {
    std::vector<std::string> names;
    std::vector<Tuple> values;
};

// A price of 0 means that the percentage applies. The field every counts positions within the
// family, so that only one item in that many gets the discount.
struct Discount {
    long quantity = 0; // 0 none, 65535 quote marker
    int percent = 0;
    long price = 0; // a fixed discount price per unit, cents, instead of the percentage
    int every = 1;
};

// The parsed form of one family block. Templates are kept as whole SourceFields, so that an error
// found during expansion can still name the line they came from.
struct Family {
    std::string id;
    // Points into m_familyFiles, whose elements must stay in place as long as families are in use.
    const SourceFile* file = nullptr;
    int line = 0;
    std::vector<std::string> path;
    long number = 0;
    long step = 1;
    SourceField text[3];
    std::vector<Axis> axes;
    SourceField price, package, page;
    int growth = 0;
    int spread = 6;
    int pagePer = 0;
    Discount discount;
    bool live = false;
    int discontinuedEvery = 0, hiddenEvery = 0, noIndexEvery = 0;
    std::optional<uint8_t> status;
    int width = 0;
    std::string mfr;
    std::vector<SourceField> index;
    std::vector<std::string> with;
    int companions = 4;
    bool filler = false;
    // Set by expandFamilies. The last axis gives the two-digit suffix of the item number, the
    // other axes together pick the catalog number before it.
    size_t leadingCount = 1, lastCount = 1;

    BuildError error(int at, const std::string& message) const {
        // Passing 0 stands for the family as a whole and reports the line of its block.
        return file->error(at ? at : line, message);
    }
};

// One item on its way to the tables. It points to its family, so m_families must not grow once
// drafts exist.
struct Draft {
    const Family* family = nullptr;
    // Counted before filler items are dropped, so the values can have gaps afterwards; prices,
    // pages and the "every N" rules still depend on it.
    size_t position = 0; // within the family
    size_t leading = 0;  // combination of the leading axes
    ItemNumber number = 0;
    std::string lines[3];
    ItemSpec spec;
    bool hidden = false;
    bool noIndex = false;
    std::vector<std::pair<std::string, std::string>> index; // heading, sub-entry ("" none)
};

// What is filed under one index heading. Sets are used because families and index.txt may name the
// same item for the same place, and because they hand the items on in ascending order.
struct HeadingData {
    std::set<ItemIndex> items;
    std::map<std::string, std::set<ItemIndex>> subs;
    // An item filed under two sub-entries counts twice here; the sum serves to rank headings, not
    // to count distinct items.
    size_t total() const {
        size_t n = items.size();
        for (const auto& [text, s] : subs)
            n += s.size();
        return n;
    }
};

// The counts set by catalog.txt. They fix the sizes of the tables, and the entries figure covers
// headings and sub-entries together.
struct Budget {
    long items = 0, group1 = 0, group2 = 0, group3 = 0, entries = 0, headings = 0, pages = 0,
         shortDescriptions = 0, subCategories = 0, unread = 0;
};

class Generator {
public:
    // Keeps a reference to the result, which must outlive the generator.
    Generator(const std::filesystem::path& dir, GeneratedCatalog& out) : m_dir(dir), m_out(out) {}

    // The order matters. Sorting fixes the item indexes that the index stores, loadSimilar names
    // words that buildWords must prefer, trimming removes texts whose words would otherwise be
    // counted, and the header goes last because the writers before it fill in its counts.
    std::optional<BuildError> run() {
        if (auto e = loadBudget())
            return e;
        if (auto e = loadFamilies())
            return e;
        if (auto e = expandFamilies())
            return e;
        if (auto e = orderItems())
            return e;
        if (auto e = loadIndex())
            return e;
        if (auto e = trimIndex())
            return e;
        if (auto e = loadSimilar())
            return e;
        if (auto e = buildWords())
            return e;
        if (auto e = writeItems())
            return e;
        if (auto e = writeIndex())
            return e;
        if (auto e = writePages())
            return e;
        if (auto e = writeCategories())
            return e;
        if (auto e = writeSimilar())
            return e;
        if (auto e = writeShort())
            return e;
        writeHeader();
        return std::nullopt;
    }

private:
    // --- reading -----------------------------------------------------------

    std::optional<BuildError> read(const std::string& name, SourceFile& file) {
        return readSourceFile(m_dir / name, name, file);
    }

    std::optional<BuildError> loadBudget() {
        if (auto e = read("catalog.txt", m_budgetFile))
            return e;
        // Maps each plain setting to its place in the budget, so that one parse and one range
        // check serve them all; "words" has three values and is handled apart.
        const std::map<std::string, long*> single = {
            {"items", &m_budget.items},
            {"index entries", &m_budget.entries},
            {"index headings", &m_budget.headings},
            {"pages", &m_budget.pages},
            {"short descriptions", &m_budget.shortDescriptions},
            {"sub-categories", &m_budget.subCategories},
            {"unread count", &m_budget.unread}};
        for (const auto& f : m_budgetFile.blocks.front().fields) {
            // Remembered so that budgetError can point to the setting when a later step finds it
            // cannot be met.
            m_budgetLine[f.key] = f.line;
            if (f.key == "words") {
                auto parts = splitTrim(f.value, " ");
                std::vector<long> v;
                for (auto& p : parts)
                    if (auto n = parseInt(p); n && *n >= 0)
                        v.push_back(*n);
                if (v.size() != 3)
                    return m_budgetFile.error(f.line, "words: give the three group sizes");
                m_budget.group1 = v[0];
                m_budget.group2 = v[1];
                m_budget.group3 = v[2];
                continue;
            }
            auto it = single.find(f.key);
            if (it == single.end())
                return m_budgetFile.error(f.line, "unknown setting \"" + f.key + "\"");
            auto n = parseInt(f.value);
            // These counts end up in 16-bit fields or bound 16-bit indexes, hence the limit.
            if (!n || *n < 0 || *n > 65535)
                return m_budgetFile.error(f.line, f.key + ": expected a count from 0 to 65535");
            *it->second = *n;
        }
        if (m_budget.items == 0 || m_budget.pages == 0)
            return m_budgetFile.error(0, "items and pages must be given");
        return std::nullopt;
    }

    BuildError budgetError(const std::string& key, const std::string& message) const {
        auto it = m_budgetLine.find(key);
        return m_budgetFile.error(it == m_budgetLine.end() ? 0 : it->second, message);
    }

    std::vector<std::filesystem::path> familyFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // With the error code a missing directory gives an empty list instead of an exception, and
        // loadFamilies reports it.
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "families", ec))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path());
        // A directory is listed in no promised order. Sorting the paths makes the order of
        // families, and with it the choice of dropped items, the same on each run.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::optional<BuildError> loadFamilies() {
        const auto files = familyFiles();
        if (files.empty())
            return BuildError{"families", 0, "no family files (*.txt)"};
        // Sized once before reading, because families keep pointers to these elements and a later
        // growth would leave them dangling.
        m_familyFiles.resize(files.size());
        for (size_t i = 0; i < files.size(); ++i)
            if (auto e = readSourceFile(files[i], "families/" + files[i].filename().string(),
                                        m_familyFiles[i]))
                return e;
        // Lists first: a family may use a list of a later file.
        for (const auto& file : m_familyFiles)
            for (const auto& block : file.blocks) {
                if (block.kind != "list")
                    continue;
                if (m_lists.count(block.name))
                    return file.error(block.line, "list \"" + block.name + "\" defined twice");
                auto& values = m_lists[block.name];
                for (const auto& f : block.fields)
                    values.push_back(splitTrim(f.value, ";"));
            }
        for (const auto& file : m_familyFiles)
            for (const auto& block : file.blocks) {
                if (block.kind == "list")
                    continue;
                // A block without a kind holds the lines ahead of the first block header; there
                // only an empty one is accepted.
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
        std::set<std::string> ids;
        for (const auto& f : m_families)
            if (!ids.insert(f.id).second)
                return f.error(0, "family \"" + f.id + "\" defined twice");
        // Checked after the whole set is loaded, so a family may name one from a later file.
        for (const auto& f : m_families)
            for (const auto& w : f.with)
                if (!ids.count(w))
                    return f.error(0, "with: no family \"" + w + "\"");
        return std::nullopt;
    }

    // Turns one block into a Family. Values that stand alone are checked here with the line of
    // their field, whereas templates with {name} parts are stored as they are and checked item by
    // item in makeDraft.
    std::optional<BuildError> loadFamily(const SourceFile& file, const SourceBlock& block) {
        Family f;
        f.id = block.name;
        f.file = &file;
        f.line = block.line;
        for (const auto& field : block.fields) {
            const std::string& k = field.key;
            const std::string& v = field.value;
            auto bad = [&](const std::string& what) {
                return file.error(field.line, k + ": " + what);
            };
            // Parses the current field as a whole number within the given bounds and leaves the
            // target alone on failure.
            auto count = [&](int& target, int lo, int hi) -> std::optional<BuildError> {
                auto n = parseInt(v);
                if (!n || *n < lo || *n > hi)
                    return bad("expected a number from " + std::to_string(lo) + " to " +
                               std::to_string(hi));
                target = static_cast<int>(*n);
                return std::nullopt;
            };
            if (k == "path") {
                f.path = splitTrim(v, ">");
            } else if (k == "number") {
                auto n = parseInt(v);
                if (!n || *n < 1 || *n > 99999)
                    return bad("expected a five-digit catalog number");
                f.number = *n;
            } else if (k == "step") {
                int s = 0;
                if (auto e = count(s, 1, 1000))
                    return e;
                f.step = s;
            } else if (k == "line1" || k == "line2" || k == "line3") {
                // The digit in the key picks the slot: "line2" has '2' at position 4, which gives
                // index 1.
                f.text[k[4] - '1'] = field;
            } else if (k.rfind("axis ", 0) == 0) {
                // The part names stand in the key and the values in the field: "axis size, thread"
                // with the value "1/4;20 | 3/8;16" makes two tuples of two parts each.
                Axis axis;
                axis.names = splitTrim(k.substr(5), ",");
                for (const auto& value : splitTrim(v, "|")) {
                    // A value that starts with '@' is replaced by the tuples of the named list, so
                    // lists and written-out values can be mixed on one axis. Lists are loaded
                    // before the first family for this reason.
                    if (!value.empty() && value[0] == '@') {
                        auto it = m_lists.find(value.substr(1));
                        if (it == m_lists.end())
                            return bad("no list \"" + value.substr(1) + "\"");
                        axis.values.insert(axis.values.end(), it->second.begin(), it->second.end());
                    } else {
                        axis.values.push_back(splitTrim(value, ";"));
                    }
                }
                // expandFamilies reads one part for each name without a further check, so a tuple
                // of another size must not get through.
                for (const auto& t : axis.values)
                    if (t.size() != axis.names.size())
                        return bad("value \"" + (t.empty() ? "" : t[0]) + "\" does not have " +
                                   std::to_string(axis.names.size()) + " parts");
                if (axis.values.empty())
                    return bad("no values");
                f.axes.push_back(std::move(axis));
            } else if (k == "price") {
                f.price = field;
            } else if (k == "growth") {
                auto p = parsePercent(v);
                if (!p)
                    return bad("expected a percentage");
                f.growth = *p;
            } else if (k == "spread") {
                auto p = parsePercent(v);
                if (!p || *p > 50)
                    return bad("expected a percentage up to 50%");
                f.spread = *p;
            } else if (k == "package") {
                f.package = field;
            } else if (k == "page") {
                f.page = field;
            } else if (k == "page per") {
                if (auto e = count(f.pagePer, 1, 1000))
                    return e;
            } else if (k == "discount") {
                // The index i marks the first part not yet used. "12 10% every 3" sets quantity 12
                // and percent 10, leaves i at 2 and then reads the pair "every 3"; "quote" uses up
                // one part and "12 at 4.50" three.
                auto parts = splitTrim(v, " ");
                size_t i = 0;
                if (parts.empty())
                    return bad("expected \"QUANTITY PERCENT%\" or \"quote\"");
                if (parts[0] == "quote") {
                    f.discount.quantity = 65535;
                    i = 1;
                } else {
                    auto q = parseInt(parts[0]);
                    // 65535 is kept out because it is the mark that "quote" stores.
                    if (!q || *q < 1 || *q > 65534 || parts.size() < 2)
                        return bad(
                            "expected \"QUANTITY PERCENT%\", \"QUANTITY at DOLLARS\" or \"quote\"");
                    f.discount.quantity = *q;
                    if (parts[1] == "at") {
                        auto price = parts.size() > 2 ? parseDollars(parts[2]) : std::nullopt;
                        if (!price || *price <= 0)
                            return bad("expected a unit price in dollars after \"at\"");
                        f.discount.price = *price;
                        i = 3;
                    } else {
                        auto p = parsePercent(parts[1]);
                        if (!p || *p >= 100)
                            return bad("expected \"QUANTITY PERCENT%\", \"QUANTITY at DOLLARS\" or "
                                       "\"quote\"");
                        f.discount.percent = *p;
                        i = 2;
                    }
                }
                // What is left must be exactly the two parts "every N"; a lone "every" or
                // something after the number is an error.
                if (i < parts.size()) {
                    auto n = i + 1 < parts.size() ? parseInt(parts[i + 1]) : std::nullopt;
                    if (parts[i] != "every" || !n || *n < 1 || i + 2 != parts.size())
                        return bad("expected \"every N\" after the discount");
                    f.discount.every = static_cast<int>(*n);
                }
            } else if (k == "live") {
                if (v != "yes" && v != "no")
                    return bad("expected yes or no");
                f.live = v == "yes";
            } else if (k == "filler") {
                if (v != "yes" && v != "no")
                    return bad("expected yes or no");
                f.filler = v == "yes";
            } else if (k == "discontinued") {
                if (auto e = count(f.discontinuedEvery, 1, 100000))
                    return e;
            } else if (k == "hidden") {
                if (auto e = count(f.hiddenEvery, 1, 100000))
                    return e;
            } else if (k == "unindexed") {
                if (auto e = count(f.noIndexEvery, 1, 100000))
                    return e;
            } else if (k == "status") {
                int s = 0;
                if (auto e = count(s, 0, 255))
                    return e;
                // The discontinued bit is merged in per item by makeDraft, so a fixed status that
                // held it would mark the whole family.
                if (s & itemdb::record::StatusDiscontinued)
                    return bad("bit 0 is set by \"discontinued\"");
                f.status = static_cast<uint8_t>(s);
            } else if (k == "width") {
                if (auto e = count(f.width, 1, 4))
                    return e;
            } else if (k == "mfr") {
                // With four places added by substitute, a code has at most seven characters and so
                // falls within the length limits of the word bank.
                if (v.empty() || v.size() > 3 || !std::all_of(v.begin(), v.end(), [](char c) {
                        return std::isupper(static_cast<unsigned char>(c));
                    }))
                    return bad("expected one to three capital letters");
                f.mfr = v;
            } else if (k == "index") {
                f.index.push_back(field);
            } else if (k == "with") {
                for (auto& w : splitTrim(v, ","))
                    if (!w.empty())
                        f.with.push_back(w);
            } else if (k == "companions") {
                if (auto e = count(f.companions, 0, kMaxCompanions))
                    return e;
            } else {
                return file.error(field.line, "unknown field \"" + k + "\"");
            }
        }
        if (f.path.empty() || f.path.front().empty())
            return file.error(block.line, "family \"" + f.id + "\" has no path");
        // The number field accepts nothing below 1, so 0 can only mean that it was not given.
        if (f.number == 0)
            return file.error(block.line, "family \"" + f.id + "\" has no number");
        if (f.text[0].value.empty())
            return file.error(block.line, "family \"" + f.id + "\" has no line1");
        if (f.price.value.empty())
            return file.error(block.line, "family \"" + f.id + "\" has no price");
        m_families.push_back(std::move(f));
        return std::nullopt;
    }

    // --- items -------------------------------------------------------------

    // Replaces {name} by the combination's value.
    std::optional<BuildError> substitute(const Family& f, const SourceField& field,
                                         const std::map<std::string, std::string>& values,
                                         ItemNumber number, std::string& out) {
        // Cleared first, as makeDraft passes the same string for several fields in turn.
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
            // The built-in names are tested before the axis parts, so an axis part called "mfr" or
            // "model" would not be reached.
            if (name == "mfr") {
                if (f.mfr.empty())
                    return f.error(field.line, "{mfr} needs an \"mfr\" prefix");
                // Four scrambled base-36 places keep the words short: the
                // word pool has to fit 65,536 bytes.
                const std::string code = f.mfr + base36(mix(number) % 1679616ull, 4);
                // Remembered so that buildWords can rank these codes behind plain words; there may
                // be one for each item, and they would crowd out words used more widely.
                m_codes.insert(code);
                out += code;
            } else if (name == "model") {
                // Gives a model number from 100 to 9999. Changing the number's bits before mixing
                // keeps it from following the value used for the maker's code.
                out += std::to_string(100 + mix(number ^ 0x5A5A) % 9900);
            } else {
                auto it = values.find(name);
                if (it == values.end())
                    return f.error(field.line, "no axis part \"" + name + "\"");
                out += it->second;
            }
            // Continues behind the closing brace. The inserted text is not scanned again, so a
            // brace inside an axis value is copied as it stands.
            i = close;
        }
        return std::nullopt;
    }

    // Makes the drafts of the families in file order, then drops filler items until the wanted
    // count is met. A shortage is an error, since items cannot be invented.
    std::optional<BuildError> expandFamilies() {
        std::unordered_map<ItemNumber, const Family*> taken;
        for (auto& f : m_families) {
            // A family without axes has the empty combination and so makes one item.
            size_t combos = 1;
            for (const auto& a : f.axes)
                combos *= a.values.size();
            f.lastCount = f.axes.empty() ? 1 : f.axes.back().values.size();
            f.leadingCount = combos / f.lastCount;
            // The suffix has two decimal places, 00 to 99; a larger one would run into the next
            // catalog number.
            if (f.lastCount > 100)
                return f.error(0, "the last axis has more than 100 values (item number suffixes)");
            if (f.number + long(f.leadingCount - 1) * f.step > 99999)
                return f.error(0, "catalog numbers pass 99999");
            for (size_t c = 0; c < combos; ++c) {
                Draft d;
                d.family = &f;
                d.position = c;
                std::map<std::string, std::string> values;
                size_t rest = c;
                // Reads c as a number with one digit per axis, the last axis changing fastest.
                // With axes of 3 and 4 values, c = 6 picks value 2 of the last axis and value 1 of
                // the first. Leading is then 1 and the suffix 2, so catalog number 12345 with step
                // 1 gives item number 1234602.
                for (size_t a = f.axes.size(); a-- > 0;) {
                    const auto& axis = f.axes[a];
                    const auto& tuple = axis.values[rest % axis.values.size()];
                    rest /= axis.values.size();
                    for (size_t n = 0; n < axis.names.size(); ++n)
                        values[axis.names[n]] = tuple[n];
                }
                d.leading = c / f.lastCount;
                const size_t suffix = c % f.lastCount;
                d.number = static_cast<ItemNumber>((f.number + long(d.leading) * f.step) * 100 +
                                                   long(suffix));
                // Families with a step can interleave their catalog numbers, so a clash is found
                // by the finished item number and not by comparing ranges.
                if (auto it = taken.find(d.number); it != taken.end())
                    return f.error(0, "item number " + itemdb::formatItemNumber(d.number) +
                                          " is also made by family \"" + it->second->id + "\"");
                taken[d.number] = &f;
                if (auto e = makeDraft(f, values, d))
                    return e;
                m_drafts.push_back(std::move(d));
            }
        }
        if (long(m_drafts.size()) < m_budget.items)
            return budgetError("items", "the families make " + std::to_string(m_drafts.size()) +
                                            " items, fewer than the " +
                                            std::to_string(m_budget.items) + " asked for");
        // The filler families give up items to meet the count, spread evenly
        // over each family so that every product keeps most of its variants.
        size_t excess = m_drafts.size() - size_t(m_budget.items);
        std::vector<bool> drop(m_drafts.size(), false);
        // Goes through the families backwards, so the filler families that come last are shortened
        // first, and an earlier one only if these do not suffice.
        for (auto it = m_families.rbegin(); it != m_families.rend() && excess > 0; ++it) {
            if (!it->filler)
                continue;
            std::vector<size_t> own;
            for (size_t i = 0; i < m_drafts.size(); ++i)
                if (m_drafts[i].family == &*it)
                    own.push_back(i);
            const size_t give = std::min(excess, own.size());
            // Takes the middle of each of the equal shares: of 10 items with 3 to give, numbers 1,
            // 5 and 8 go. As no more are taken than there are, the positions differ, and exactly
            // that many items are dropped.
            for (size_t j = 0; j < give; ++j)
                drop[own[(2 * j + 1) * own.size() / (2 * give)]] = true;
            excess -= give;
        }
        // Closes the gaps in place and keeps the order. The test before the move avoids moving a
        // draft onto itself, which could empty its strings.
        size_t kept = 0;
        for (size_t i = 0; i < m_drafts.size(); ++i)
            if (!drop[i]) {
                if (kept != i)
                    m_drafts[kept] = std::move(m_drafts[i]);
                ++kept;
            }
        m_drafts.resize(kept);
        if (excess > 0)
            return budgetError("items",
                               std::to_string(excess) +
                                   " items too many, and no filler family left to shorten");
        return std::nullopt;
    }

    // Fills in one draft from its family's templates: lines, price, discount, package, page,
    // status and index texts. It depends on nothing but the family, the position, the number and
    // the budget, so the result does not change with the items around it.
    std::optional<BuildError>
    makeDraft(const Family& f, const std::map<std::string, std::string>& values, Draft& d) {
        const uint64_t h = mix(d.number);
        for (int l = 0; l < 3; ++l) {
            if (f.text[l].value.empty())
                continue;
            if (auto e = substitute(f, f.text[l], values, d.number, d.lines[l]))
                return e;
            // The limit applies to the finished line, because the template's length says little
            // once the axis values are in place.
            if (d.lines[l].size() > kLineLimit)
                return f.error(f.text[l].line,
                               "line \"" + d.lines[l] + "\" is longer than 34 characters");
        }
        std::string text;
        if (auto e = substitute(f, f.price, values, d.number, text))
            return e;
        auto dollars = parseDollars(text);
        if (!dollars || *dollars <= 0)
            return f.error(f.price.line, "price \"" + text + "\" is not an amount in dollars");
        // Plain multiplications, not pow(): the same bytes whatever the maths library.
        double cents = double(*dollars);
        // Growth compounds along the last axis and starts anew for each catalog number: from 200
        // cents at 10%, the value at index 2 costs 200 * 1.1 * 1.1 = 242 cents before spread and
        // rounding.
        for (size_t step = 0; step < d.position % f.lastCount; ++step)
            cents *= 1.0 + f.growth / 100.0;
        // A price with a {name} part is meant per value and gets no spread. Otherwise the number's
        // hash picks a whole percentage: with a spread of 6, h % 13 - 6 lies between -6 and 6.
        if (f.price.value.find('{') == std::string::npos && f.spread > 0) {
            const int percent = int(h % uint64_t(2 * f.spread + 1)) - f.spread;
            cents *= 1.0 + percent / 100.0;
        }
        long price = std::lround(cents);
        // From one dollar up the price goes to the nearest multiple of 5: 452 becomes 450 and 453
        // becomes 455. Smaller prices keep their single cents, where such a step would weigh too
        // much.
        if (price >= 100)
            price = (price + 2) / 5 * 5; // prices end in 0 or 5 cents
        if (price < 1 || price > 0x7FFFFFFF)
            return f.error(f.price.line, "price out of range");
        ItemSpec& s = d.spec;
        s.number = d.number;
        s.price = static_cast<uint32_t>(price);
        s.priceWidth = f.width;
        // A set width of 2 leaves something after a shift by 16 bits if the price passes 65535.
        // Width 4 is left out, since shifting a 32-bit value by 32 is undefined and such a price
        // fits anyway.
        if (f.width && f.width < 4 && s.price >> (8 * f.width))
            return f.error(0, "width: the price " + std::to_string(price) + " does not fit");
        // The position counts from 0, so the first item of the family has the discount, followed
        // by each N-th after it.
        if (f.discount.quantity && d.position % size_t(f.discount.every) == 0) {
            s.discountQuantity = static_cast<uint16_t>(f.discount.quantity);
            // A quote item still stores a discount price in its record, so it repeats the normal
            // price. For a percentage, 10% off 455 gives 409.5, which is rounded to 410.
            if (f.discount.quantity == 65535)
                s.discountPrice = s.price;
            else if (f.discount.price)
                s.discountPrice = static_cast<uint32_t>(f.discount.price);
            else
                s.discountPrice =
                    static_cast<uint32_t>(std::lround(price * (100 - f.discount.percent) / 100.0));
            // Besides being senseless to a buyer, a higher discount price might not fit the width
            // that was checked for the price alone.
            if (s.discountPrice > s.price)
                return f.error(0, "the discount price is above the price");
        }
        if (!f.package.value.empty()) {
            if (auto e = substitute(f, f.package, values, d.number, text))
                return e;
            auto n = parseInt(text);
            if (!n || *n < -32768 || *n > 32767)
                return f.error(f.package.line, "package \"" + text + "\" is not a size");
            s.packageSize = static_cast<int16_t>(*n);
        }
        if (!f.page.value.empty()) {
            if (auto e = substitute(f, f.page, values, d.number, text))
                return e;
            auto n = parseInt(text);
            if (!n || *n < 1)
                return f.error(f.page.line, "page \"" + text + "\" is not a page number");
            // With "page per" at 3, positions 0 to 2 stay on the given page, 3 to 5 go to the next
            // one, and so on.
            long page = *n + (f.pagePer ? long(d.position) / f.pagePer : 0);
            // Slots run from 0 to pages - 1, and writePages uses the page number directly as an
            // index into them.
            if (page >= m_budget.pages)
                return f.error(f.page.line,
                               "page " + std::to_string(page) + " is past the last page slot");
            s.catalogPage = static_cast<uint16_t>(page);
        }
        s.liveMaterial = f.live;
        // Counted from 1, so that "discontinued: 5" marks the fifth and tenth item and not the
        // first, unlike the discount rule above.
        const size_t ordinal = d.position + 1;
        const bool discontinued = f.discontinuedEvery && ordinal % size_t(f.discontinuedEvery) == 0;
        if (discontinued)
            s.status =
                static_cast<uint8_t>(itemdb::record::StatusDiscontinued | f.status.value_or(0));
        else if (f.status)
            s.status = f.status;
        d.hidden = f.hiddenEvery && ordinal % size_t(f.hiddenEvery) == 0;
        d.noIndex = f.noIndexEvery && ordinal % size_t(f.noIndexEvery) == 0;
        // Index texts may name the finished description lines.
        std::map<std::string, std::string> withLines = values;
        // The names line1 to line3 join the axis parts for index texts only; an axis part with
        // such a name is replaced in this copy.
        for (int l = 0; l < 3; ++l)
            withLines["line" + std::to_string(l + 1)] = d.lines[l];
        // An unindexed item loses just the index texts of its family; a selector in index.txt can
        // still list it.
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

    // Sorts the drafts by number and so gives out the item indexes. Numbers are unique after
    // expansion, which makes the order definite. Moving or removing a draft after this would
    // falsify the indexes held by m_byFamily and m_headings.
    std::optional<BuildError> orderItems() {
        std::sort(m_drafts.begin(), m_drafts.end(),
                  [](const Draft& a, const Draft& b) { return a.number < b.number; });
        // Drafts are visited in ascending order, so each family's list is sorted; the binary
        // search in companions relies on that.
        for (size_t i = 0; i < m_drafts.size(); ++i)
            m_byFamily[m_drafts[i].family->id].push_back(static_cast<ItemIndex>(i));
        for (size_t i = 0; i < m_drafts.size(); ++i)
            for (const auto& [heading, sub] : m_drafts[i].index)
                addIndex(heading, sub, static_cast<ItemIndex>(i));
        return std::nullopt;
    }

    // Files an item under a heading, or under one of its sub-entries when sub is not empty.
    // Heading and sub-entry are created on first use, and adding the same item again changes
    // nothing.
    void addIndex(const std::string& heading, const std::string& sub, ItemIndex item) {
        auto& h = m_headings[heading];
        if (sub.empty())
            h.items.insert(item);
        else
            h.subs[sub].insert(item);
    }

    // Items chosen by "selector, selector | max": family ids (with '*') or
    // "path:" prefixes of the catalog path.
    std::optional<BuildError> select(const SourceFile& file, int line, const std::string& text,
                                     size_t defaultMax, bool spread, std::vector<ItemIndex>& out) {
        auto parts = splitTrim(text, "|");
        size_t max = defaultMax;
        if (parts.size() == 2) {
            auto n = parseInt(parts[1]);
            if (!n || *n < 1)
                return file.error(line, "expected a count after '|'");
            max = size_t(*n);
        } else if (parts.size() != 1) {
            return file.error(line, "more than one '|'");
        }
        // The set merges items that several selectors pick and yields them in number order,
        // whatever the order of the selectors.
        std::set<ItemIndex> found;
        for (const auto& sel : splitTrim(parts[0], ",")) {
            if (sel.empty())
                continue;
            bool any = false;
            if (sel.rfind("path:", 0) == 0) {
                const auto prefix = splitTrim(sel.substr(5), ">");
                for (size_t i = 0; i < m_drafts.size(); ++i) {
                    const auto& path = m_drafts[i].family->path;
                    // Whole path steps are compared, so a prefix step must equal the step of the
                    // family and not just begin it.
                    if (path.size() >= prefix.size() &&
                        std::equal(prefix.begin(), prefix.end(), path.begin())) {
                        found.insert(static_cast<ItemIndex>(i));
                        any = true;
                    }
                }
            } else {
                for (const auto& [id, items] : m_byFamily)
                    if (globMatch(sel, id)) {
                        found.insert(items.begin(), items.end());
                        any = any || !items.empty();
                    }
            }
            // Each selector has to match something by itself, so a misspelt one is reported even
            // when its neighbours find items.
            if (!any)
                return file.error(line, "\"" + sel + "\" selects no items");
        }
        std::vector<ItemIndex> all(found.begin(), found.end());
        out.clear();
        // If there are too many, spread takes them at even distances: 4 out of 10 gives positions
        // 0, 2, 5 and 7. Without spread the items with the lowest numbers are kept.
        if (all.size() <= max)
            out = all;
        else if (spread)
            for (size_t k = 0; k < max; ++k)
                out.push_back(all[k * all.size() / max]);
        else
            out.assign(all.begin(), all.begin() + long(max));
        return std::nullopt;
    }

    // Adds the headings of index.txt to those the families made; a heading known from both gets
    // the items of both.
    std::optional<BuildError> loadIndex() {
        if (auto e = read("index.txt", m_indexFile))
            return e;
        std::vector<ItemIndex> items;
        for (const auto& block : m_indexFile.blocks) {
            if (block.kind.empty() && block.fields.empty())
                continue;
            if (block.kind != "heading" || block.name.empty() ||
                block.name.size() > kIndexTextLimit)
                return m_indexFile.error(block.line,
                                         "expected \"[heading TEXT]\" of at most 45 characters");
            // Creates the heading even when no field follows, so that it takes part in the ranking
            // with a total of 0.
            m_headings[block.name];
            for (const auto& f : block.fields) {
                if (f.key == "items") {
                    if (auto e = select(m_indexFile, f.line, f.value, 24, false, items))
                        return e;
                    for (auto i : items)
                        addIndex(block.name, "", i);
                } else if (f.key == "sub") {
                    const size_t arrow = f.value.find("<-");
                    // Without an arrow this takes the whole value, which does no harm, as the next
                    // test refuses the line.
                    const std::string sub = trim(f.value.substr(0, arrow));
                    if (arrow == std::string::npos || sub.empty() || sub.size() > kIndexTextLimit)
                        return m_indexFile.error(f.line, "expected \"sub: TEXT <- selectors\"");
                    if (auto e = select(m_indexFile, f.line, f.value.substr(arrow + 2), 24, false,
                                        items))
                        return e;
                    for (auto i : items)
                        addIndex(block.name, sub, i);
                } else {
                    return m_indexFile.error(f.line, "unknown field \"" + f.key + "\"");
                }
            }
        }
        return std::nullopt;
    }

    // Keeps the headings and sub-entries with the most items, as many as
    // catalog.txt allows.
    std::optional<BuildError> trimIndex() {
        // The setting for index entries includes the headings, so the rest is left for
        // sub-entries: 500 entries with 200 headings leave 300.
        const long subBudget = m_budget.entries - m_budget.headings;
        if (long(m_headings.size()) < m_budget.headings)
            return budgetError("index headings", "the source makes " +
                                                     std::to_string(m_headings.size()) +
                                                     " index headings, fewer than asked for");
        std::vector<std::pair<size_t, std::string>> rank;
        for (const auto& [text, h] : m_headings)
            rank.emplace_back(h.total(), text);
        // Equal totals are ordered by text, so the cut falls in the same place on each run.
        std::sort(rank.begin(), rank.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (size_t i = size_t(m_budget.headings); i < rank.size(); ++i)
            m_headings.erase(rank[i].second);
        // Collected after the surplus headings are gone, so sub-entries of a dropped heading take
        // no share of the budget.
        std::vector<std::tuple<size_t, std::string, std::string>> subs;
        for (const auto& [text, h] : m_headings)
            for (const auto& [sub, items] : h.subs)
                subs.emplace_back(items.size(), text, sub);
        if (long(subs.size()) < subBudget)
            return budgetError("index entries", "the source makes " + std::to_string(subs.size()) +
                                                    " index sub-entries, fewer than the " +
                                                    std::to_string(subBudget) + " asked for");
        std::sort(subs.begin(), subs.end(), [](const auto& a, const auto& b) {
            if (std::get<0>(a) != std::get<0>(b))
                return std::get<0>(a) > std::get<0>(b);
            return std::tie(std::get<1>(a), std::get<2>(a)) <
                   std::tie(std::get<1>(b), std::get<2>(b));
        });
        // A heading that lists no items of its own keeps its largest
        // sub-entry, so that no heading is left with nothing under it.
        std::set<std::string> covered;
        std::vector<bool> keep(subs.size(), false);
        size_t kept = 0;
        // The list runs from large to small, so the first sub-entry met for a heading is its
        // largest, and the insert succeeds only for that one.
        for (size_t i = 0; i < subs.size() && long(kept) < subBudget; ++i) {
            const auto& heading = std::get<1>(subs[i]);
            if (m_headings[heading].items.empty() && covered.insert(heading).second) {
                keep[i] = true;
                ++kept;
            }
        }
        // What is left of the budget goes to the largest remaining sub-entries, whichever heading
        // they belong to.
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

    // Reads the similar words early but only as text. Their indexes are not known until the bank
    // is built, so writeSimilar resolves them later with the line kept here.
    std::optional<BuildError> loadSimilar() {
        if (auto e = read("similar.txt", m_similarFile))
            return e;
        for (const auto& block : m_similarFile.blocks) {
            if (!block.kind.empty())
                return m_similarFile.error(block.line,
                                           "similar.txt holds only \"key: Word, Word\" lines");
            for (const auto& f : block.fields) {
                auto words = splitTrim(f.value, ",");
                if (f.key.find(' ') != std::string::npos || words.empty() || words[0].empty())
                    return m_similarFile.error(f.line, "expected \"key: Word, Word\"");
                m_similar.push_back({f.key, words, f.line});
                for (const auto& w : words)
                    m_required.insert(w);
            }
        }
        return std::nullopt;
    }

    // --- words -------------------------------------------------------------

    std::optional<BuildError> buildWords() {
        SourceFile stop;
        if (auto e = read("stopwords.txt", stop))
            return e;
        std::set<std::string> stopWords;
        for (const auto& block : stop.blocks)
            for (const auto& f : block.fields)
                for (const auto& w : splitTrim(f.value, " "))
                    if (!w.empty())
                        stopWords.insert(w);

        // Counts the pieces that TextEncoder::words finds, so that they agree with what the
        // encoder looks up. Case matters here: "Bolt" and "bolt" are two words with counts of
        // their own.
        std::map<std::string, long> descriptionCount, indexCount;
        for (const auto& d : m_drafts)
            for (const auto& line : d.lines)
                for (auto w : TextEncoder::words(line))
                    ++descriptionCount[std::string(w)];
        for (const auto& [heading, h] : m_headings) {
            for (auto w : TextEncoder::words(heading))
                ++indexCount[std::string(w)];
            for (const auto& [sub, items] : h.subs)
                for (auto w : TextEncoder::words(sub))
                    ++indexCount[std::string(w)];
        }
        struct Candidate {
            long priority; // lower first
            long count;
            std::string word;
        };
        std::vector<Candidate> g1, g2, g3;
        auto storable = [](const std::string& w) {
            return w.size() >= kMinWord && w.size() <= kMaxWord;
        };
        std::map<std::string, long> all = indexCount;
        for (const auto& [w, n] : descriptionCount)
            all[w] += n;
        for (const auto& [w, n] : all) {
            if (!storable(w))
                continue;
            // Stop words and pieces without a letter, such as "100", form the unsearchable third
            // group, stop words first. The test comes ahead of the others, so such a word lands
            // there even if descriptions use it.
            if (stopWords.count(w) || !hasLetter(w))
                g3.push_back({stopWords.count(w) ? 0 : 1, n, w});
            else if (descriptionCount.count(w))
                g1.push_back({m_required.count(w) ? 0 : m_codes.count(w) ? 2 : 1, n, w});
            else
                g2.push_back({m_required.count(w) ? 0 : 1, n, w});
        }
        std::vector<std::string> groups[3];
        const long budgets[3] = {m_budget.group1, m_budget.group2, m_budget.group3};
        std::vector<Candidate>* candidates[3] = {&g1, &g2, &g3};
        const char* names[3] = {"description", "index-only", "unsearchable"};
        for (int g = 0; g < 3; ++g) {
            auto& c = *candidates[g];
            // Group sizes have to be met exactly, since the header stores them and a word's group
            // follows from its index.
            if (long(c.size()) < budgets[g])
                return budgetError("words", "the source holds " + std::to_string(c.size()) + " " +
                                                names[g] + " words, fewer than the " +
                                                std::to_string(budgets[g]) + " asked for");
            // Within a priority the more frequent word wins, which saves the most text; the
            // spelling settles ties so that the choice is repeatable.
            std::sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
                if (a.priority != b.priority)
                    return a.priority < b.priority;
                if (a.count != b.count)
                    return a.count > b.count;
                return a.word < b.word;
            });
            for (long i = 0; i < budgets[g]; ++i)
                groups[g].push_back(c[size_t(i)].word);
            // The ranking only served the cut. In the bank each group stands in word order, with
            // its words numbered one after another.
            std::sort(groups[g].begin(), groups[g].end(), wordBankLess);
            m_out.words.insert(m_out.words.end(), groups[g].begin(), groups[g].end());
        }
        // The index of a word is its place in the joined list: with groups of 100 and 50 words,
        // index 120 is the second group's word 20.
        for (uint32_t i = 0; i < m_out.words.size(); ++i)
            m_wordIndex[m_out.words[i]] = i;
        auto result = writeWordBank(m_out.words, m_out.tables);
        if (result.error)
            return budgetError("words", *result.error);
        m_out.header.wordGroup1 = static_cast<uint16_t>(budgets[0]);
        m_out.header.wordGroup2 = static_cast<uint16_t>(budgets[1]);
        m_out.header.wordGroup3 = static_cast<uint16_t>(budgets[2]);
        m_out.header.wordTextLength = static_cast<uint16_t>(result.textLength);
        return std::nullopt;
    }

    // The lookup reads m_wordIndex through this object, so the encoder must not outlive the
    // generator and finds words only after buildWords. A match is exact, with regard to case.
    TextEncoder encoder() const {
        return TextEncoder([this](std::string_view w) -> std::optional<uint32_t> {
            auto it = m_wordIndex.find(std::string(w));
            if (it == m_wordIndex.end())
                return std::nullopt;
            return it->second;
        });
    }

    // --- tables ------------------------------------------------------------

    std::optional<BuildError> writeItems() {
        const TextEncoder enc = encoder();
        for (size_t i = 0; i < m_drafts.size(); ++i) {
            Draft& d = m_drafts[i];
            std::string description = d.lines[0];
            // Finds the last line with text. An empty second line is kept when a third follows, so
            // that the third stays in its place; trailing empty lines are left out.
            int last = d.lines[2].empty() ? (d.lines[1].empty() ? 0 : 1) : 2;
            for (int l = 1; l <= last; ++l)
                description += "\n" + d.lines[l];
            auto encoded = enc.encode(description);
            if (!encoded)
                return d.family->error(d.family->text[0].line,
                                       "cannot encode \"" + description + "\"");
            d.spec.description = std::move(*encoded);
            // Can be worked out for one item at a time, as the item indexes and family lists are
            // already final.
            d.spec.orderedWith = companions(static_cast<ItemIndex>(i));
            // A copy is stored, because writePages still reads the spec in the draft.
            m_out.specs.push_back(d.spec);
            GeneratedItem g;
            g.number = d.number;
            g.family = d.family->id;
            g.path = d.family->path;
            g.description = description;
            g.catalogPage = d.spec.catalogPage;
            g.packageSize = d.spec.packageSize;
            g.liveMaterial = d.spec.liveMaterial;
            g.discontinued = d.spec.status && (*d.spec.status & itemdb::record::StatusDiscontinued);
            g.inCatalogTree = !d.hidden;
            m_out.items.push_back(std::move(g));
        }
        if (auto error = writeItemTables(m_out.specs, m_out.tables))
            return budgetError("items", *error);
        m_out.header.itemCount = static_cast<uint16_t>(m_drafts.size());
        m_out.header.itemTableCount = itemdb::table::ItemRecordTableCount;
        return std::nullopt;
    }

    // Neighbours in the family, then items of the families it is bought with.
    std::vector<uint16_t> companions(ItemIndex i) const {
        const Draft& d = m_drafts[i];
        const Family& f = *d.family;
        std::vector<uint16_t> out;
        // Adds an item unless it is the item itself, is already listed or the list is full. The
        // limit of the family therefore holds in whatever order candidates arrive.
        auto add = [&](ItemIndex other) {
            if (other != i && out.size() < size_t(f.companions) &&
                std::find(out.begin(), out.end(), other) == out.end())
                out.push_back(other);
        };
        const auto& own = m_byFamily.at(f.id);
        // The list is sorted and holds the item, so this is the item's own place; the ones before
        // and after it are its neighbours by number.
        const auto at = std::lower_bound(own.begin(), own.end(), i) - own.begin();
        if (at > 0)
            add(own[size_t(at) - 1]);
        if (size_t(at) + 1 < own.size())
            add(own[size_t(at) + 1]);
        // Up to three picks per partner family, one per round, so that several families share the
        // room left. The round enters the hash to vary the pick. A pick already listed is dropped
        // without a substitute, so the result can be shorter than asked.
        for (int round = 0; round < 3 && out.size() < size_t(f.companions); ++round)
            for (const auto& w : f.with) {
                const auto& items = m_byFamily.at(w);
                if (!items.empty())
                    add(items[mix(uint64_t(d.number) * 31 + uint64_t(round) * 7 + w.size()) %
                              items.size()]);
            }
        return out;
    }

    std::optional<BuildError> writeIndex() {
        const TextEncoder enc = encoder();
        std::vector<std::string> headings;
        for (const auto& [text, h] : m_headings)
            headings.push_back(text);
        // The map holds the headings in byte order, where capitals precede small letters, so they
        // are sorted again by the index collation.
        std::sort(headings.begin(), headings.end(), collationLess);
        std::vector<IndexEntrySpec> entries;
        auto encode = [&](const std::string& text, IndexEntrySpec& e) -> std::optional<BuildError> {
            auto bytes = enc.encode(text);
            if (!bytes)
                return m_indexFile.error(0, "cannot encode index text \"" + text + "\"");
            e.text = std::move(*bytes);
            return std::nullopt;
        };
        // A heading is followed at once by its sorted sub-entries; the order of the entries is the
        // only thing that ties a sub-entry to its heading.
        for (const auto& text : headings) {
            const auto& h = m_headings.at(text);
            IndexEntrySpec heading;
            heading.heading = true;
            heading.items.assign(h.items.begin(), h.items.end());
            if (auto e = encode(text, heading))
                return e;
            entries.push_back(std::move(heading));
            std::vector<std::string> subs;
            for (const auto& [sub, items] : h.subs)
                subs.push_back(sub);
            std::sort(subs.begin(), subs.end(), collationLess);
            for (const auto& sub : subs) {
                IndexEntrySpec e;
                const auto& items = h.subs.at(sub);
                e.items.assign(items.begin(), items.end());
                if (auto err = encode(sub, e))
                    return err;
                entries.push_back(std::move(e));
            }
        }
        uint16_t headingCount = 0;
        if (auto error = writeIndexTables(entries, m_out.tables, headingCount))
            return budgetError("index entries", *error);
        // Matches the setting for index entries, as trimIndex kept exactly that many headings and
        // sub-entries in sum.
        m_out.header.indexEntryCount = static_cast<uint16_t>(entries.size());
        m_out.header.indexHeadingCount = headingCount;
        return std::nullopt;
    }

    std::optional<BuildError> writePages() {
        std::vector<std::vector<ItemIndex>> pages(size_t(m_budget.pages));
        // Items without a page have page 0 and are passed over, which leaves slot 0 empty. An item
        // hidden from the catalog tree is still listed on its page.
        for (size_t i = 0; i < m_drafts.size(); ++i)
            if (auto p = m_drafts[i].spec.catalogPage)
                pages[p].push_back(static_cast<ItemIndex>(i));
        if (auto error = writePageTables(pages, m_out.tables))
            return budgetError("pages", *error);
        m_out.header.pageCount = static_cast<uint16_t>(m_budget.pages);
        return std::nullopt;
    }

    std::optional<BuildError> writeCategories() {
        SourceFile file;
        if (auto e = read("categories.txt", file))
            return e;
        std::vector<SubCategorySpec> subs;
        for (const auto& block : file.blocks) {
            if (block.kind.empty() && block.fields.empty())
                continue;
            if (block.kind != "category" || block.name.size() != 1 ||
                std::string("NTCSGHP").find(block.name[0]) == std::string::npos)
                return file.error(block.line,
                                  "expected \"[category X]\" with X one of N T C S G H P");
            for (const auto& f : block.fields) {
                SubCategorySpec s;
                s.code = block.name[0];
                s.name = f.key;
                // Takes up to 40 items at even distances, so that a broad selector shows a sample
                // of its whole range and not just the lowest numbers.
                if (auto e = select(file, f.line, f.value, 40, true, s.items))
                    return e;
                subs.push_back(std::move(s));
            }
        }
        // The Categories page finds a row by binary search over a category's
        // rows, so each category's sub-categories stand in word-bank order.
        std::stable_sort(subs.begin(), subs.end(),
                         [&](const SubCategorySpec& a, const SubCategorySpec& b) {
                             // Compares the place of the category first, so that the rows of one
                             // category stay together, and the names only within a category.
                             if (a.code != b.code)
                                 return categoryOrder(file, a.code) < categoryOrder(file, b.code);
                             return wordBankLess(a.name, b.name);
                         });
        uint16_t count = 0;
        if (auto error = writeSubCategoryTables(subs, m_out.tables, count))
            return file.error(0, *error);
        // Nothing is trimmed here, so the source must make the exact number. The end record
        // counts: 99 sub-categories need a setting of 100.
        if (count != m_budget.subCategories)
            return budgetError("sub-categories", "categories.txt makes " + std::to_string(count) +
                                                     " records with the end record, not " +
                                                     std::to_string(m_budget.subCategories));
        m_out.header.subCategoryCount = count;
        return std::nullopt;
    }

    // Categories keep the order of their blocks in categories.txt.
    static size_t categoryOrder(const SourceFile& file, char code) {
        // The first block of a letter decides, so a category split over two blocks is still sorted
        // as one. The name has a first character, because writeCategories has refused blocks with
        // other names.
        for (size_t i = 0; i < file.blocks.size(); ++i)
            if (file.blocks[i].kind == "category" && file.blocks[i].name[0] == code)
                return i;
        return file.blocks.size();
    }

    std::optional<BuildError> writeSimilar() {
        std::vector<SimilarWordSpec> records;
        // The first two groups stand at the front of the bank, so an index below the sum of their
        // sizes belongs to a searchable word.
        const uint32_t searchable = uint32_t(m_budget.group1 + m_budget.group2);
        for (const auto& s : m_similar) {
            SimilarWordSpec r;
            r.key = s.key;
            for (const auto& w : s.words) {
                auto it = m_wordIndex.find(w);
                if (it == m_wordIndex.end() || it->second >= searchable)
                    return m_similarFile.error(
                        s.line, "\"" + w + "\" is not a searchable word of the bank");
                r.words.push_back(static_cast<uint16_t>(it->second));
            }
            records.push_back(std::move(r));
        }
        if (auto error = writeSimilarWords(records, m_out.tables))
            return m_similarFile.error(0, *error);
        return std::nullopt;
    }

    // Items that left the catalog keep a short description for old orders:
    // numbers past each family's last suffix, taken family by family in
    // turn; every 25th current item has one too.
    std::optional<BuildError> writeShort() {
        std::set<ItemNumber> live;
        for (const auto& d : m_drafts)
            live.insert(d.number);
        // Ordered by number and without repeats, which is the form that writeShortDescriptions
        // demands.
        std::map<ItemNumber, std::string> records;
        const size_t want = size_t(m_budget.shortDescriptions);
        // Current items fill at most an eighth of the records: with 800 wanted, no more than 100
        // come from here and the rest from the loop below.
        for (size_t i = 0; i < m_drafts.size() && records.size() < want / 8; i += 25)
            records[m_drafts[i].number] = m_drafts[i].lines[0];
        std::vector<std::vector<const Draft*>> firsts(m_families.size());
        std::map<const Family*, size_t> familyAt;
        for (size_t f = 0; f < m_families.size(); ++f)
            familyAt[&m_families[f]] = f;
        // Gathers for each family the drafts with suffix 00, one per catalog number. Where
        // trimming removed that draft, the catalog number is passed over.
        for (const auto& d : m_drafts)
            if (d.position % d.family->lastCount == 0)
                firsts[familyAt[d.family]].push_back(&d);
        for (size_t round = 0; records.size() < want && round < 100; ++round) {
            for (size_t f = 0; f < m_families.size() && records.size() < want; ++f) {
                const auto& list = firsts[f];
                if (list.empty())
                    continue;
                const Draft* d = list[(round * 7) % list.size()];
                // Starts behind the last suffix the family uses. With 5 suffixes, 2 catalog
                // numbers and round 3, it is 5 + 1 + 0 = 6, added to a number that ends in 00.
                const size_t suffix = d->family->lastCount + round / list.size() + round % 3;
                // A suffix of 100 or more would carry over into the next catalog number.
                if (suffix > 99)
                    continue;
                const ItemNumber n = d->number + static_cast<ItemNumber>(suffix);
                // A number made in an earlier round keeps its text, as emplace does not replace
                // it, and the count then stays as it was.
                if (!live.count(n))
                    records.emplace(n, d->lines[0]);
            }
        }
        // The rounds are limited, so a source with few families or long last axes can run out of
        // free numbers.
        if (records.size() < want)
            return budgetError("short descriptions", "only " + std::to_string(records.size()) +
                                                         " short descriptions could be made");
        std::vector<std::pair<ItemNumber, std::string>> list(records.begin(), records.end());
        if (auto error = writeShortDescriptions(list, m_out.tables))
            return budgetError("short descriptions", *error);
        m_out.header.shortDescriptionCount = static_cast<uint16_t>(list.size());
        return std::nullopt;
    }

    // Must run after the other writers, since it encodes the counts they have left in the header.
    void writeHeader() {
        m_out.header.unused16 = static_cast<uint16_t>(m_budget.unread);
        writeTableHeader(m_out.header, m_out.tables);
    }

    // One line of similar.txt, with its line number for errors that show up only when the bank is
    // known.
    struct Similar {
        std::string key;
        std::vector<std::string> words;
        int line;
    };

    std::filesystem::path m_dir;
    GeneratedCatalog& m_out;
    SourceFile m_budgetFile, m_indexFile, m_similarFile;
    std::map<std::string, int> m_budgetLine;
    Budget m_budget;
    // Families point to these files, so the vector keeps its size after loadFamilies has set it.
    std::vector<SourceFile> m_familyFiles;
    std::map<std::string, std::vector<Tuple>> m_lists;
    // Drafts point to these families, so nothing may be added or moved after expandFamilies has
    // begun.
    std::vector<Family> m_families;
    // Sorted by number after orderItems, from where on the position in this vector is the
    // ItemIndex.
    std::vector<Draft> m_drafts;
    // Item indexes by family id, ascending; made by orderItems and read by select and companions.
    std::map<std::string, std::vector<ItemIndex>> m_byFamily;
    std::map<std::string, HeadingData> m_headings;
    std::vector<Similar> m_similar;
    // Words named in similar.txt, which buildWords puts first in their group.
    std::set<std::string> m_required;
    std::set<std::string> m_codes; // maker's codes: banked after the plain words
    std::unordered_map<std::string, uint32_t> m_wordIndex;
};

} // namespace

std::optional<BuildError> generateCatalog(const std::filesystem::path& sourceDir,
                                          GeneratedCatalog& out) {
    // Starts from an empty result, so nothing of an earlier run remains. After an error out may
    // hold the tables and items that were finished before it.
    out = GeneratedCatalog{};
    return Generator(sourceDir, out).run();
}

} // namespace kv::build
