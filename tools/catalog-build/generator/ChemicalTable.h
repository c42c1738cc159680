#pragma once

#include "formats/BuildError.h"
#include "generator/SourceFile.h"
#include "itemdb/ItemNumbers.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::build {

// The chemicals of the catalog (chemicals.txt): one row per chemical with
// its hazard classes, whether its sale is restricted, and the grades and
// sizes it is sold in. Every reagent item is made from it, so the hazards a
// teacher reads belong to the chemical, never to a group of items. The
// format is documented in docs/catalog-source.md ("Chemicals").

// Hazard classes, as a chemical's Safety Data Sheet gives them.
enum HazardClass : uint8_t {
    Flammable = 1,
    Corrosive = 2,
    Oxidizer = 4,
    Toxic = 8,
    HealthHazard = 16,  // cancer, genetic or reproductive harm, organ damage
    Environmental = 32, // toxic to aquatic life
    Irritant = 64,      // harmful or irritating
    NonHazardous = 128,
};
using HazardSet = uint8_t;

// The class's word in the table ("health hazard"); nullptr for no single class.
const char* hazardWord(HazardClass c);
// "corrosive, toxic" for a set, in the table's order.
std::string hazardWords(HazardSet set);
// The classes of "corrosive, toxic"; an unknown word is an error naming the
// classes there are.
std::optional<HazardSet> parseHazards(const std::string& words, std::string& error);
// The classes in words for an entry: those with an icon by name, the others
// spelled out ("corrosive; irritant (harmful if swallowed, ...)").
std::string hazardList(HazardSet set);

// Catalog icons (see help/notes.txt): 1 Chemicals, 2 Oxidizer, 3 Corrosive,
// 4 Non-Hazardous, 5 Flammable, 6 Toxic. Health, environmental and
// irritant hazards have no icon; the entry states them in words.
constexpr int16_t kChemicalsIcon = 1;
// The hazard class an icon stands for; 0 for an icon that is no hazard icon.
HazardSet hazardOfIcon(int16_t icon);
// Icon 1, then the icons of the set's classes.
std::vector<int16_t> hazardIcons(HazardSet set);

struct ChemicalSize {
    std::string table; // "" for [table sizes], "dropper" for [table sizes dropper]
    std::string text;  // "2.5 kg"
    int suffix = 0;    // the item number's two last digits
    double factor = 0; // price against 100 g or 100 mL
    bool volume = false;
    double amount = 0; // grams or millilitres
    int line = 0;
};

struct ChemicalGrade {
    std::string name; // "ACS Reagent"
    int offset = 0;   // number offset is 2 x offset + the container's
    double factor = 0;
};

struct ChemicalOffer {
    size_t grade = 0;          // into ChemicalTable::grades
    std::vector<size_t> sizes; // into ChemicalTable::sizes
    int line = 0;
};

struct Chemical {
    std::string name, formula, section, container;
    // A prepared form (an indicator or stain solution) is described by its
    // form instead of its grade, may name its own sizes table, its third
    // line and its full catalog path.
    std::string form, sizeTable, line3;
    std::vector<std::string> path;
    int line = 0;
    long number = 0;    // five-digit number of its first variant
    long baseCents = 0; // Laboratory Grade, 100 g or 100 mL
    HazardSet hazards = 0;
    int hazardsLine = 0; // 0: no "hazards:" field
    bool restricted = false;
    int containerOffset = 0;
    int shelfIcon = 0; // 0 none
    long page = 0;     // 0: from the table's first page, in table order
    std::vector<ChemicalOffer> offers;
};

struct ChemicalTable {
    std::string fileName;
    std::vector<std::string> path; // where the reagents sit, sections below it
    long firstPage = 0;
    long perPage = 1;
    std::vector<std::string> with;
    std::vector<ChemicalSize> sizes;
    std::vector<ChemicalGrade> grades;
    std::vector<Chemical> chemicals;

    BuildError error(int line, const std::string& message) const {
        return {fileName, line, message};
    }
};

// Reads and checks the format of a table; hazard data is checked apart
// (checkChemicalHazards), so that every missing class is reported.
std::optional<BuildError> readChemicalTable(const SourceFile& file, ChemicalTable& out);
std::optional<BuildError> readChemicalTable(const std::filesystem::path& path,
                                            const std::string& shownName, ChemicalTable& out);

// One item made from the table.
struct ChemicalItem {
    itemdb::ItemNumber number = 0;
    size_t chemical = 0; // into ChemicalTable::chemicals
    std::string lines[3];
    long cents = 0;
    long page = 0;
    std::vector<std::pair<std::string, std::string>> index; // heading, sub-entry ("" none)
};

// Every offered grade and size of every chemical, in ascending number.
// Two variants making one number is an error.
std::optional<BuildError> makeChemicalItems(const ChemicalTable& table,
                                            std::vector<ChemicalItem>& out);

// The chemical's id among the product families ("chemical-sulfuric-acid").
std::string chemicalFamilyId(const Chemical& c);
// The words an entry of the chemical states: its classes and the note on
// restricted sale.
std::string hazardStatement(const Chemical& c);

// Checks for kvr-build's check: a chemical without hazard data, or
// "non-hazardous" given together with a hazard class.
std::vector<BuildError> checkChemicalHazards(const ChemicalTable& table);

// A catalog entry as the icon check sees it.
struct IconedEntry {
    std::string file;
    int line = 0;
    std::string title;
    std::vector<int16_t> icons;
    std::vector<itemdb::ItemNumber> items;
};

// What the icon check knows of an item that is a chemical.
struct ChemicalOfItem {
    std::string name;
    HazardSet hazards = 0;
};

// A hazard icon on an entry that a chemical listed in it does not have (a
// corrosive under "Non-Hazardous", a salt under "Flammable").
std::vector<BuildError>
checkHazardIcons(const std::vector<IconedEntry>& entries,
                 const std::map<itemdb::ItemNumber, ChemicalOfItem>& chemicals);

} // namespace kv::build
