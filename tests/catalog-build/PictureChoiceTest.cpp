#include "catalogfile/PictureChoice.h"

#include "catalogfile/PictureGenerator.h"
#include "catalogfile/TreeCompiler.h"
#include "catalogfile/TreeMarkup.h"
#include "catalogfile/TreeSourceParser.h"
#include "generator/SourceFile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using kv::build::PictureChoice;
using kv::build::PictureMap;

namespace {

struct MapFile {
    explicit MapFile(const std::string& text) {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("kv-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".txt");
        std::ofstream(path, std::ios::binary) << text;
    }
    ~MapFile() { fs::remove(path); }
    fs::path path;
};

std::vector<std::string> steps(const std::string& path) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        size_t at = path.find(" > ", start);
        out.push_back(path.substr(start, at - start));
        if (at == std::string::npos)
            return out;
        start = at + 3;
    }
}

} // namespace

// Families no map names get the drawing their words name: their items' first
// lines (here one, the title column), read from the last word, then the id,
// then the path from its deepest step.
TEST(PictureChoice, FamiliesWithoutAMapEntryShowWhatTheirWordsName) {
    struct Case {
        const char* id;
        const char* path;
        const char* title;
        const char* kind;
    };
    const Case cases[] = {
        {"safety-glasses-student", "Laboratory Equipment > Safety > Eye Protection",
         "Safety Glasses, Student Size", "glasses"},
        {"safety-goggles", "Laboratory Equipment > Safety > Eye Protection", "safety goggles",
         "goggles"},
        {"frog-kit", "Life Science > Dissection", "Frog Dissection Kit", "tray"},
        {"dissecting-kit", "Laboratory Equipment > Dissection", "Dissecting Kit", "instruments"},
        {"owl-pellets", "Life Science > Preserved Specimens > Owl Pellets", "owl pellets",
         "owlpellet"},
        {"preserved", "Life Science > Preserved Specimens > Vertebrates", "preserved", "specimen"},
        {"live-protist", "Life Science > Live Materials > Protists", "Paramecium, Live Culture",
         "protist"},
        {"petri-dish", "Laboratory Equipment > Glassware > Petri Dishes", "Petri Dish", "petri"},
        {"microscope-slide", "Microscopes and Slides > Slides", "Microscope Slides", "slide"},
        {"microscope-compound", "Microscopes and Slides > Microscopes", "Microscope, Student",
         "microscope"},
        // the longest phrase at a word wins: "pipet bulb" over "bulb"
        {"pipet-bulb", "Laboratory Equipment > Labware", "pipet bulb", "pipette"},
        {"balance-electronic", "Laboratory Equipment > Measurement", "Electronic Balance",
         "digitalbalance"},
        // how a product is packed counts only when nothing else names it
        {"mass-set", "Laboratory Equipment > Measurement > Masses", "Mass Set", "masses"},
        {"plant-live", "Life Science > Live Materials > Plants", "plant live", "plant"},
        {"lab-kit", "Laboratory Equipment > Kits", "lab kit", "kitbox"},
        {"preserved-organ", "Life Science > Preserved Specimens > Organs", "Sheep Heart", "organ"},
        {"flask-boiling", "Laboratory Equipment > Glassware > Flasks", "Flask, Boiling",
         "roundflask"},
        {"fire-safety", "Laboratory Equipment > Safety > Fire and Spills",
         "For School Laboratories", "extinguisher"},
        {"video", "Multimedia > Videos", "video", "media"},
        {"field-guide", "Multimedia > Books", "Field Guide to Birds", "book"},
        {"chemical", "Chemicals > Reagents", "chemical", "bottle"},
        {"weather-instrument", "Earth Science > Weather", "weather instrument", "weather"},
        // a title that names nothing leaves it to the id, then to the path
        {"xq-17", "Physics > Optics > Lenses and Mirrors", "Equilateral", "lens"},
        {"xq-18", "Earth Science > Fossils", "", "fossil"},
    };
    const PictureMap none;
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        if (*c.title)
            lines.push_back(c.title);
        PictureChoice choice = none.choose(c.id, steps(c.path), lines);
        EXPECT_EQ(choice.kind, c.kind) << c.id << " / " << c.title;
        EXPECT_TRUE(choice.fitted) << c.id;
        EXPECT_TRUE(choice.caption.empty()) << c.id;
    }
    PictureChoice unknown = none.choose("qzx", {"Qzx Things"}, {"Qzx"});
    EXPECT_FALSE(unknown.fitted);
    EXPECT_EQ(unknown.kind, "box");
}

// A family shows what more than half of its items are, whatever its id; the
// topics of books and videos do not count as their product.
TEST(PictureChoice, MostItemsDecideOverTheTitle) {
    const PictureMap none;
    EXPECT_EQ(none.choose("xq-lens", steps("Physics > Optics"),
                          {"Double Convex Lens", "Double Concave Lens", "Plane Mirror"})
                  .kind,
              "lens");
    EXPECT_EQ(none.choose("activity-book", steps("Multimedia > Books"),
                          {"Acids and Bases", "The Cell", "Weather and Climate"})
                  .kind,
              "book");
}

TEST(PictureChoice, MapPrefersIdsThenPatternsThenLongerPaths) {
    MapFile file(R"(# comment
[picture goggles]
families: safety-goggles
caption: Splash goggles

[picture microscope]
families: microscope-*

[picture lightbulb]
families: microscope-bulb-*

[picture cabinet]
paths: Laboratory Equipment > Safety

[picture eyewash]
paths: Laboratory Equipment > Safety > Emergency | Lab > Wash
)");
    PictureMap map;
    auto error = PictureMap::read(file.path, "pictures.txt", map);
    ASSERT_FALSE(error) << error->text();
    struct Case {
        const char* id;
        const char* path;
        const char* kind;
        const char* caption;
    };
    const Case cases[] = {
        {"safety-goggles", "Laboratory Equipment > Safety > Emergency", "goggles",
         "Splash goggles"},
        {"microscope-stereo", "Anywhere", "microscope", ""},
        {"microscope-bulb-led", "Anywhere", "lightbulb", ""},
        {"eyewash-wall", "Laboratory Equipment > Safety > Emergency", "eyewash", ""},
        {"gloves", "Laboratory Equipment > Safety > Clothing", "cabinet", ""},
        {"", "Lab > Wash", "eyewash", ""}, // an entry for a path step only
        {"beaker", "Laboratory Equipment > Glassware", "beaker", ""}, // not in the map
    };
    for (const auto& c : cases) {
        PictureChoice choice = map.choose(c.id, steps(c.path));
        EXPECT_EQ(choice.kind, c.kind) << c.id << " at " << c.path;
        EXPECT_EQ(choice.caption, c.caption) << c.id;
    }
    EXPECT_EQ(map.familiesNamed(),
              (std::vector<std::string>{"safety-goggles", "microscope-*", "microscope-bulb-*"}));

    PictureMap missing;
    EXPECT_FALSE(PictureMap::read("/nonexistent/pictures.txt", "pictures.txt", missing));
}

TEST(PictureChoice, BadMapNamesFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"[picture teapot]\nfamilies: a\n", 1, "no drawing of the kind \"teapot\""},
        {"\n[picture frog]\nfamily: a\n", 3, "unknown field \"family\""},
        {"[picture frog]\ncaption: A frog\n", 1, "needs \"families:\" or \"paths:\""},
        {"[drawing frog]\nfamilies: a\n", 1, "expected \"[picture KIND]\""},
        {"kind: frog\n", 1, "expected \"[picture KIND]\""},
    };
    for (const auto& c : cases) {
        MapFile file(c.text);
        PictureMap map;
        auto error = PictureMap::read(file.path, "pictures.txt", map);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->file, "pictures.txt");
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
}

TEST(PictureChoice, CaptionsNameWhatIsShown) {
    struct Case {
        PictureChoice choice;
        const char* title;
        std::vector<std::string> sections; // nearest first
        const char* caption;
    };
    const Case cases[] = {
        {{"glasses", "", true},
         "Safety Glasses, Student Size",
         {"Eye Protection"},
         "Safety Glasses, Student Size"},
        {{"specimen", "", true},
         "Plain, Small",
         {"Vertebrates", "Preserved Specimens"},
         "Preserved Specimens"},
        // a word that only says how it is packed does not name the product
        {{"bottle", "", true},
         "Laboratory Grade, 5 g",
         {"Sodium Compounds", "Reagents"},
         "Reagents"},
        {{"book", "", true},
         "Eastern Region",
         {"Eastern and Western", "Field Guides"},
         "Field Guides"},
        {{"kitbox", "", true}, "Grades K-2", {"Science Units"}, "Grades K-2"},
        // a part of a split family: what it sells, not the run of titles
        {{"media", "", true},
         "Videos, Laserdisc: The Cell to Animal Behavior",
         {"Videos"},
         "Videos, Laserdisc"},
        {{"burner", "Heat apparatus", true}, "Ball and Ring", {"Heat"}, "Heat apparatus"},
        {{"bottle", "{title}, ACS grade", true},
         "Acetanilide",
         {"Reagents"},
         "Acetanilide, ACS grade"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::build::pictureCaption(c.choice, c.title, c.sections), c.caption) << c.title;
}

// The word table names only drawings that exist.
TEST(PictureChoice, WordTableNamesKnownDrawings) {
    for (const auto& kind : kv::build::pictureKindsNamed())
        EXPECT_TRUE(kv::build::PictureGenerator::knows(kind)) << kind;
}

// Every drawing draws at the sizes the catalog uses, the same bytes every
// time, and something other than an empty table.
TEST(PictureGenerator, EveryKindDrawsDeterministically) {
    kv::build::TreePicture empty;
    std::map<std::string, std::vector<uint8_t>> seen;
    for (const auto& kind : kv::build::PictureGenerator::kinds()) {
        for (auto [w, h] : {std::pair<uint16_t, uint16_t>{200, 150}, {296, 210}}) {
            kv::build::TreePicture p;
            p.kind = kind;
            p.width = w;
            p.height = h;
            p.seed = 0x9e3779b9u;
            p.captions.push_back(
                {static_cast<uint16_t>(w / 2), static_cast<uint16_t>(h - 12), "Caption"});
            std::string error;
            auto a = kv::build::PictureGenerator().draw(p, error);
            auto b = kv::build::PictureGenerator().draw(p, error);
            ASSERT_TRUE(a && b) << kind << ": " << error;
            EXPECT_EQ(*a, *b) << kind;
            if (w == 296)
                seen[kind] = *a;
        }
    }
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& [kind, bytes] : seen)
        EXPECT_TRUE(distinct.insert(bytes).second) << kind << " draws what another kind draws";
}

// The shipped catalog: every family shows a drawing its words or the map
// chose for it, never the plain carton, and the map names no family that
// does not exist.
TEST(PictureChoice, EveryShippedFamilyHasAFittingPicture) {
    PictureMap map;
    auto error = PictureMap::read(KV_CATALOG_SOURCE_DIR "/pictures.txt", "pictures.txt", map);
    ASSERT_FALSE(error) << error->text();
    // The families as their source names them (reading is much quicker than
    // generating the catalog).
    std::map<std::string, std::vector<std::string>> families;
    for (const auto& f : fs::directory_iterator(KV_CATALOG_SOURCE_DIR "/families")) {
        kv::build::SourceFile source;
        error = kv::build::readSourceFile(f.path(), f.path().filename().string(), source);
        ASSERT_FALSE(error) << error->text();
        for (const auto& block : source.blocks)
            for (const auto& field : block.fields)
                if (block.kind == "family" && field.key == "path")
                    families[block.name] = kv::build::splitTrim(field.value, ">");
    }
    ASSERT_GT(families.size(), 100u);
    std::set<std::string> kinds;
    for (const auto& [id, path] : families) {
        // The items are left out: the id and path alone must name a drawing,
        // so a family keeps a fitting picture whatever its items are called.
        PictureChoice choice = map.choose(id, path);
        EXPECT_TRUE(choice.fitted && choice.kind != "box") << id << " falls back to a carton";
        kinds.insert(choice.kind);
    }
    EXPECT_GT(kinds.size(), 70u) << "families share too few drawings";
    for (const auto& id : map.familiesNamed()) {
        if (id.back() == '*') {
            const std::string prefix = id.substr(0, id.size() - 1);
            auto it = families.lower_bound(prefix);
            EXPECT_TRUE(it != families.end() && it->first.rfind(prefix, 0) == 0) << id;
        } else {
            EXPECT_TRUE(families.count(id)) << "pictures.txt names no family \"" << id << "\"";
        }
    }
}

// The tree compiler takes a generated entry's drawing and caption from the
// map; its hotspot leads back to the section.
TEST(PictureChoice, GeneratedEntriesUseTheMap) {
    MapFile file("[picture petri]\nfamilies: flask-erlenmeyer\ncaption: Culture flasks\n");
    PictureMap map;
    ASSERT_FALSE(PictureMap::read(file.path, "pictures.txt", map));
    kv::build::GeneratedItem flask;
    flask.number = 1020000;
    flask.family = "flask-erlenmeyer";
    flask.path = {"Laboratory Equipment", "Glassware", "Flasks"};
    flask.description = "Flask, Erlenmeyer, 25 mL\nBorosilicate";
    kv::build::GeneratedItem goggles = flask;
    goggles.number = 1600000;
    goggles.family = "safety-goggles";
    goggles.path = {"Laboratory Equipment", "Safety", "Eye Protection"};
    goggles.description = "Splash Goggles, Indirect Vent\nMeets ANSI Z87.1";
    const std::vector<kv::build::GeneratedItem> items{flask, goggles};

    kv::build::CatalogTree tree;
    kv::build::TreeSourceParser parser(tree);
    ASSERT_FALSE(parser.parseText("root: R\nstamp: 1\n= All\nfamilies: *\n", "a.tree"));
    ASSERT_FALSE(parser.finish("dir"));
    kv::build::CompiledTree out;
    auto error = kv::build::TreeCompiler(tree, items, &map).compile(out, true);
    ASSERT_FALSE(error) << error->text();
    std::map<std::string, std::string> shown; // caption -> kind
    for (const auto& p : out.pictures)
        shown[p.captions.at(0).text] = p.kind;
    EXPECT_EQ(shown["Culture flasks"], "petri");
    EXPECT_EQ(shown["Eye Protection"], "goggles");
}
