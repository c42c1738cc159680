/*
 * Reads the line-based source of a catalog tree and appends its entries to a CatalogTree. Each
 * line goes from parseLine to a text list of the open entry, to heading, which opens a new entry,
 * or to directive, which picks a handler by keyword. The stack m_open holds the indexes from the
 * file's base entry down to the open one; it starts afresh with each file, while the tree and the
 * names in m_refs carry over. The root must therefore be read before any heading, and finish
 * belongs after the last file. Parsing stops at the first error, and references to entries or
 * items are stored as text for later resolution.
 */
#include "catalogfile/TreeSourceParser.h"

#include "catalog/CatalogFormat.h"
#include "catalogfile/PictureGenerator.h"
#include "formats/NumberText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace kv::build {

namespace {

// Works on the view alone and copies nothing, so the result lives only as long as the text behind
// s.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word.
std::string_view firstWord(std::string_view& rest) {
    // Trimming first keeps a leading blank from producing an empty word. An empty result thus
    // means that nothing was left, which callers use to notice missing values.
    rest = trim(rest);
    // Only a space ends a word; a tab between two words leaves them joined.
    size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : trim(rest.substr(end));
    return word;
}

BuildError errorAt(const SourcePlace& at, std::string message) {
    return BuildError{at.file, at.line, std::move(message)};
}

// Group flags: a number, or words joined by ',' (consumable, generic, local).
std::optional<int32_t> parseGroupFlags(std::string_view text) {
    // The number form comes first, so the words are tried only when the text does not parse as a
    // number.
    if (auto n = parseSourceInt(text))
        return n;
    // Words add up by OR, so their order and repetition do not matter. "nonconsumable" is accepted
    // but sets no bit, and an unknown word rejects the whole list.
    uint32_t flags = 0;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view word = text.substr(0, comma);
        if (word == "consumable")
            flags |= catalog::kGroupFlagBit31;
        else if (word == "generic")
            flags |= catalog::kGroupFlagBit31 | catalog::kGroupFlagBit4;
        else if (word == "local")
            flags |= catalog::kGroupLocalOnly;
        else if (word != "nonconsumable")
            return std::nullopt;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return static_cast<int32_t>(flags);
}

// A number of the tree source from lo to hi (both included), or nothing.
std::optional<int32_t> parseSourceIntIn(std::string_view text, int32_t lo, int32_t hi) {
    const auto v = parseSourceInt(text);
    return v && *v >= lo && *v <= hi ? v : std::nullopt;
}

std::optional<int16_t> parseInt16(std::string_view text) {
    // The range check comes before the cast, so a value such as 40000 is refused instead of
    // wrapping to a negative one.
    const auto v = parseSourceIntIn(text, INT16_MIN, INT16_MAX);
    return v ? std::optional<int16_t>(static_cast<int16_t>(*v)) : std::nullopt;
}

} // namespace

// Takes decimal or 0x-prefixed hex with an optional leading minus. The sign is removed before the
// prefix is looked for, so "-0x10" gives -16.
std::optional<int32_t> parseSourceInt(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // Parsed in 64 bits so that values just beyond the 32-bit range can be recognised and refused
    // below.
    const auto value = parseNumber<uint64_t>(text, base);
    if (!value)
        return std::nullopt;
    // Unsigned hex may fill all 32 bits and keeps its bit pattern: 0xFFFFFFFF becomes -1, while
    // decimal 4294967295 is refused.
    if (base == 16 && !negative && *value <= 0xFFFFFFFFull)
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    // The negative side reaches one further than the positive one: -2147483648 is valid,
    // 2147483648 is not.
    if (negative ? *value > 0x80000000ull : *value > 0x7FFFFFFFull)
        return std::nullopt;
    // Negating in 64 bits avoids the overflow that 0x80000000 would cause in 32 bits.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*value)
                                         : static_cast<int64_t>(*value));
}

std::optional<BuildError> TreeSourceParser::parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BuildError{path.string(), 0, "cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    return parseText(text.str(), path.string());
}

std::optional<BuildError> TreeSourceParser::parseText(std::string_view text,
                                                      const std::string& fileName) {
    // Each file starts with no open entry and with the root as its base. m_refs is kept, which
    // lets a later file name entries of an earlier one.
    m_base = 0;
    m_open.clear();
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (auto error = parseLine(line, SourcePlace{fileName, lineNumber}))
            return error;
        if (text.empty())
            break;
    }
    return std::nullopt;
}

// An empty tree means that no root line was accepted, since heading refuses to add an entry before
// one.
std::optional<BuildError> TreeSourceParser::finish(const std::string& what) const {
    if (m_tree.entries.empty())
        return BuildError{what, 0, "no \"root:\" line: the tree has no root"};
    return std::nullopt;
}

// Gives null until the file has a root line or a heading; an "under:" line alone opens nothing.
// The stack holds indexes, so fetch the entry anew after adding others instead of keeping the
// pointer.
TreeEntry* TreeSourceParser::current() {
    if (m_open.empty())
        return nullptr;
    return &m_tree.entries[static_cast<size_t>(m_open.back())];
}

std::optional<BuildError> TreeSourceParser::parseLine(std::string_view line,
                                                      const SourcePlace& at) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Text lines are recognised before trimming: the marker must be the very first character, and
    // blanks in the text survive. A '#' or ':' inside the text has no special meaning.
    if (!line.empty() && (line[0] == '>' || line[0] == '+')) {
        TreeEntry* entry = current();
        if (!entry)
            return errorAt(at, "text before the first entry");
        std::string_view rest = line.substr(1);
        // Just one blank after the marker is dropped, so ">  x" keeps an indent of one blank and a
        // bare ">" adds an empty line.
        if (!rest.empty() && rest[0] == ' ')
            rest.remove_prefix(1);
        (line[0] == '>' ? entry->body : entry->extra).push_back({std::string(rest), at});
        return std::nullopt;
    }
    std::string_view content = trim(line);
    if (content.empty() || content[0] == '#')
        return std::nullopt;
    if (content[0] == '=')
        return heading(content, at);
    // The first colon splits the line, so a value may contain further colons.
    size_t colon = content.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return errorAt(at, "expected \"keyword: value\", a heading or a text line");
    return directive(trim(content.substr(0, colon)), trim(content.substr(colon + 1)), at);
}

std::optional<BuildError> TreeSourceParser::heading(std::string_view line, const SourcePlace& at) {
    // The count of leading '=' is the depth. Trailing '=' characters are not removed and become
    // part of the title.
    size_t depth = line.find_first_not_of('=');
    if (depth == std::string_view::npos)
        return errorAt(at, "heading without a title");
    std::string_view title = trim(line.substr(depth));
    if (title.empty())
        return errorAt(at, "heading without a title");
    if (m_tree.entries.empty())
        return errorAt(at, "heading before the \"root:\" line");
    // In a file without its own root line, the first heading opens the base: the root, or the
    // entry chosen by "under:".
    if (m_open.empty())
        m_open.push_back(m_base);
    // An entry of depth n hangs below m_open[n - 1], so a heading may go at most one level deeper
    // than the open entry.
    if (depth > m_open.size())
        return errorAt(at, "heading of depth " + std::to_string(depth) +
                               " without an open entry of depth " + std::to_string(depth - 1));
    // Closes the entries at this depth and below. With {0, 4, 7} open, a heading of depth 2 cuts
    // the stack to {0, 4}, takes 4 as parent and, as entry 8, leaves {0, 4, 8}.
    m_open.resize(depth);
    int parent = m_open.back();
    TreeEntry entry;
    entry.title = std::string(title);
    entry.at = at;
    entry.parent = parent;
    // Taken before the push, when the size equals the index the new entry will get.
    int index = static_cast<int>(m_tree.entries.size());
    m_tree.entries.push_back(std::move(entry));
    m_tree.entries[static_cast<size_t>(parent)].children.push_back(index);
    m_open.push_back(index);
    return std::nullopt;
}

// What a keyword's handler is given: the line's parts, and for the keywords
// of an entry the open entry and its index.
struct TreeSourceParser::Directive {
    // Key and value are views into the source line, so handlers must copy what they want to keep.
    std::string_view key;
    std::string_view value;
    const SourcePlace& at;
    TreeEntry* entry = nullptr;
    int index = 0;
};

std::optional<BuildError> TreeSourceParser::directive(std::string_view key, std::string_view value,
                                                      const SourcePlace& at) {
    using Run = std::optional<BuildError> (TreeSourceParser::*)(const Directive&);
    struct Handler {
        Run run;
        bool needsEntry; // false: a line of the file, before or outside the entries
    };
    // Built once, on first use. Keywords that share a handler are told apart there by d.key.
    static const std::unordered_map<std::string_view, Handler> handlers = {
        {"root", {&TreeSourceParser::rootLine, false}},
        {"stamp", {&TreeSourceParser::stampLine, false}},
        {"under", {&TreeSourceParser::underLine, false}},
        {"id", {&TreeSourceParser::idLine, true}},
        {"name", {&TreeSourceParser::nameLine, true}},
        {"number", {&TreeSourceParser::numberLine, true}},
        {"mask", {&TreeSourceParser::maskLine, true}},
        {"reserved", {&TreeSourceParser::maskLine, true}},
        {"icons", {&TreeSourceParser::iconsLine, true}},
        {"picture", {&TreeSourceParser::pictureLine, true}},
        {"caption", {&TreeSourceParser::captionLine, true}},
        {"hotspot", {&TreeSourceParser::hotspotLine, true}},
        {"target", {&TreeSourceParser::targetLine, true}},
        {"item", {&TreeSourceParser::itemLine, true}},
        {"need", {&TreeSourceParser::itemLine, true}},
        {"group", {&TreeSourceParser::itemLine, true}},
        {"items", {&TreeSourceParser::familyLine, true}},
        {"families", {&TreeSourceParser::familyLine, true}},
    };
    const auto it = handlers.find(key);
    Directive d{key, value, at};
    // These handlers run without an open entry and must not touch d.entry, which is still null
    // here.
    if (it != handlers.end() && !it->second.needsEntry)
        return (this->*it->second.run)(d);
    // The entry is looked up before the keyword is judged, so an unknown keyword ahead of the
    // first entry is reported as a misplaced line.
    d.entry = current();
    if (!d.entry)
        return errorAt(at, "\"" + std::string(key) + ":\" before the first entry");
    d.index = m_open.back();
    if (it == handlers.end())
        return errorAt(at, "unknown keyword \"" + std::string(key) + "\"");
    return (this->*it->second.run)(d);
}

std::optional<BuildError> TreeSourceParser::rootLine(const Directive& d) {
    if (!m_tree.entries.empty())
        return errorAt(d.at, "a second \"root:\" line");
    if (d.value.empty())
        return errorAt(d.at, "the root needs a title");
    TreeEntry root;
    root.title = std::string(d.value);
    root.at = d.at;
    m_tree.entries.push_back(std::move(root));
    m_base = 0;
    // Opens the root itself: directives that follow belong to it, and headings of depth 1 become
    // its children.
    m_open = {0};
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::stampLine(const Directive& d) {
    auto stamp = parseSourceInt(d.value);
    if (!stamp)
        return errorAt(d.at, "the stamp must be a number");
    // The stamp lives in the tree, so a second one is refused even when it comes from another
    // file.
    if (m_tree.stamp)
        return errorAt(d.at, "a second \"stamp:\" line");
    m_tree.stamp = stamp;
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::underLine(const Directive& d) {
    // Once an entry is open, the stack already starts at the old base, and a new one would have no
    // effect on the headings.
    if (!m_open.empty())
        return errorAt(d.at, "\"under:\" must come before the file's first entry");
    auto it = m_refs.find(std::string(d.value));
    if (it == m_refs.end())
        return errorAt(d.at, "no entry named \"" + std::string(d.value) + "\" before this file");
    // Used by the first heading of this file; the next file starts at the root again.
    m_base = it->second;
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::addRef(const Directive& d) {
    const std::string_view name = d.value;
    // The refused characters are delimiters elsewhere: '|' and brackets in links, '~' at the end
    // of a link target, '<' and '>' around item references. A lone "-" has its own meaning in
    // target lines.
    if (name.empty() || name.find_first_of(" ~|[]<>") != std::string_view::npos || name == "-")
        return errorAt(d.at, "\"" + std::string(name) + "\" is not a usable name");
    // emplace leaves an existing name untouched, so the first owner keeps it. Ids and names share
    // this map and must differ across all files read by this parser.
    if (!m_refs.emplace(std::string(name), d.index).second)
        return errorAt(d.at, "the name \"" + std::string(name) + "\" is used twice");
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::idLine(const Directive& d) {
    // Checked before addRef so that a refused second id is not registered. Further names for the
    // same entry come from "name:" lines.
    if (!d.entry->id.empty())
        return errorAt(d.at, "a second \"id:\" for this entry");
    if (auto e = addRef(d))
        return e;
    d.entry->id = std::string(d.value);
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::nameLine(const Directive& d) {
    if (auto e = addRef(d))
        return e;
    d.entry->names.emplace_back(d.value);
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::numberLine(const Directive& d) {
    auto n = parseSourceIntIn(d.value, 0, 100000);
    if (!n)
        return errorAt(d.at, "a numbered target is a number from 0 to 100000");
    // A repeated line replaces the earlier number.
    d.entry->number = n;
    return std::nullopt;
}

// "mask:" and "reserved:".
std::optional<BuildError> TreeSourceParser::maskLine(const Directive& d) {
    auto n = parseSourceInt(d.value);
    if (!n)
        return errorAt(d.at, "\"" + std::string(d.key) + ":\" needs a number");
    // Index 0 is the root in every file. Only the mask is refused there; "reserved:" is allowed on
    // it.
    if (d.index == 0 && d.key == "mask")
        return errorAt(d.at, "the root has no parent to hide it from");
    (d.key == "mask" ? d.entry->mask : d.entry->reserved) = n;
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::iconsLine(const Directive& d) {
    std::string_view rest = d.value;
    while (!rest.empty()) {
        auto n = parseSourceIntIn(firstWord(rest), catalog::kFirstIcon, catalog::kLastIcon);
        if (!n)
            return errorAt(d.at, "icons are numbers from 1 to 21");
        // Icons add up over several lines in source order, and an empty value adds none.
        d.entry->icons.push_back(static_cast<int16_t>(*n));
    }
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::pictureLine(const Directive& d) {
    if (d.entry->picture)
        return errorAt(d.at, "a second picture for this entry");
    std::string_view rest = d.value;
    TreePicture picture;
    picture.kind = std::string(firstWord(rest));
    std::string_view size = firstWord(rest);
    size_t x = size.find('x');
    // A missing or unreadable size stays 0 and is caught by the minimum of 16 below. "320x200"
    // splits at the first 'x' into 320 and 200, so a hex width cannot be written.
    int32_t w = 0, h = 0;
    if (x != std::string_view::npos) {
        w = parseSourceInt(size.substr(0, x)).value_or(0);
        h = parseSourceInt(size.substr(x + 1)).value_or(0);
    }
    if (picture.kind.empty() || w < 16 || h < 16 || w > 640 || h > 480)
        return errorAt(d.at, "expected \"picture: KIND WIDTHxHEIGHT [SEED]\", 16x16 to 640x480");
    if (!PictureGenerator::knows(picture.kind)) {
        std::string known;
        for (const auto& k : PictureGenerator::kinds())
            known += (known.empty() ? "" : ", ") + k;
        return errorAt(d.at,
                       "no drawing of the kind \"" + picture.kind + "\" (known: " + known + ")");
    }
    // The limits checked above make both casts lossless.
    picture.width = static_cast<uint16_t>(w);
    picture.height = static_cast<uint16_t>(h);
    if (!rest.empty()) {
        auto seed = parseSourceInt(rest);
        if (!seed)
            return errorAt(d.at, "the picture seed must be a number");
        // A negative seed is accepted and keeps its bit pattern: -1 becomes 0xFFFFFFFF.
        picture.seed = static_cast<uint32_t>(*seed);
    }
    picture.at = d.at;
    // Stored last, so a faulty line leaves the entry without a half-filled picture.
    d.entry->picture = std::move(picture);
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::captionLine(const Directive& d) {
    // The picture's size limits the point, so the picture line has to come first.
    if (!d.entry->picture)
        return errorAt(d.at, "a caption needs the entry's picture first");
    std::string_view rest = d.value;
    auto x = parseSourceInt(firstWord(rest));
    auto y = parseSourceInt(firstWord(rest));
    // Valid points run from 0 to size minus 1: a picture 320 wide takes X from 0 to 319.
    if (!x || !y || *x < 0 || *y < 0 || *x >= d.entry->picture->width ||
        *y >= d.entry->picture->height || rest.empty())
        return errorAt(d.at, "expected \"caption: X Y TEXT\" with the point inside the picture");
    d.entry->picture->captions.push_back(
        {static_cast<uint16_t>(*x), static_cast<uint16_t>(*y), std::string(rest)});
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::hotspotLine(const Directive& d) {
    if (!d.entry->picture)
        return errorAt(d.at, "a hotspot needs the entry's picture first");
    std::string_view rest = d.value;
    auto l = parseInt16(firstWord(rest));
    auto t = parseInt16(firstWord(rest));
    auto r = parseInt16(firstWord(rest));
    auto b = parseInt16(firstWord(rest));
    // Left must be below right and top below bottom, so empty rectangles are refused. The corners
    // are not compared with the picture's size here.
    if (!l || !t || !r || !b || *l >= *r || *t >= *b || rest.empty())
        return errorAt(d.at, "expected \"hotspot: LEFT TOP RIGHT BOTTOM TARGET\"");
    // The target stays text because it may name an entry that has not been read yet.
    d.entry->hotspots.push_back({*l, *t, *r, *b, std::string(rest), d.at});
    return std::nullopt;
}

std::optional<BuildError> TreeSourceParser::targetLine(const Directive& d) {
    if (d.value.empty())
        return errorAt(d.at, "\"target:\" needs an entry name or \"-\"");
    // Targets keep their source order, and the whole value is taken, blanks included.
    d.entry->targets.emplace_back(d.value);
    return std::nullopt;
}

// "item:", "need:" and "group:".
std::optional<BuildError> TreeSourceParser::itemLine(const Directive& d) {
    TreeItemLine line;
    line.at = d.at;
    std::string_view rest = d.value;
    if (d.key == "group") {
        line.kind = catalog::kItemLineGroupHeading;
        auto flags = parseGroupFlags(firstWord(rest));
        if (!flags)
            return errorAt(d.at, "expected \"group: FLAGS TEXT\" (a number, or consumable, "
                                 "generic, nonconsumable, local joined by ',')");
        // For a heading this field holds the flags; for a "need:" line it holds the units.
        line.value = *flags;
        line.description = std::string(rest); // a heading is all text, no token
        if (rest.empty())
            return errorAt(d.at, "a group heading needs its text");
    } else {
        if (d.key == "need") {
            line.kind = catalog::kItemLineRecommended;
            // Splitting off the units leaves the item at the front of rest, so both item forms
            // share the code below.
            auto units = parseSourceIntIn(firstWord(rest), 1, 99999);
            if (!units)
                return errorAt(d.at, "expected \"need: UNITS ITEM [TEXT]\", 1 to 99999 units");
            line.value = *units;
        }
        // A bracketed reference may contain blanks, so it runs to '>' instead of the first blank.
        // "<a/b c#2> Spare" gives the token "<a/b c#2>" and the description "Spare".
        if (!rest.empty() && rest.front() == '<') {
            size_t close = rest.find('>');
            if (close == std::string_view::npos)
                return errorAt(d.at, "an item reference \"<...>\" is not closed");
            line.token = std::string(rest.substr(0, close + 1));
            rest = trim(rest.substr(close + 1));
        } else {
            line.token = std::string(firstWord(rest));
        }
        if (line.token.empty())
            return errorAt(d.at, "an item line needs its item");
        // May be empty: the text after the item is optional, unlike that of a group heading.
        line.description = std::string(rest);
    }
    d.entry->itemLines.push_back(std::move(line));
    return std::nullopt;
}

// "items: FAMILY" and "families: PATH PREFIX".
std::optional<BuildError> TreeSourceParser::familyLine(const Directive& d) {
    const bool byId = d.key == "items";
    // The id or prefix is only recorded here; TreeCompiler looks up the families, so a misspelt
    // one passes this stage.
    if (d.value.empty())
        return errorAt(d.at, byId ? "\"items:\" needs a family id"
                                  : "\"families:\" needs a path prefix or \"*\"");
    (byId ? d.entry->familyIds : d.entry->familyPrefixes).emplace_back(d.value);
    return std::nullopt;
}

std::optional<BuildError> parseTreeDirectory(const std::filesystem::path& dir, CatalogTree& tree) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec))
        if (f.is_regular_file() && f.path().extension() == ".tree")
            files.push_back(f.path());
    // When the folder cannot be opened, the iterator starts at its end, the loop does nothing and
    // the cause is found in ec.
    if (ec)
        return BuildError{dir.string(), 0, "cannot list the folder: " + ec.message()};
    // Directory order is unspecified, yet the result depends on it: the root must come before
    // other headings, and "under:" needs names from earlier files. File names therefore decide the
    // order.
    std::sort(files.begin(), files.end());
    // One parser serves all files, because the names collected in one must be known in the next.
    TreeSourceParser parser(tree);
    for (const auto& f : files)
        if (auto error = parser.parseFile(f))
            return error;
    // Also covers a folder without .tree files, which ends up with no root.
    return parser.finish(dir.string());
}

} // namespace kv::build
