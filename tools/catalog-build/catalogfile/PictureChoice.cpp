/*
 * Decides which drawing and caption a catalog entry gets. PictureMap::choose() tries the rules
 * read from the picture map first, then a majority vote over the item lines, and last
 * pictureFromWords() over the family id and the section path. The latter two go through keyOf(),
 * which splits a text into words and looks for the key phrase ending nearest its end, using an
 * index built once from the static word table. pictureCaption() uses the same search to prefer a
 * title that names a drawing. Row order in the table and rule order in the map both settle ties.
 */
#include "catalogfile/PictureChoice.h"

#include "catalogfile/PictureGenerator.h"
#include "generator/SourceFile.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace kv::build {

namespace {

// The plain carton, for a product no word tells anything about.
constexpr const char* kGenericKind = "box";

// The words that name what each drawing shows. A word matches itself and its
// plurals; one ending in '*' every word it begins. Phrases match words in a
// row; of those ending at the same word the longest wins ("pipet bulb" over
// "bulb"), then the earlier kind, so the more particular kinds come first.
// Words marked '~' say only how a product is packed or where it belongs
// ("Mass Set", "Lab Kit"): they count only when no text names a drawing
// otherwise.
struct KindWords {
    // A kind may have more than one row, so that its phrases can hold different places in the
    // order; "tray" has two.
    const char* kind;
    std::vector<const char*> words;
};

// The place of a new row matters: of two phrases with the same number of words that end at the
// same word, the one in the upper row wins.
const std::vector<KindWords>& kindWords() {
    static const std::vector<KindWords> table = {
        // safety
        {"goggles", {"goggle", "face shield", "splash*", "~safety"}},
        {"glasses", {"glasses", "spectacle", "eye protection", "eyewear"}},
        {"coat", {"lab coat", "coat", "smock"}},
        {"apron", {"apron", "clothing"}},
        {"gloves", {"glove", "mitt"}},
        {"eyewash", {"eyewash", "eye wash", "shower", "emergency"}},
        {"firstaid", {"first aid", "bandage", "cold pack", "burn relief"}},
        {"extinguisher", {"extinguisher", "fire blanket", "fire", "spill"}},
        {"sign", {"sign", "signage", "placard", "poster sign"}},
        {"cabinet", {"cabinet", "storage", "cupboard", "locker", "incubator", "sanitiz*"}},
        // dissection and specimens
        {"owlpellet", {"owl pellet", "owl", "pellet"}},
        {"tray",
         {"frog dissection kit", "frog dissecting kit", "frog dissection",
          "specimen dissection kit", "dissection specimen"}},
        {"instruments",
         {"dissecting kit", "dissection kit", "dissecting set", "forceps", "scissors", "probe set",
          "pin", "needle", "~instrument"}},
        {"tray", {"dissecting tray", "dissection tray", "tray", "dissect*"}},
        {"scalpel", {"scalpel", "blade", "knife"}},
        {"organ", {"organ", "heart", "kidney", "lung", "liver"}},
        {"specimen", {"preserved", "specimen", "injected", "embedded", "plastomount"}},
        {"skull", {"skull", "cranium", "jaw", "tooth", "teeth"}},
        {"skeleton", {"skeleton", "bone", "anatomy", "anatomical", "torso", "human body"}},
        {"seashell", {"seashell", "shell", "mollusk", "scallop", "conch"}},
        {"insect", {"insect", "butterfl*", "beetle", "moth", "bug", "entomolog*", "riker"}},
        // living things
        {"protist",
         {"protist", "protozoa*", "paramecium", "amoeba", "euglena", "algae", "microorganism",
          "bacteria", "culture", "microbe", "yeast"}},
        {"fish", {"aquarium", "fish", "marine", "saltwater", "habitat", "terrarium", "pond"}},
        {"frog",
         {"life science", "frog", "toad", "tadpole", "amphibian", "animal", "worm", "cricket",
          "~live"}},
        {"growlight", {"grow light", "plant light", "light stand"}},
        {"plant",
         {"plant", "botany", "botanical", "seed", "grow*", "garden", "flower", "herbari*", "leaf",
          "leaves", "tree"}},
        {"cell", {"cell model", "biology model", "cell", "dna", "mitosis", "biolog*"}},
        {"molecule", {"molecul*", "atom", "ball and stick", "crystal model"}},
        // microscopes
        {"gelbox", {"electrophoresis", "gel box", "transilluminator", "gel"}},
        {"slidebox", {"slide box", "slide set", "slide storage", "slide cabinet"}},
        {"slide", {"slide", "cover glass", "cover slip", "coverslip"}},
        {"lightbulb", {"bulb", "lightbulb", "light source", "laser", "flashlight", "light"}},
        {"magnifier", {"magnif*", "hand lens", "loupe", "reading glass"}},
        {"microscope", {"microscope", "objective", "eyepiece", "stereoscope", "microscopy"}},
        // earth and space
        {"starchart", {"constellation", "star chart", "star finder", "sky chart"}},
        {"fossil", {"fossil", "trilobite", "ammonite", "amber"}},
        {"collection",
         {"rock collection", "mineral collection", "streak", "hardness", "sample set"}},
        {"crystal", {"mineral", "crystal", "gem", "quartz", "geode"}},
        {"rock", {"rock", "earth science", "geolog*", "stone", "volcan*", "igneous", "sediment*"}},
        {"testkit", {"test kit", "water test", "soil", "water quality", "testing"}},
        {"weather",
         {"weather instrument", "rain gauge", "weather", "rain", "wind", "barometer", "anemometer",
          "hygrometer", "meteorolog*", "cloud"}},
        {"map", {"map", "atlas", "topograph*"}},
        {"telescope", {"telescope", "astronom*", "planetarium", "star", "binocular"}},
        {"globe",
         {"globe", "earth model", "earth and space", "planet", "solar system", "moon", "space",
          "earth"}},
        // heating and supports
        {"lamp", {"alcohol lamp", "spirit lamp", "lamp"}},
        {"burner", {"burner", "bunsen", "striker", "heating", "heat", "flame"}},
        {"hotplate", {"hot plate", "hotplate", "stir bar", "stirrer", "stir"}},
        {"gauze", {"gauze", "triangle", "wire mesh"}},
        {"tongs", {"tong", "holder"}},
        {"stand", {"support", "ring stand", "stand", "clamp", "ring", "rod holder"}},
        // measuring
        {"thermometer", {"thermometer", "temperature"}},
        {"springscale", {"spring scale", "spring balance", "force meter", "newton meter"}},
        {"digitalbalance",
         {"electronic balance", "digital balance", "electronic scale", "digital scale"}},
        {"balance", {"balance", "triple beam", "scale", "weighing"}},
        {"masses", {"mass", "weight", "gram set"}},
        {"timer", {"timer", "stopwatch", "clock"}},
        {"ruler", {"meter stick", "metre stick", "ruler", "length", "tape measure"}},
        {"testpaper", {"ph paper", "test paper", "litmus", "indicator paper", "test strip"}},
        {"meter", {"meter", "multimeter", "probe", "sensor", "data logger", "gauge"}},
        // glassware and labware
        {"petri", {"petri dish", "petri", "agar", "culture media", "culture dish"}},
        {"funnel", {"funnel"}},
        {"crucible", {"crucible"}},
        {"dish", {"dish", "watch glass", "boat", "bowl"}},
        {"washbottle", {"wash bottle", "squeeze bottle"}},
        {"dropper", {"dropping bottle", "dropper", "indicator", "stain", "dye", "slowing"}},
        {"pipette",
         {"pipet", "pipette", "pipet filler", "pipet bulb", "micropipet*", "pipet tip", "pipetting",
          "biotechnolog*"}},
        {"buret", {"buret", "burette", "titrat*"}},
        {"condenser", {"condenser", "distill*"}},
        {"rod", {"stirring rod", "glass rod", "glass tubing", "rod"}},
        {"tubing", {"tubing", "hose"}},
        {"stopper", {"stopper", "cork", "bung"}},
        {"filter", {"filter paper", "filter", "paper"}},
        {"loop", {"inoculating loop", "loop", "inoculat*", "microbiolog*", "sterile"}},
        {"testtube", {"test tube", "tube", "rack"}},
        {"beaker", {"beaker", "cup"}},
        {"cylinder", {"graduated cylinder", "cylinder", "graduate"}},
        {"roundflask", {"boiling flask", "round bottom flask", "flask boiling", "round bottom"}},
        {"volumetricflask", {"volumetric flask", "flask volumetric"}},
        {"flask", {"flask", "erlenmeyer", "glassware", "labware"}},
        {"jar", {"jar", "container"}},
        {"jug", {"preservative", "formalin", "jug", "carboy"}},
        {"vials", {"vial", "ampoule", "sample", "element"}},
        {"bottle",
         {"bottle", "chemical", "reagent", "acid", "salt", "solution", "buffer", "oxide",
          "hydroxide", "chloride", "sulfate", "nitrate", "carbonate", "powder", "chemistry"}},
        // physics
        {"battery", {"battery", "batteries", "dry cell", "d cell", "battery holder"}},
        {"spool",
         {"spool", "hookup wire", "magnet wire", "resistance wire", "solder", "wire spool"}},
        {"led", {"led", "light emitting diode"}},
        {"pliers",
         {"plier", "pliers", "wire stripper", "stripper", "cutter", "screwdriver", "tweezers",
          "wrench", "hand tool"}},
        {"spectrumtube", {"spectrum tube", "discharge tube", "gas tube"}},
        {"components",
         {"resistor", "capacitor", "component", "switch", "socket", "diode", "buzzer", "motor"}},
        {"leads", {"lead", "wire", "cable", "clip", "connector"}},
        {"powersupply", {"power supply", "transformer", "generator", "power"}},
        {"circuit", {"circuit", "electric*", "electronic*"}},
        {"magnet", {"magnet*", "compass", "physics", "physical science"}},
        {"prism", {"prism", "spectrum", "spectroscope", "color", "colour", "rainbow"}},
        {"opticsbench", {"optical bench", "optics bench", "optic*"}},
        {"lens", {"lens", "mirror"}},
        {"pulley",
         {"pulley", "mechanic*", "machine", "lever", "force", "motion", "inclined", "pendulum",
          "dynamics", "cart"}},
        {"tuningfork", {"tuning fork", "sound", "wave", "acoustic*", "resonance"}},
        {"rocket", {"rocket*", "flight", "aero*", "kite"}},
        {"solar", {"solar", "energy", "renewable", "wind turbine", "fuel cell"}},
        // media, books, kits
        {"media", {"video", "dvd", "film", "multimedia", "videocassette", "cassette"}},
        {"disc", {"software", "cd", "cd-rom", "disc", "disk", "program", "app"}},
        {"poster", {"poster", "chart", "transparenc*", "wall", "display"}},
        {"book",
         {"book", "guide", "manual", "journal", "investigation", "workbook", "reference",
          "handbook", "reader", "curriculum"}},
        {"kitbox",
         {"~kit", "~unit", "~activit*", "~elementary", "~package", "~pack", "~set", "~new product",
          "~classroom", "~supplies"}},
        {"collection", {"~collection"}},
        {"beaker", {"~laborator*", "~equipment"}},
    };
    return table;
}

// Lowers ASCII letters and ends a word at any character other than a letter, digit or hyphen, so
// "Bunsen's" gives "bunsen" and "s"; the bytes of accented letters end a word too. The second pass
// then cuts at the hyphens, so the returned words are never empty and hold no hyphen.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            w.push_back(c);
        else if (c >= 'A' && c <= 'Z')
            w.push_back(static_cast<char>(c - 'A' + 'a'));
        else if (!w.empty()) {
            // A moved-from string has no specified content, so it is cleared before the next word
            // is gathered.
            words.push_back(std::move(w));
            w.clear();
        }
    }
    if (!w.empty())
        words.push_back(std::move(w));
    // "safety-glasses-student" reads as three words; "t-pin" stays one too.
    std::vector<std::string> split;
    for (const auto& word : words) {
        size_t start = 0;
        // Empty pieces from leading or doubled hyphens are dropped: "--a" gives just "a".
        for (size_t dash; (dash = word.find('-', start)) != std::string::npos; start = dash + 1)
            if (dash > start)
                split.push_back(word.substr(start, dash - start));
        if (start < word.size())
            split.push_back(word.substr(start));
    }
    return split;
}

bool wordMatches(std::string_view key, const std::string& word) {
    // A stem also matches with nothing after it: "magnif*" takes "magnif" as well as "magnifier".
    // compare() cuts its range at the end of word, so a shorter word simply fails to match.
    if (!key.empty() && key.back() == '*')
        return word.compare(0, key.size() - 1, key.substr(0, key.size() - 1)) == 0;
    if (word == key)
        return true;
    // A plural is the key less its last cut letters, plus the ending: "battery" with a cut of 1
    // and "ies" gives "batteries". The first size test keeps the subtraction from wrapping.
    auto plural = [&](std::string_view ending, size_t cut) {
        return key.size() >= cut && word.size() == key.size() - cut + ending.size() &&
               word.compare(0, key.size() - cut, key.substr(0, key.size() - cut)) == 0 &&
               word.compare(key.size() - cut, ending.size(), ending) == 0;
    };
    return plural("s", 0) || plural("es", 0) || (key.back() == 'y' && plural("ies", 1));
}

// Whether the phrase key ends at words[end].
bool phraseEndsAt(const std::vector<std::string>& keyWords, const std::vector<std::string>& words,
                  size_t end) {
    // Too few words up to end means no match, and the test also keeps first from wrapping below
    // zero. "lab coat" at end 0 is rejected because 2 > 1.
    if (keyWords.empty() || keyWords.size() > end + 1)
        return false;
    // A two-word phrase ending at word 4 starts at word 3. Each of its words may be plural, not
    // just the last.
    const size_t first = end + 1 - keyWords.size();
    for (size_t k = 0; k < keyWords.size(); ++k)
        if (!wordMatches(keyWords[k], words[first + k]))
            return false;
    return true;
}

struct Key {
    const char* kind;
    std::vector<std::string> words;
    bool weak;
};

const std::vector<Key>& keys() {
    // The list is built once and not changed after that, which the index relies on: it holds
    // pointers to these elements, and keyOf() compares their addresses.
    static const std::vector<Key> all = [] {
        std::vector<Key> list;
        for (const auto& [kind, phrases] : kindWords())
            for (const char* phrase : phrases) {
                std::string_view p(phrase);
                // The mark belongs to the single phrase, so one row can hold both sorts: in the
                // goggles row only "safety" is weak.
                const bool weak = !p.empty() && p[0] == '~';
                if (weak)
                    p.remove_prefix(1);
                std::vector<std::string> w;
                for (size_t start = 0;;) {
                    size_t blank = p.find(' ', start);
                    // For the last word blank is npos; the length is then huge and substr() cuts
                    // it to what remains.
                    w.emplace_back(p.substr(start, blank - start));
                    if (blank == std::string_view::npos)
                        break;
                    start = blank + 1;
                }
                list.push_back({kind, std::move(w), weak});
            }
        return list;
    }();
    return all;
}

// The keys by their last word, so that a word is compared with the few keys
// that can end at it (kvr-build reads every item's first line); keys whose
// last word ends in '*' are tried at every word.
struct KeyIndex {
    std::map<std::string, std::vector<const Key*>, std::less<>> byLastWord;
    std::vector<const Key*> stems;
};

const KeyIndex& keyIndex() {
    static const KeyIndex index = [] {
        KeyIndex built;
        for (const auto& key : keys()) {
            const std::string& last = key.words.back();
            // A stem has no fixed spelling to look up, so it cannot be filed under a word. Only
            // the last word decides this: a phrase with a stem elsewhere would still go in the
            // map.
            if (!last.empty() && last.back() == '*')
                built.stems.push_back(&key);
            else
                built.byLastWord[last].push_back(&key);
        }
        return built;
    }();
    return index;
}

// The key, strong or weak, that names what the text is about, read from its
// end.
const Key* keyOf(std::string_view text, bool weak) {
    const auto words = wordsOf(text);
    const KeyIndex& index = keyIndex();
    // The last word that completes a key decides. In "Microscope slide box" the word "box"
    // completes "slide box", so "microscope" is not reached; had "box" completed nothing, "slide"
    // would be tried next. A text without words gives null.
    for (size_t end = words.size(); end-- > 0;) {
        const Key* best = nullptr;
        // Only a longer phrase replaces the one held, and the cheap tests run before the word
        // comparison. A key offered twice does no harm.
        auto consider = [&](const Key* key) {
            if (key->weak == weak && (!best || key->words.size() > best->words.size()) &&
                phraseEndsAt(key->words, words, end))
                best = key;
        };
        const std::string& w = words[end];
        // the word itself and what it may be the plural of
        std::string_view forms[] = {w, std::string_view(w).substr(0, w.size() - 1),
                                    std::string_view(w).substr(0, w.size() - 2)};
        // These forms only pick the lists to look in; consider() still checks the match. "boxes"
        // is looked up as "boxes", "boxe" and "box". For a one-letter word the third length wraps
        // around, but k < w.size() ends the loop before that form is used.
        for (size_t k = 0; k < 3 && k < w.size(); ++k)
            if (auto it = index.byLastWord.find(forms[k]); it != index.byLastWord.end())
                for (const Key* key : it->second)
                    consider(key);
        // "batteries" is looked up as "battery", which cutting one or two letters does not reach.
        if (w.size() > 3 && w.compare(w.size() - 3, 3, "ies") == 0)
            if (auto it = index.byLastWord.find(w.substr(0, w.size() - 3) + "y");
                it != index.byLastWord.end())
                for (const Key* key : it->second)
                    consider(key);
        for (const Key* key : index.stems)
            consider(key);
        // Of two keys of one length the earlier in the table wins.
        if (best) {
            // The candidates came list by list with the stems last, not in table order, so the
            // table is walked from the top for an equal phrase above best. Reaching best itself
            // means there is none.
            for (const auto& key : keys()) {
                if (&key == best)
                    break;
                if (key.weak == weak && key.words.size() == best->words.size() &&
                    phraseEndsAt(key.words, words, end)) {
                    best = &key;
                    break;
                }
            }
        }
        if (best)
            return best;
    }
    return nullptr;
}

} // namespace

// Each pass asks the texts in the order given, and the first with a key decides. A weak word in
// the first text thus loses to a strong one in the last: {"Lab Kit", "Beakers"} gives the beaker.
// The final flag tells a choice made by words from the generic box.
PictureChoice pictureFromWords(const std::vector<std::string>& texts) {
    for (bool weak : {false, true})
        for (const auto& text : texts)
            if (const Key* key = keyOf(text, weak))
                return {key->kind, {}, true};
    return {kGenericKind, {}, false};
}

// A caption from the picture map wins. Otherwise the title is used if a strong key is found in it,
// then the first section that has one, and failing both the title after all. Weak words do not
// count here, so a title such as "Lab Kit" gives way to a section "Beakers".
std::string pictureCaption(const PictureChoice& choice, const std::string& fullTitle,
                           const std::vector<std::string>& sections) {
    // A part of a split family ("Videos, Laserdisc: The Cell to Weather") is
    // captioned with what it sells; the run of titles would not fit the drawing.
    const std::string entryTitle = fullTitle.substr(0, fullTitle.find(": "));
    if (!choice.caption.empty()) {
        std::string caption = choice.caption;
        const std::string placeholder = "{title}";
        // With the title "Flasks: Glass", the caption "{title} and stoppers" becomes "Flasks and
        // stoppers", since the part from ": " on is already cut.
        for (size_t at; (at = caption.find(placeholder)) != std::string::npos;)
            caption.replace(at, placeholder.size(), entryTitle);
        return caption;
    }
    if (keyOf(entryTitle, false))
        return entryTitle;
    for (const auto& section : sections)
        if (keyOf(section, false))
            return section;
    return entryTitle;
}

// One name for each table row, in table order, so a kind with two rows is listed twice.
std::vector<std::string> pictureKindsNamed() {
    std::vector<std::string> kinds;
    for (const auto& [kind, phrases] : kindWords())
        kinds.emplace_back(kind);
    return kinds;
}

std::optional<BuildError> PictureMap::read(const std::filesystem::path& file,
                                           const std::string& shownName, PictureMap& out) {
    // Rules from an earlier read are dropped first. A missing file is not an error and leaves the
    // map empty, so that choose() works from words alone.
    out = PictureMap{};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return std::nullopt;
    SourceFile source;
    if (auto error = readSourceFile(file, shownName, source))
        return error;
    for (const auto& block : source.blocks) {
        // A block with neither heading nor fields carries nothing and is passed over; this also
        // ensures that front() below has a field to report.
        if (block.kind.empty() && block.fields.empty())
            continue;
        if (block.kind.empty())
            return source.error(block.fields.front().line, "expected \"[picture KIND]\"");
        if (block.kind != "picture")
            return source.error(block.line, "expected \"[picture KIND]\"");
        // An unknown kind is refused here, where the message can point at the map's own line,
        // rather than when the picture is drawn.
        if (!PictureGenerator::knows(block.name))
            return source.error(block.line, "no drawing of the kind \"" + block.name + "\"");
        Rule rule;
        rule.kind = block.name;
        // Repeated fields add up for families and paths, while a second caption replaces the
        // first.
        for (const auto& field : block.fields) {
            if (field.key == "families") {
                for (auto& id : splitTrim(field.value, ","))
                    if (!id.empty())
                        rule.families.push_back(std::move(id));
            } else if (field.key == "paths") {
                // '|' parts one path from the next and '>' the steps within one: "A > B | C" gives
                // the paths {A, B} and {C}.
                for (const auto& path : splitTrim(field.value, "|"))
                    if (!path.empty())
                        rule.paths.push_back(splitTrim(path, ">"));
            } else if (field.key == "caption") {
                rule.caption = field.value;
            } else {
                return source.error(field.line, "unknown field \"" + field.key +
                                                    "\" (families, paths or caption)");
            }
        }
        if (rule.families.empty() && rule.paths.empty())
            return source.error(block.line, "a picture needs \"families:\" or \"paths:\"");
        out.m_rules.push_back(std::move(rule));
    }
    return std::nullopt;
}

PictureChoice PictureMap::choose(const std::string& familyId, const std::vector<std::string>& path,
                                 const std::vector<std::string>& itemLines) const {
    const Rule* best = nullptr;
    size_t bestScore = 0; // ids score above every path: exact, then pattern length
    for (const auto& rule : m_rules) {
        // A rule scores by its best match. An exact id gives 1048576, the pattern "beak*" 524288 +
        // 5, and a path prefix its number of steps, such as 3. Longer patterns and deeper paths
        // therefore beat shorter ones.
        size_t score = 0;
        for (const auto& id : rule.families) {
            // An entry without a family id can be matched by path only.
            if (familyId.empty())
                break;
            if (id == familyId)
                score = std::max(score, size_t{1} << 20);
            else if (id.size() > 1 && id.back() == '*' &&
                     familyId.compare(0, id.size() - 1, id, 0, id.size() - 1) == 0)
                score = std::max(score, (size_t{1} << 19) + id.size());
        }
        for (const auto& prefix : rule.paths)
            if (pathStartsWith(path, prefix))
                score = std::max(score, prefix.size());
        // bestScore starts at 0 and must be beaten, so a rule that matches nothing is not taken,
        // and of equal rules the first in the file stays.
        if (score > bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    if (best)
        return {best->kind, best->caption, true};
    // What most of the family's items are, by their first lines.
    std::map<std::string_view, size_t> votes;
    // The kind in the lead so far. It changes only when another kind gets strictly more votes, so
    // in a tie the one that was ahead stays. Votes are counted by the kind's text, which joins
    // rows that share a kind.
    const char* most = nullptr;
    for (const auto& line : itemLines)
        if (const Key* key = keyOf(line, false))
            if (++votes[key->kind] > (most ? votes[most] : 0))
                most = key->kind;
    // More than half, so that a family of books or videos, whose first lines
    // are their topics ("Acids and Bases"), is not taken for its topics.
    if (most && votes[most] * 2 > itemLines.size())
        return {most, {}, true};
    // Not the family's title: made of its items' second or third lines when
    // their first lines share nothing, it may name a detail ("With Legend and
    // Scale" over state maps).
    std::vector<std::string> texts{familyId};
    // The path goes in from its deepest section to the top, so the nearest section speaks before
    // the broad ones: {"Glassware", "Funnels"} is asked as "Funnels", then "Glassware".
    texts.insert(texts.end(), path.rbegin(), path.rend());
    return pictureFromWords(texts);
}

// Returns the ids as written, patterns with their '*' included, in rule order; an id named by two
// rules appears twice.
std::vector<std::string> PictureMap::familiesNamed() const {
    std::vector<std::string> ids;
    for (const auto& rule : m_rules)
        ids.insert(ids.end(), rule.families.begin(), rule.families.end());
    return ids;
}

} // namespace kv::build
