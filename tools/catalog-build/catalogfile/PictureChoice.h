#pragma once

#include "formats/BuildError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::build {

// What the drawn picture of a generated entry shows.
struct PictureChoice {
    std::string kind;    // a PictureGenerator kind
    std::string caption; // empty: the entry's own title names it
    // False when nothing told what the family sells and the kind is the
    // plain carton every unknown product gets.
    bool fitted = true;
};

// The kind of drawing the words of a product suggest. texts are tried in
// order (the most telling first: the family's title, its id, its path from
// the deepest step up); in each, words are read from the end, since an
// English product name ends in what the thing is ("Dissecting Tray",
// "Microscope Slide"). The first word or phrase that names a drawing decides;
// words that only say how a product is packed or where it belongs ("Set",
// "Kit", "Laboratories") count only when no text names anything else.
PictureChoice pictureFromWords(const std::vector<std::string>& texts);

// The caption under a generated entry's drawing: the map's caption ("{title}"
// in it stands for the entry's title), else the entry's title when its words
// name a product ("Safety Glasses, Student Size"), else the nearest section
// title above that does ("Field Guides" over an entry titled "Eastern
// Region"), else the entry's title.
std::string pictureCaption(const PictureChoice& choice, const std::string& entryTitle,
                           const std::vector<std::string>& sections = {});

// Every kind the word table names, for checking it against the drawings.
std::vector<std::string> pictureKindsNamed();

// The picture map of the catalog source (pictures.txt, described in
// docs/catalog-tree-source.md): which drawing the entries of a family, or of
// every family below a path, show and the caption under it. Families it does
// not name get the drawing their words suggest.
class PictureMap {
public:
    // Reads the map; a missing file is an empty map. Faults are
    // "file:line: message", the file named as shownName.
    static std::optional<BuildError> read(const std::filesystem::path& file,
                                          const std::string& shownName, PictureMap& out);

    // The picture of a family (id empty for an entry that only stands for a
    // step of the path). An exact id wins over an "id-*" pattern, the
    // longest pattern over a shorter one, any id over a path, and a longer
    // path over a shorter one.
    // Unnamed, a family shows what more than half of its items' first lines
    // name (itemLines), else what its title, id and path name
    // (pictureFromWords).
    PictureChoice choose(const std::string& familyId, const std::vector<std::string>& path,
                         const std::string& familyTitle,
                         const std::vector<std::string>& itemLines = {}) const;

    // The family ids and patterns the map names, for checks against the
    // families of a catalog.
    std::vector<std::string> familiesNamed() const;

private:
    struct Rule {
        std::string kind;
        std::string caption;
        std::vector<std::string> families;           // ids, or "prefix-*"
        std::vector<std::vector<std::string>> paths; // path prefixes, by step
    };
    std::vector<Rule> m_rules;
};

} // namespace kv::build
