#pragma once

#include "catalogfile/CatalogFiles.h"
#include "formats/BuildError.h"
#include "generator/CatalogGenerator.h"
#include "generator/GeneratorStages.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kv::build {

// The catalog checks of `kvr-build --check`: rules of a good catalog that a
// source can break while it still compiles. Each check looks at the whole
// compiled source and reports every place that breaks its rule as
// "file:line: message".
//
// To add a check: write a function in your own file under checks/ that
// returns the check (or several),
//
//     std::vector<CatalogCheck> hazardChecks() {
//         return {{"chemical-hazards", "every chemical has hazard data",
//                  [](const CheckSource& source, std::vector<BuildError>& findings) {
//                      ...
//                      findings.push_back(source.at(family, line, "no hazard data"));
//                  }}};
//     }
//
// declare it below beside the others, and add it to the list in
// CatalogChecks.cpp. Name a check in lower case with '-': tests and the
// list of known failing checks name it so.

// Everything a check may look at. The families and items are the
// generator's own (generator/FamilyModel.h); tree entry i and compiled entry
// i are the same entry.
struct CheckSource {
    std::filesystem::path sourceDir;
    GeneratorStages stages;
    GeneratedCatalog catalog; // items with their descriptions, the word bank
    CompiledTreeSource tree;

    const std::vector<Family>& families() const { return stages.families.families(); }
    const std::vector<Draft>& items() const { return stages.items.drafts; }

    // A finding at a line of a family's file, named as the user sees it.
    BuildError at(const Family& family, int line, const std::string& message) const;
    // A finding at a tree entry's source line.
    BuildError at(const TreeEntry& entry, const std::string& message) const;
};

struct CatalogCheck {
    std::string name;    // "word-bank"
    std::string summary; // one line, for --check's report
    std::function<void(const CheckSource&, std::vector<BuildError>&)> run;
};

// The checks of each file.
std::vector<CatalogCheck> textChecks();  // TextChecks.cpp
std::vector<CatalogCheck> priceChecks(); // PriceChecks.cpp
std::vector<CatalogCheck> hazardChecks(); // HazardChecks.cpp
std::vector<CatalogCheck> pageChecks();   // PageChecks.cpp

// Every check, in the order they run.
const std::vector<CatalogCheck>& catalogChecks();

// Compiles the whole source as kvr-build does (families, help, tree)
// into source; a fault in the source is returned as kvr-build reports it.
std::optional<BuildError> compileForChecks(const std::filesystem::path& sourceDir,
                                           CheckSource& source);

// The findings of one check by name (none when no check has the name).
std::vector<BuildError> runCheck(const CheckSource& source, const std::string& name);

// Reads a list of checks that are known to fail: one check name a line,
// '#' starts a comment. A name that is no check is an error.
std::optional<BuildError> readKnownChecks(const std::filesystem::path& file,
                                          std::set<std::string>& known);

// Runs every check and writes its findings (at most shownPerCheck of each)
// and a line on how it went to report. True when every check that is not
// known to fail holds.
bool runCatalogChecks(const CheckSource& source, const std::set<std::string>& known,
                      std::FILE* report, size_t shownPerCheck);

} // namespace kv::build
