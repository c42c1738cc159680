/*
 * Gathers the checks of the four check files into one list, compiles the source they look at, and
 * runs them. compileForChecks must succeed before a CheckSource is handed to runCheck or
 * runCatalogChecks, since the checks read the stages, catalog and tree it fills. The names in the
 * shared list also decide what readKnownChecks accepts, and the set it fills keeps listed failures
 * from turning the result of runCatalogChecks false.
 */
#include "checks/CatalogCheck.h"
#include "generator/SourceFile.h"
#include "help/HelpCompiler.h"

#include <fstream>

namespace kv::build {

const std::vector<CatalogCheck>& catalogChecks() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order of the parts here is the order of the report.
    static const std::vector<CatalogCheck> all = [] {
        std::vector<CatalogCheck> checks;
        for (auto part : {textChecks, priceChecks, hazardChecks, pageChecks})
            for (auto& check : part())
                checks.push_back(std::move(check));
        return checks;
    }();
    return all;
}

BuildError CheckSource::at(const Family& family, int line, const std::string& message) const {
    return {(sourceDir / family.file->name).string(), line ? line : family.line, message};
}

BuildError CheckSource::at(const TreeEntry& entry, const std::string& message) const {
    return {entry.at.file, entry.at.line, message};
}

std::optional<BuildError> compileForChecks(const std::filesystem::path& sourceDir,
                                           CheckSource& source) {
    source.sourceDir = sourceDir;
    // Must come first: the help and tree steps below take the tables and items it fills. Its
    // errors name files relative to sourceDir, so the directory is put in front.
    if (auto error = generateCatalog(sourceDir, source.catalog, source.stages)) {
        BuildError shown = *error;
        shown.file = (sourceDir / error->file).string();
        return shown;
    }
    HelpCounts counts;
    if (auto error = compileHelp(sourceDir / "help", source.catalog.tables, counts))
        return error;
    PictureMap pictures;
    if (auto error = PictureMap::read(sourceDir / "pictures.txt", "pictures.txt", pictures))
        return error;
    CatalogFiles files;
    // Only source.tree is kept for the checks; files is dropped on return.
    return compileCatalogFiles(sourceDir / "tree", source.catalog.items, files, source.tree,
                               pictures);
}

std::vector<BuildError> runCheck(const CheckSource& source, const std::string& name) {
    std::vector<BuildError> findings;
    for (const auto& check : catalogChecks())
        if (check.name == name)
            check.run(source, findings);
    return findings;
}

std::optional<BuildError> readKnownChecks(const std::filesystem::path& file,
                                          std::set<std::string>& known) {
    std::ifstream in(file);
    if (!in)
        return BuildError{file.string(), 0, "cannot be read"};
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Without a '#', find gives npos and substr keeps the whole line; "page-fill # later"
        // gives "page-fill".
        const std::string name = trim(raw.substr(0, raw.find('#')));
        if (name.empty())
            continue;
        bool found = false;
        for (const auto& check : catalogChecks())
            found = found || check.name == name;
        if (!found)
            return BuildError{file.string(), line, "no check named \"" + name + "\""};
        // Names read before a bad line stay in known even when an error is returned.
        known.insert(name);
    }
    return std::nullopt;
}

bool runCatalogChecks(const CheckSource& source, const std::set<std::string>& known,
                      std::FILE* report, size_t shownPerCheck) {
    bool holds = true;
    for (const auto& check : catalogChecks()) {
        std::vector<BuildError> findings;
        check.run(source, findings);
        const bool isKnown = known.count(check.name) > 0;
        for (size_t i = 0; i < findings.size() && i < shownPerCheck; ++i) {
            BuildError shown = findings[i];
            shown.message = check.name + ": " + shown.message;
            std::fprintf(report, "%s\n", shown.text().c_str());
        }
        // With 12 findings and shownPerCheck 10, ten are printed and this line says "2 more".
        if (findings.size() > shownPerCheck)
            std::fprintf(report, "kvr-build: %s: %zu more\n", check.name.c_str(),
                         findings.size() - shownPerCheck);
        if (findings.empty())
            std::fprintf(report, "kvr-build: check %s: holds%s\n", check.name.c_str(),
                         isKnown ? " (listed as known to fail: take it off the list)" : "");
        else
            std::fprintf(report, "kvr-build: check %s: %zu findings%s\n", check.name.c_str(),
                         findings.size(), isKnown ? " (known to fail)" : "");
        // One unlisted failure makes the result false, but the loop goes on so that later checks
        // still report.
        holds = holds && (findings.empty() || isKnown);
    }
    return holds;
}

} // namespace kv::build
