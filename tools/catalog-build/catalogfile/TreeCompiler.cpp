#include "catalogfile/TreeCompiler.h"

#include "catalog/CatalogFormat.h"
#include "catalogfile/TreeMarkup.h"
#include "catalogfile/TreeSourceParser.h"
#include "generator/EntryGroups.h"
#include "generator/SourceFile.h"
#include "itemdb/ItemNumbers.h"

#include <algorithm>
#include <map>
#include <set>

namespace kv::build {

namespace {

BuildError errorAt(const SourcePlace& at, std::string message) {
    return BuildError{at.file, at.line, std::move(message)};
}

// 32-bit FNV-1a; passing an earlier result as h continues that hash, and empty text returns h
// unchanged. The cast to an unsigned byte gives accented letters the same value whether or not
// char is signed. Icons, picture sizes and seeds derive from it, so changing the hash changes the
// generated catalog.
uint32_t fnv1a(std::string_view s, uint32_t h = 2166136261u) {
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters lie outside A to Z and pass
// through untouched.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Matches substrings rather than whole words, so a stem such as "dissect" also finds "dissection".
// The haystack must already be lower case, as the word lists are.
bool contains(const std::string& haystack, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (haystack.find(w) != std::string::npos)
            return true;
    return false;
}

// Markup-safe text: braces, brackets and backslashes escaped.
std::string escapeMarkup(std::string_view s) {
    std::string out;
    for (char c : s) {
        // Comparing byte by byte is enough in UTF-8, because no multi-byte character contains
        // these ASCII values. "Set [A]" becomes "Set \[A\]".
        if (c == '{' || c == '}' || c == '[' || c == ']' || c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// The generated items' texts are Windows-1252; the tree holds UTF-8 until
// it is written.
std::string joinedDescription(const GeneratedItem& item) {
    std::string text = fromWindows1252(item.description);
    // An item line is a single line of text, so the description's line breaks become spaces:
    // "Beaker\n10 mL" gives "Beaker 10 mL".
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// "A/B/C" -> {"A", "B", "C"}
std::vector<std::string> splitPath(std::string_view text) {
    // There is at least one part: empty text gives one empty part, and "A/" gives "A" and an empty
    // part. For the last part the length computed from npos is huge, and substr cuts it at the end
    // of the text.
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t slash = text.find('/', start);
        parts.emplace_back(text.substr(start, slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

// One family of generated items and where it belongs. The item pointers are borrowed from the
// vector given to Compiler. The flag placed is set by placeFamilies, so that later directives pass
// over the family.
struct Family {
    std::string id;
    std::vector<std::string> path;
    std::vector<const GeneratedItem*> items; // in the tree, by number
    bool placed = false;
};

// The description line N (0-based) of an item, without trailing commas.
std::string descriptionLine(const GeneratedItem* item, int n) {
    size_t start = 0;
    for (int k = 0; k < n && start != std::string::npos; ++k) {
        start = item->description.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return {};
    return withoutTrailingCommas(fromWindows1252(
        item->description.substr(start, item->description.find('\n', start) - start)));
}

// A family's title: what the first description lines of its items share
// ("Beaker, Griffin Low Form" from "Beaker, Griffin Low Form, 10 mL", ...),
// else what their second or third lines share ("Double Injected" when the
// first lines name the organisms), or its id in words when they share too
// little.
std::string sharedLine(const Family& f, int n) {
    std::string common = f.items.empty() ? std::string() : descriptionLine(f.items.front(), n);
    for (const GeneratedItem* i : f.items) {
        std::string line = descriptionLine(i, n);
        size_t k = 0;
        while (k < common.size() && k < line.size() && common[k] == line[k])
            ++k;
        common.resize(k);
    }
    // Cut a partly shared word ("Beaker, 1" of "Beaker, 10 mL" and "Beaker, 100 mL").
    bool wordEnd = std::all_of(f.items.begin(), f.items.end(), [&](const GeneratedItem* i) {
        std::string line = descriptionLine(i, n);
        return line.size() == common.size() || line[common.size()] == ' ' ||
               line[common.size()] == ',';
    });
    if (!wordEnd) {
        size_t cut = common.find_last_of(", ");
        common.resize(cut == std::string::npos ? 0 : cut);
    }
    while (!common.empty() && (common.back() == ',' || common.back() == ' '))
        common.pop_back();
    return common;
}

std::string familyTitle(const Family& f) {
    if (!f.items.empty() && !f.items.front()->familyTitle.empty())
        return f.items.front()->familyTitle;
    for (int n = 0; n < 3; ++n)
        if (std::string common = sharedLine(f, n); common.size() >= 4)
            return common;
    std::string title = f.id;
    bool start = true;
    for (char& c : title) {
        if (c == '-' || c == '_')
            c = ' ';
        else if (start && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        start = c == ' ';
    }
    return title;
}

// A long family is split so that no entry holds more than about
// kItemsPerEntry item lines: first by the second description line when that
// gives a handful of named groups, then into even runs of item numbers.
using ItemGroups = std::vector<std::pair<std::string, std::vector<const GeneratedItem*>>>;

ItemGroups bySecondLine(const std::vector<const GeneratedItem*>& items) {
    std::vector<std::string> lines;
    for (const GeneratedItem* i : items)
        lines.push_back(descriptionLine(i, 1));
    const LineGroups split = secondLineGroups(lines);
    ItemGroups groups;
    for (const auto& line : split.lines)
        groups.push_back({line, {}});
    for (size_t k = 0; k < split.groupOf.size(); ++k)
        groups[split.groupOf[k]].second.push_back(items[k]);
    return groups;
}

// A group's title names what the family sells before what sets the group
// apart ("Textbooks, Teacher Edition", not "Teacher Edition" alone), unless
// the group's words already name it ("VHS Video" of "Videos").
std::string groupTitle(const std::string& name, const std::string& label) {
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    std::string noun = lower(name.substr(name.find_last_of(' ') + 1));
    if (noun.size() > 3 && noun.back() == 's')
        noun.pop_back();
    // Named when a part of the label ends in the noun ("Lab Kit, Class of 15"
    // of "Laboratory Kits"), not when it only starts one ("Sample in Vial").
    const std::string words = lower(label) + ",";
    for (size_t from = 0, comma; !name.empty() && (comma = words.find(',', from)) != std::string::npos;
         from = comma + 1) {
        std::string part = words.substr(from, comma - from);
        if (part.size() > 1 && part.back() == 's')
            part.pop_back();
        if (part.size() >= noun.size() && part.compare(part.size() - noun.size(), noun.size(), noun) == 0)
            return label;
    }
    if (name.empty())
        return label;
    return name + ", " + label;
}

// What tells the items apart: each one's first description line without
// the part all of them share ("Sunflower" of "Seeds, Sunflower"), or the
// second line when the first lines are all alike. A line that names each
// product once (the same on all its items) is preferred to one that
// changes within a product, so that a run reads "The Cell to Weather", not
// "Set of 12 to Set of 36".
std::vector<std::string> labelsOfLine(const std::vector<const GeneratedItem*>& items, int n);

std::vector<std::string> itemLabels(const std::vector<const GeneratedItem*>& items) {
    std::vector<std::string> fallback;
    for (int n = 0; n < 2; ++n) {
        std::vector<std::string> labels = labelsOfLine(items, n);
        if (labels.empty())
            continue;
        bool perProduct = true;
        for (size_t k = 1; k < items.size() && perProduct; ++k)
            perProduct = items[k]->number / 100 != items[k - 1]->number / 100 ||
                         labels[k] == labels[k - 1];
        if (perProduct)
            return labels;
        if (fallback.empty())
            fallback = std::move(labels);
    }
    return fallback;
}

std::vector<std::string> labelsOfLine(const std::vector<const GeneratedItem*>& items, int n) {
    {
        std::vector<std::string> lines;
        for (const GeneratedItem* i : items)
            lines.push_back(descriptionLine(i, n));
        std::string common = lines.empty() ? std::string() : lines.front();
        for (const auto& l : lines) {
            size_t k = 0;
            while (k < common.size() && k < l.size() && common[k] == l[k])
                ++k;
            common.resize(k);
        }
        // Cut back to a word boundary so that "10 mL" and "100 mL" keep their digits.
        size_t cut = common.find_last_of(", ");
        common.resize(cut == std::string::npos ? 0 : cut + 1);
        // And the shared ending (", Wraparound" of "Clear Lens, Wraparound").
        std::string tail = lines.empty() ? std::string() : lines.front();
        for (const auto& l : lines) {
            size_t k = 0;
            while (k < tail.size() && k < l.size() &&
                   tail[tail.size() - 1 - k] == l[l.size() - 1 - k])
                ++k;
            tail = tail.substr(tail.size() - k);
        }
        size_t comma = tail.find(", ");
        tail = comma == std::string::npos ? std::string() : tail.substr(comma);
        std::vector<std::string> labels;
        bool distinct = false;
        for (auto& l : lines) {
            std::string label = l.substr(common.size());
            if (!tail.empty() && label.size() > tail.size())
                label.resize(label.size() - tail.size());
            while (!label.empty() && (label.front() == ',' || label.front() == ' '))
                label.erase(label.begin());
            distinct = distinct || (!labels.empty() && label != labels.front());
            labels.push_back(std::move(label));
        }
        // A bare number ("12" of "Title 12") says less than the whole line.
        auto hasLetter = [](const std::string& l) {
            return std::any_of(l.begin(), l.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            });
        };
        if (!std::all_of(labels.begin(), labels.end(), hasLetter))
            labels = lines;
        if (distinct && std::none_of(labels.begin(), labels.end(),
                                     [](const std::string& l) { return l.empty(); }))
            return labels;
    }
    return {};
}

// Runs of about even length that never split one product (its items share
// the catalog number and differ in the suffix), each titled by its first
// and last product ("Videos, The Cell to Flowering Plants"); item numbers
// only where the descriptions cannot tell the products apart.
ItemGroups productRuns(const std::vector<const GeneratedItem*>& items, const std::string& title) {
    ItemGroups runs;
    const size_t n = items.size();
    const size_t count = (n + kItemsPerEntry - 1) / kItemsPerEntry;
    const std::vector<std::string> labels = itemLabels(items);
    auto product = [&](size_t k) { return items[k]->number / 100; };
    size_t first = 0;
    for (size_t k = 1; k <= count && first < n; ++k) {
        size_t last = k == count ? n : k * n / count;
        // Move the cut to the next product boundary, or back to the one before
        // when that keeps the run within bounds.
        size_t up = last, down = last;
        while (up < n && product(up) == product(up - 1))
            ++up;
        while (down > first + 1 && down < n && product(down) == product(down - 1))
            --down;
        last = (up - first <= kItemsPerEntry || down <= first + 1) ? up : down;
        if (last <= first)
            continue;
        std::string name;
        if (!labels.empty()) {
            const std::string& a = labels[first];
            const std::string& b = labels[last - 1];
            name = a == b ? a : a + " to " + b;
        } else {
            name = itemdb::formatItemNumber(items[first]->number) + " to " +
                   itemdb::formatItemNumber(items[last - 1]->number);
        }
        runs.push_back({title.empty() ? name : title + ": " + name,
                        std::vector<const GeneratedItem*>(
                            items.begin() + static_cast<std::ptrdiff_t>(first),
                            items.begin() + static_cast<std::ptrdiff_t>(last))});
        first = last;
    }
    return runs;
}

// The opening of a family's entry, from what its items hold: how many, from
// which to which, how they are sold and where they stand in the printed
// catalog. Written from the items so that no two entries read alike.
std::vector<std::string> familyIntro(const std::string& title,
                                     const std::vector<const GeneratedItem*>& items) {
    std::vector<std::string> lines;
    const std::vector<std::string> labels = itemLabels(items);
    std::string first = "{5}" + escapeMarkup(title) + "{0}";
    if (items.size() == 1)
        first += ": " + escapeMarkup(descriptionLine(items.front(), 1)) + ".";
    else if (!labels.empty() && labels.front() != labels.back() &&
             title.find(labels.front() + " to " + labels.back()) == std::string::npos)
        first += ", " + std::to_string(items.size()) + " items from " +
                 escapeMarkup(labels.front()) + " to " + escapeMarkup(labels.back()) + ".";
    else
        first += ", " + std::to_string(items.size()) + " items.";
    lines.push_back(std::move(first));
    std::set<int16_t> packages;
    uint16_t lowPage = 0, highPage = 0;
    for (const GeneratedItem* i : items) {
        packages.insert(i->packageSize > 0 ? i->packageSize : int16_t(0));
        if (i->catalogPage && (!lowPage || i->catalogPage < lowPage))
            lowPage = i->catalogPage;
        highPage = std::max(highPage, i->catalogPage);
    }
    std::string sold;
    if (packages.size() == 1 && *packages.begin() > 1)
        sold = "Sold in packages of " + std::to_string(*packages.begin());
    else if (packages.size() == 1)
        sold = "Sold by the unit";
    else
        sold = "Sold by the unit or by the package, as each line shows";
    if (lowPage)
        sold += lowPage == highPage ? "; printed catalog page " + std::to_string(lowPage)
                                    : "; printed catalog pages " + std::to_string(lowPage) +
                                          " to " + std::to_string(highPage);
    lines.push_back("{9}" + sold + "; click a line below to order.{0}");
    return lines;
}

// A line of advice for the kinds of products a picture kind stands for.
const char* kindNote(const std::string& kind) {
    // A kind without a line here, such as "box", yields a null pointer, and describeGenerated then
    // leaves the paragraph out. The texts go into the body as markup without escaping, so braces,
    // brackets or backslashes in them would count as markup.
    static const std::map<std::string, const char*> notes = {
        {"beaker",
         "Borosilicate glass takes sudden changes of temperature; heat it on wire gauze."},
        {"flask", "Borosilicate glass takes sudden changes of temperature; heat it on wire gauze."},
        {"cylinder", "Read volumes at the bottom of the meniscus, with your eye level with it."},
        {"testtube", "Never point a tube you are heating at yourself or anyone else."},
        {"bottle", "Every chemical ships with its safety data sheet. The icons give its hazard "
                   "class and shelf life."},
        {"microscope", "Our microscopes carry a five-year warranty. Replacement bulbs and "
                       "objectives are listed with each model."},
        {"slide", "Prepared slides are stained for clear contrast at 40x to 400x."},
        {"frog", "Choose a delivery date from Tuesday to Friday, so living material does not wait "
                 "over a weekend."},
        {"fish", "Saltwater organisms need saltwater equipment; set up the aquarium a week ahead."},
        {"leaf", "Preserved specimens keep for years in their sealed bags."},
        {"rock", "Specimens are natural: colour and size vary from those shown."},
        {"magnet", "Physics apparatus is built for years of classroom use."},
        {"lens", "Optical parts are scratch-coated; clean them with lens tissue only."},
        {"globe", "Models come with a key to every numbered part."},
        {"media", "Preview copies are available for 30 days."},
        {"kit", "Kits hold the materials for a class of 30 working in pairs."},
    };
    auto it = notes.find(kind);
    return it == notes.end() ? nullptr : it->second;
}

// What a generated entry looks like, chosen from the words of its path.
struct FamilyLook {
    std::string picture; // drawing kind
    std::vector<int16_t> icons;
};

FamilyLook lookFor(const std::vector<std::string>& path, const Family* family) {
    std::string all;
    for (const auto& p : path)
        all += lower(p) + " ";
    FamilyLook look;
    bool live = family && std::any_of(family->items.begin(), family->items.end(),
                                      [](const GeneratedItem* i) { return i->liveMaterial; });
    if (contains(all, {"microscope"}))
        look = {"microscope", {14}};
    else if (contains(all, {"slide"}))
        look = {"slide", {12}};
    else if (contains(all, {"beaker"}))
        look = {"beaker", {11}};
    else if (contains(all, {"flask", "glassware", "bottle"}))
        look = {"flask", {11}};
    else if (contains(all, {"cylinder", "pipet", "burette", "buret"}))
        look = {"cylinder", {11}};
    else if (contains(all, {"tube"}))
        look = {"testtube", {}};
    else if (contains(all, {"saltwater", "marine"}))
        look = {"fish", {9, 10}};
    else if (live || contains(all, {"live", "culture", "insect", "animal"}))
        // The live-specimen icon only where the items are alive: not on the
        // aquariums, foods and culture media sold beside them.
        look = {live && contains(all, {"plant", "seed", "algae"}) ? "leaf" : "frog",
                live || !family ? std::vector<int16_t>{7} : std::vector<int16_t>{}};
    else if (contains(all, {"preserved", "specimen", "dissect", "biolog", "plant", "botany"}))
        look = {"leaf", {}};
    else if (contains(all, {"chemical", "acid", "salt", "reagent", "solution", "indicator"})) {
        // Hazard and shelf-life icons come with the chemical (entryIcons),
        // never from the group.
        look = {"bottle", {1}};
    } else if (contains(all, {"rock", "mineral", "earth", "geolog", "fossil", "soil"}))
        look = {"rock", {}};
    else if (contains(all, {"magnet", "electric", "circuit", "battery", "physics", "light", "optic",
                            "force", "motion", "energy", "sound"}))
        look = {contains(all, {"light", "optic", "lens"}) ? "lens" : "magnet", {}};
    else if (contains(all, {"model", "anatomy", "skeleton", "astronomy", "globe", "space"}))
        look = {"globe", {}};
    else if (contains(all, {"video", "multimedia", "software", "film", "cd", "dvd", "media"}))
        look = {"media", {}};
    else if (contains(all, {"kit", "elementary", "activity"}))
        look = {"kit", {8}};
    else
        look = {"box", {}};
    if (live)
        look.icons.push_back(21); // shipping surcharge on live material
    if (contains(all, {"new product"}))
        look.icons.push_back(15);
    if (contains(all, {"recommended"}))
        look.icons.push_back(13);
    return look;
}

// The drawn picture of a generated entry: what its family sells, a caption
// naming it and, over the drawing, a hotspot back to the section. A family
// shows what most of its items are; an entry that only stands for a step of
// the path shows what its words name, else what its first product below
// shows. Split entries of one family differ in colour and size.
void addGeneratedPicture(CatalogTree& tree, int index, const std::vector<std::string>& path,
                         const Family* family, const PictureMap& pictures,
                         const SourcePlace& at) {
    TreeEntry& e = tree.entries[static_cast<size_t>(index)];
    std::vector<std::string> sections; // the titles above, nearest first
    for (int up = e.parent; up >= 0; up = tree.entries[static_cast<size_t>(up)].parent)
        sections.push_back(tree.entries[static_cast<size_t>(up)].title);
    std::string key;
    for (const auto& p : path)
        key += p + "/";
    const uint32_t h = fnv1a(family ? family->id + "/" + e.title : key);
    std::vector<std::string> itemLines;
    if (family)
        for (const GeneratedItem* item : family->items)
            itemLines.push_back(
                fromWindows1252(item->description.substr(0, item->description.find('\n'))));
    PictureChoice choice = pictures.choose(family ? family->id : std::string(), path, itemLines);
    if (!choice.fitted) {
        std::vector<int> open(e.children.rbegin(), e.children.rend());
        while (!open.empty() && !choice.fitted) {
            const TreeEntry& below = tree.entries[static_cast<size_t>(open.back())];
            open.pop_back();
            if (below.picture && below.picture->kind != choice.kind)
                choice = {below.picture->kind, {}, true};
            open.insert(open.end(), below.children.rbegin(), below.children.rend());
        }
    }
    if (!choice.fitted)
        choice = pictureFromWords(sections);
    TreePicture picture;
    picture.kind = choice.kind;
    std::string caption = pictureCaption(choice, e.title, sections);
    // Wide enough for its caption (about 6 pixels a character), so that a
    // long one does not run off both edges of the drawing.
    const size_t fit = std::min<size_t>(296, caption.size() * 6 + 16);
    picture.width = static_cast<uint16_t>(std::max<size_t>(200 + (h % 5) * 24, fit)); // 200..296
    picture.height = static_cast<uint16_t>(150 + (h >> 4) % 4 * 20); // 150..210
    picture.seed = h;
    picture.at = at;
    picture.captions.push_back({static_cast<uint16_t>(picture.width / 2),
                                static_cast<uint16_t>(picture.height - 12), std::move(caption)});
    e.picture = std::move(picture);
    // The corner leads on to the next sibling once there is one (added when
    // all children are known).
    e.hotspots.push_back({static_cast<int16_t>(e.picture->width / 4), 8,
                          static_cast<int16_t>(e.picture->width * 3 / 4),
                          static_cast<int16_t>(e.picture->height - 28),
                          "@" + std::to_string(e.parent), at});
}

class Compiler {
public:
    Compiler(CatalogTree& tree, const std::vector<GeneratedItem>& items, const PictureMap* pictures)
        : m_tree(tree), m_pictures(pictures ? *pictures : m_noPictures) {
        for (const auto& item : items) {
            m_byNumber[item.number] = &item;
            if (!item.inCatalogTree)
                continue;
            m_pool.push_back(&item);
            auto [it, fresh] = m_families.try_emplace(item.family);
            if (fresh) {
                it->second.id = item.family;
                for (const auto& step : item.path)
                    it->second.path.push_back(fromWindows1252(step));
            }
            it->second.items.push_back(&item);
        }
        auto byNumber = [](const GeneratedItem* a, const GeneratedItem* b) {
            return a->number < b->number;
        };
        std::sort(m_pool.begin(), m_pool.end(), byNumber);
        for (auto& [id, f] : m_families) {
            std::sort(f.items.begin(), f.items.end(), byNumber);
            ++m_familiesAtPath[f.path];
        }
    }

    std::optional<BuildError> compile(CompiledTree& out, bool allowPictures);

private:
    std::optional<BuildError> expandFamilies();
    void placeFamilies(int under, const std::vector<Family*>& families, size_t skip,
                       const SourcePlace& at);
    int childTitled(int parent, const std::string& title, const SourcePlace& at);
    void placeItems(int entry, const std::vector<const GeneratedItem*>& items,
                    const std::vector<std::string>& path, const Family& f, bool mayGroup,
                    const SourcePlace& at);
    void describeGenerated(int entry, const std::vector<std::string>& path, const Family* family,
                           const std::vector<const GeneratedItem*>& items, const SourcePlace& at);
    std::optional<const GeneratedItem*> itemReference(std::string_view ref,
                                                      std::string& error) const;
    std::optional<int> entryReference(std::string_view ref) const;
    std::optional<BuildError> compileEntry(int index, CompiledEntry& out, CompiledTree& tree,
                                           bool allowPictures);

    CatalogTree& m_tree;
    const PictureMap m_noPictures;
    const PictureMap& m_pictures;
    std::map<itemdb::ItemNumber, const GeneratedItem*> m_byNumber;
    std::vector<const GeneratedItem*> m_pool; // every item in the tree, by number
    std::map<std::string, Family> m_families;
    std::map<std::string, int> m_refs;
    std::set<int> m_generated; // entries made from families
    std::map<std::vector<std::string>, int> m_familiesAtPath;
    std::set<std::pair<std::string, std::string>> m_noted; // (top section, picture kind) advised
    std::map<int, std::string> m_splitText; // entry leading to a split family's parts -> its text
};

int Compiler::childTitled(int parent, const std::string& title, const SourcePlace& at) {
    for (int c : m_tree.entries[static_cast<size_t>(parent)].children)
        if (m_tree.entries[static_cast<size_t>(c)].title == title)
            return c;
    TreeEntry e;
    e.title = title;
    e.at = at;
    e.parent = parent;
    e.generated = true;
    int index = static_cast<int>(m_tree.entries.size());
    m_tree.entries.push_back(std::move(e));
    m_tree.entries[static_cast<size_t>(parent)].children.push_back(index);
    m_generated.insert(index);
    return index;
}

// Puts each family below the entry under, creating the missing steps. The first skip steps are
// those the directive's prefix names, so under stands for them: with prefix "Biology/Slides" and
// path "Biology/Slides/Botany", only "Botany" is created. A path no longer than skip puts the
// items into under itself, unless the path is shared.
void Compiler::placeFamilies(int under, const std::vector<Family*>& families, size_t skip,
                             const SourcePlace& at) {
    for (Family* f : families) {
        int entry = under;
        std::vector<std::string> path;
        for (size_t k = 0; k < f->path.size(); ++k) {
            // The full path is kept, skipped steps included, because lookFor picks the picture and
            // icons from all its words.
            path.push_back(f->path[k]);
            if (k >= skip)
                entry = childTitled(entry, f->path[k], at);
        }
        // Families that share a path each get an entry of their own below it.
        if (m_familiesAtPath[f->path] > 1) {
            std::string title = familyTitle(*f);
            path.push_back(title);
            entry = childTitled(entry, title, at);
        }
        f->placed = true;
        placeItems(entry, f->items, path, *f, true, at);
    }
}

void Compiler::placeItems(int entry, const std::vector<const GeneratedItem*>& items,
                          const std::vector<std::string>& path, const Family& f, bool mayGroup,
                          const SourcePlace& at) {
    if (items.size() > kItemsPerEntry) {
        if (!f.items.empty() && !f.items.front()->familyText.empty())
            m_splitText.emplace(entry, f.items.front()->familyText);
        // The parts are named from the family's own title where it has one
        // (a path step such as "Biology" says less), else from the entry's.
        const std::string& entryTitle = m_tree.entries[static_cast<size_t>(entry)].title;
        const std::string name = mayGroup && !f.items.empty() && !f.items.front()->familyTitle.empty()
                                     ? f.items.front()->familyTitle
                                     : entryTitle;
        ItemGroups groups = mayGroup ? bySecondLine(items) : ItemGroups{};
        for (auto& group : groups)
            group.first = groupTitle(name, group.first);
        if (groups.empty())
            groups = productRuns(items, name);
        for (const auto& [title, part] : groups) {
            auto groupPath = path;
            groupPath.push_back(title);
            placeItems(childTitled(entry, title, at), part, groupPath, f, false, at);
        }
        return;
    }
    auto& e = m_tree.entries[static_cast<size_t>(entry)];
    for (const GeneratedItem* item : items) {
        TreeItemLine line;
        line.token = itemdb::formatItemNumber(item->number);
        line.at = at;
        e.itemLines.push_back(std::move(line));
    }
    if (m_generated.count(entry))
        describeGenerated(entry, path, &f, items, at);
}

void Compiler::describeGenerated(int index, const std::vector<std::string>& path,
                                 const Family* family,
                                 const std::vector<const GeneratedItem*>& items,
                                 const SourcePlace& at) {
    auto& e = m_tree.entries[static_cast<size_t>(index)];
    if (!e.body.empty())
        return; // a second family at the same path: one description will do
    const std::string& parentTitle = m_tree.entries[static_cast<size_t>(e.parent)].title;
    FamilyLook look = lookFor(path, family);
    e.icons = look.icons;
    // A product that brings its own icons and words (a chemical: its hazard
    // classes) shows those.
    const GeneratedItem* first =
        family && !family->items.empty() ? family->items.front() : nullptr;
    if (first && !first->entryIcons.empty())
        e.icons = first->entryIcons;
    std::string title = escapeMarkup(e.title);
    if (family) {
        const auto& shown = items.empty() ? family->items : items;
        std::vector<std::string> intro = familyIntro(e.title, shown);
        // The family's own words come after the line that names the entry.
        // (A family split over several entries says it once, on the entry
        // that leads to its parts.)
        if (shown.size() == family->items.size() && !shown.front()->familyText.empty())
            intro.insert(intro.begin() + 1, escapeMarkup(shown.front()->familyText));
        for (auto& line : intro)
            e.body.push_back({line, at});
        if (first && !first->entryNote.empty())
            e.body.push_back({"{19}" + escapeMarkup(first->entryNote) + "{0}", at});
        bool live = std::any_of(family->items.begin(), family->items.end(),
                                [](const GeneratedItem* i) { return i->liveMaterial; });
        if (live)
            e.body.push_back({"{19}Live material:{0} we ship it for arrival on the delivery date "
                              "you choose when you order.",
                              at});
    } else {
        e.body.push_back({"{5}" + title + "{0}: choose a group below to see its items.", at});
        if (auto it = m_splitText.find(index); it != m_splitText.end())
            e.body.push_back({escapeMarkup(it->second), at});
    }
    // A kind's advice stands once in a section of the catalog, on the first
    // page of that section that introduces such items, not on every entry
    // below it.
    const char* note = family || path.empty() ||
                               !m_noted.insert({path.front(), look.picture}).second
                           ? nullptr
                           : kindNote(look.picture);
    if (note) {
        e.body.push_back({"", at});
        e.body.push_back({std::string("{17}") + note + "{0}", at});
    }
    e.targets.push_back("@" + std::to_string(e.parent));
    // The way back names the section only, as a breadcrumb does: the many
    // entries of one section would otherwise all end in the same sentence.
    e.extra.push_back({"[[*0|\u00AB " + escapeMarkup(parentTitle) + "|22]]", at});
    addGeneratedPicture(m_tree, index, path, family, m_pictures, at);
}

std::optional<BuildError> Compiler::expandFamilies() {
    std::vector<Family*> all;
    for (auto& [id, f] : m_families)
        all.push_back(&f);
    std::sort(all.begin(), all.end(), [](const Family* a, const Family* b) {
        return a->path != b->path ? a->path < b->path : a->id < b->id;
    });
    const size_t sourceEntries = m_tree.entries.size();
    std::vector<std::pair<int, std::string>> rest; // "*" directives, after all others
    for (size_t i = 0; i < sourceEntries; ++i) {
        // Copies: placing families adds entries and may move this one.
        const auto ids = m_tree.entries[i].familyIds;
        const auto prefixes = m_tree.entries[i].familyPrefixes;
        const SourcePlace at = m_tree.entries[i].at;
        for (const auto& id : ids) {
            auto it = m_families.find(id);
            if (it == m_families.end())
                return errorAt(at, "no family \"" + id + "\" among the generated items");
            for (const GeneratedItem* item : it->second.items) {
                TreeItemLine line;
                line.token = itemdb::formatItemNumber(item->number);
                line.at = at;
                m_tree.entries[i].itemLines.push_back(std::move(line));
            }
        }
        for (const auto& prefix : prefixes) {
            if (prefix == "*") {
                rest.emplace_back(static_cast<int>(i), prefix);
                continue;
            }
            const auto parts = splitPath(prefix);
            std::vector<Family*> chosen;
            for (Family* f : all)
                if (!f->placed && pathStartsWith(f->path, parts))
                    chosen.push_back(f);
            placeFamilies(static_cast<int>(i), chosen, parts.size(), at);
        }
    }
    for (const auto& [entry, prefix] : rest) {
        std::vector<Family*> chosen;
        for (Family* f : all)
            if (!f->placed)
                chosen.push_back(f);
        const SourcePlace at = m_tree.entries[static_cast<size_t>(entry)].at; // entries grow
        placeFamilies(entry, chosen, 0, at);
    }
    // Hotspot in the corner of each generated picture to its next sibling;
    // steps of a path without items of their own get a short introduction.
    for (int g : m_generated) {
        if (m_tree.entries[static_cast<size_t>(g)].body.empty()) {
            std::vector<std::string> path;
            for (int up = g; m_generated.count(up);
                 up = m_tree.entries[static_cast<size_t>(up)].parent)
                path.insert(path.begin(), m_tree.entries[static_cast<size_t>(up)].title);
            describeGenerated(g, path, nullptr, {}, m_tree.entries[static_cast<size_t>(g)].at);
        }
        auto& e = m_tree.entries[static_cast<size_t>(g)];
        if (!e.picture)
            continue;
        const auto& siblings = m_tree.entries[static_cast<size_t>(e.parent)].children;
        auto it = std::find(siblings.begin(), siblings.end(), g);
        if (it + 1 == siblings.end())
            continue;
        e.targets.push_back("@" + std::to_string(*(it + 1)));
        int16_t w = static_cast<int16_t>(e.picture->width);
        e.hotspots.push_back(
            {static_cast<int16_t>(w - 40), 0, w, 24, "@" + std::to_string(*(it + 1)), e.at});
        e.picture->captions.push_back({static_cast<uint16_t>(w - 20), 12, "Next"});
    }
    return std::nullopt;
}

std::optional<const GeneratedItem*> Compiler::itemReference(std::string_view ref,
                                                            std::string& error) const {
    // ref is "<...#n>"
    std::string_view inside = ref.substr(1, ref.size() - 2);
    size_t hash = inside.rfind('#');
    if (ref.size() < 3 || ref.back() != '>' || hash == std::string_view::npos) {
        error = "an item reference is \"<PATH/PREFIX#N>\" or \"<family:ID#N>\"";
        return std::nullopt;
    }
    auto n = parseSourceInt(inside.substr(hash + 1));
    if (!n || *n < 1) {
        error = "the item count in \"" + std::string(ref) + "\" must be 1 or more";
        return std::nullopt;
    }
    std::string_view what = inside.substr(0, hash);
    std::vector<const GeneratedItem*> matches;
    if (what.substr(0, 7) == "family:") {
        auto it = m_families.find(std::string(what.substr(7)));
        if (it == m_families.end()) {
            error = "no family \"" + std::string(what.substr(7)) + "\" among the generated items";
            return std::nullopt;
        }
        matches = it->second.items;
    } else {
        const auto parts = splitPath(what);
        for (const GeneratedItem* item : m_pool)
            if (pathStartsWith(m_families.at(item->family).path, parts)) // converted path
                matches.push_back(item);
        if (matches.empty())
            matches = m_pool;
    }
    if (matches.empty()) {
        error = "no items to take \"" + std::string(ref) + "\" from";
        return std::nullopt;
    }
    return matches[static_cast<size_t>(*n - 1) % matches.size()];
}

// Resolves a target to an entry index, or to nothing when it is unknown. Text that starts with "@"
// and goes on is read as an index and is not looked up among the names.
std::optional<int> Compiler::entryReference(std::string_view ref) const {
    if (ref.size() > 1 && ref[0] == '@') { // generated references: "@index"
        auto n = parseSourceInt(ref.substr(1));
        if (n && *n >= 0 && static_cast<size_t>(*n) < m_tree.entries.size())
            return *n;
        return std::nullopt;
    }
    auto it = m_refs.find(std::string(ref));
    if (it == m_refs.end())
        return std::nullopt;
    return it->second;
}

// Compiles one entry into out and adds its picture and item index to the whole tree. Target slots
// are handed out in the order of explicit targets, hotspots, body links, then extra links, so
// moving these steps would renumber the slots.
std::optional<BuildError> Compiler::compileEntry(int index, CompiledEntry& out, CompiledTree& tree,
                                                 bool allowPictures) {
    TreeEntry& e = m_tree.entries[static_cast<size_t>(index)];
    auto title = toWindows1252(e.title);
    if (!title)
        return errorAt(e.at, "the title holds a character the catalog cannot hold");
    out.title = *title;
    out.parent = e.parent;
    out.children = e.children;
    out.mask = e.mask;
    out.reserved = e.reserved;
    out.icons = e.icons;

    // Target list: explicit targets, then whatever hotspots and links add.
    std::map<std::string, int> targetSlots;
    // Returns the slot of a target, adding it on first use. Named targets share a slot, while each
    // "-" takes a new one holding -1: the targets "a", "-", "a" give slots 0, 1, 0. Sharing goes
    // by the text, so an id and a name of the same entry get separate slots.
    auto targetSlot = [&](const std::string& ref, std::string& error) -> std::optional<int> {
        if (ref != "-") {
            auto it = targetSlots.find(ref);
            if (it != targetSlots.end())
                return it->second;
        }
        int entry = -1;
        if (ref != "-") {
            auto found = entryReference(ref);
            if (!found) {
                error = "no entry named \"" + ref + "\"";
                return std::nullopt;
            }
            entry = *found;
        }
        int slot = static_cast<int>(out.targets.size());
        out.targets.push_back(entry);
        if (ref != "-")
            targetSlots[ref] = slot;
        return slot;
    };
    std::string error;
    for (const auto& t : e.targets)
        if (!targetSlot(t, error))
            return errorAt(e.at, error);

    if (e.picture) {
        if (!allowPictures)
            return errorAt(e.picture->at, "the built-in catalog has no picture file");
        // A copy, so the captions can be turned into Windows-1252 while the tree keeps its UTF-8
        // text.
        TreePicture picture = *e.picture;
        for (auto& c : picture.captions) {
            auto text = toWindows1252(c.text);
            if (!text)
                return errorAt(picture.at, "a caption holds a character the catalog cannot hold");
            c.text = *text;
        }
        tree.pictures.push_back(std::move(picture));
        // Taken after the push, so picture numbers start at 1. They follow the order in which
        // compile visits the entries.
        out.picture = static_cast<int16_t>(tree.pictures.size());
        // Hotspots belong to the picture; without one they are not compiled and their targets take
        // no slots.
        for (const auto& h : e.hotspots) {
            auto slot = targetSlot(h.target, error);
            if (!slot)
                return errorAt(h.at, error);
            out.hotspots.push_back({h.left, h.top, h.right, h.bottom, static_cast<int16_t>(*slot)});
        }
    }

    // The encoder calls back for each link target, and this function turns source notation into
    // what the catalog stores. It may add slots to the entry while text is being encoded, so
    // out.targets is complete only after both blocks are done.
    MarkupEncoder encoder(
        [&](std::string_view target, std::string& err) -> std::optional<std::string> {
            if (target.size() > 1 && target[0] == catalog::kLinkEntryTarget && target[1] == '@') {
                auto slot = targetSlot(std::string(target.substr(2)), err);
                if (!slot)
                    return std::nullopt;
                return "*" + std::to_string(*slot);
            }
            if (target.size() > 1 && target[0] == catalog::kLinkEntryTarget) {
                // Generated links name their targets by slot already ("*0").
                return std::string(target);
            }
            if (target.size() > 1 && target[0] == catalog::kLinkNumbered && target[1] == '@') {
                auto entry = entryReference(target.substr(2));
                if (!entry) {
                    err = "no entry named \"" + std::string(target.substr(2)) + "\"";
                    return std::nullopt;
                }
                // A numbered link stores the number of the target entry and uses no slot of this
                // one, so the target must have been given a number.
                const auto& number = m_tree.entries[static_cast<size_t>(*entry)].number;
                if (!number) {
                    err = "\"" + std::string(target.substr(2)) + "\" has no \"number:\"";
                    return std::nullopt;
                }
                return ":" + std::to_string(*number);
            }
            if (target.size() > 1 && target[0] == catalog::kLinkItem && target[1] == '<') {
                auto item = itemReference(target.substr(1), err);
                if (!item)
                    return std::nullopt;
                return "#" + itemdb::formatItemNumber((*item)->number);
            }
            return std::string(target); // literal, including deliberately broken targets
        });
    auto encodeBlock = [&](const std::vector<MarkupLine>& lines,
                           std::string& text) -> std::optional<BuildError> {
        for (size_t k = 0; k < lines.size(); ++k) {
            // Line breaks go between lines, with none after the last; an empty source line
            // therefore survives as an empty line.
            if (k > 0)
                text.push_back('\n');
            if (auto err = encoder.encodeLine(lines[k].text, text))
                return errorAt(lines[k].at, *err);
        }
        return std::nullopt;
    };
    if (auto err = encodeBlock(e.body, out.body))
        return err;
    if (auto err = encodeBlock(e.extra, out.extra))
        return err;

    // An item may stand on several lines of one entry, yet the entry should appear once in that
    // item's index.
    std::set<uint32_t> indexed;
    for (const auto& line : e.itemLines) {
        CompiledItemLine compiled;
        compiled.kind = line.kind;
        compiled.value = line.value;
        std::string token = line.token;
        std::string description = line.description;
        const GeneratedItem* item = nullptr;
        // A reference is replaced by the number of the item it picks, so the compiled line reads
        // as if the number had been typed.
        if (!token.empty() && token[0] == '<') {
            auto found = itemReference(token, error);
            if (!found)
                return errorAt(line.at, error);
            item = *found;
            token = itemdb::formatItemNumber(item->number);
        } else if (auto number = itemdb::parseItemNumber(token)) {
            // A number without a generated item is not an error: the line keeps its text as
            // written and is not indexed.
            auto it = m_byNumber.find(*number);
            if (it != m_byNumber.end()) {
                item = it->second;
                // Needed for typed numbers only, since "<...>" references draw on items that
                // belong in the tree.
                if (!item->inCatalogTree)
                    return errorAt(line.at,
                                   "item " + token + " is not to appear in the catalog tree");
            }
        }
        // A description given in the source takes precedence over the generated one.
        if (item && description.empty())
            description = joinedDescription(*item);
        // Joins number and description with a space, or uses whichever is present, so headings
        // without a number get no leading space.
        std::string text = token.empty()         ? description
                           : description.empty() ? token
                                                 : token + " " + description;
        auto bytes = toWindows1252(text);
        if (!bytes)
            return errorAt(line.at, "the item line holds a character the catalog cannot hold");
        compiled.text = *bytes;
        out.itemLines.push_back(std::move(compiled));
        // Group headings may name an item but do not count as a place to find it. Indexes are
        // appended in visiting order, so an item's entries are listed in tree order.
        if (item && line.kind != catalog::kItemLineGroupHeading &&
            indexed.insert(item->number).second)
            tree.catalog.itemEntries[item->number].push_back(index);
    }
    return std::nullopt;
}

// Runs the steps in the order they depend on each other. When it returns an error, out may already
// be partly filled.
std::optional<BuildError> Compiler::compile(CompiledTree& out, bool allowPictures) {
    if (auto err = expandFamilies())
        return err;
    // All ids and names are recorded before any entry is compiled, so links may point forward as
    // well as back. Ids and names share one map, where a later use of the same text replaces an
    // earlier one.
    for (size_t i = 0; i < m_tree.entries.size(); ++i) {
        const auto& e = m_tree.entries[i];
        if (!e.id.empty())
            m_refs[e.id] = static_cast<int>(i);
        for (const auto& n : e.names) {
            m_refs[n] = static_cast<int>(i);
            auto name = toWindows1252(n);
            if (!name)
                return errorAt(e.at, "the name holds a character the catalog cannot hold");
            out.catalog.names.emplace_back(*name, static_cast<int>(i));
        }
        if (e.number) {
            auto& numbered = out.catalog.numbered;
            size_t n = static_cast<size_t>(*e.number);
            // Grows the table just far enough and marks the gaps with -1: number 5 in an empty
            // table gives six slots, of which 0 to 4 stay unused.
            if (numbered.size() <= n)
                numbered.resize(n + 1, -1);
            if (numbered[n] != -1)
                return errorAt(e.at, "numbered target " + std::to_string(n) + " is used twice");
            numbered[n] = static_cast<int>(i);
        }
    }
    out.catalog.stamp = m_tree.stamp.value_or(0);
    // Sized once, so the references handed to compileEntry stay valid, and each compiled entry
    // keeps the index it has in the source tree.
    out.catalog.entries.resize(m_tree.entries.size());
    // Pictures are numbered in tree order, as a reader meets them.
    std::vector<int> order;
    std::vector<int> stack = {0};
    while (!stack.empty()) {
        int e = stack.back();
        stack.pop_back();
        order.push_back(e);
        const auto& children = m_tree.entries[static_cast<size_t>(e)].children;
        // Pushed in reverse so that the first child is popped first. If entry 0 has children 1 and
        // 2, and 1 has child 3, the order is 0, 1, 3, 2.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    for (int e : order)
        if (auto err =
                compileEntry(e, out.catalog.entries[static_cast<size_t>(e)], out, allowPictures))
            return err;
    // Gives the span table one blank element per picture, to match the picture numbers handed out
    // above.
    out.catalog.pictures.assign(out.pictures.size(), PictureSpan{});
    return std::nullopt;
}

} // namespace

std::optional<BuildError> TreeCompiler::compile(CompiledTree& out, bool allowPictures) {
    return Compiler(m_tree, m_items, m_pictures).compile(out, allowPictures);
}

} // namespace kv::build
