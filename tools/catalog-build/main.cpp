// kvr-build: compiles the readable catalog source into the embedded tables
// (tableNNNN.bin for ids 1000-1023 and 1100-1115), the keyword search's
// kept work for them (searchwork.bin, linked in beside the tables) and the
// two catalog data files. Nothing is written unless the whole source
// compiles. With --check it compiles the source and runs the catalog checks
// instead, writing nothing.
#include "catalogfile/CatalogFiles.h"
#include "checks/CatalogCheck.h"
#include "generator/CatalogGenerator.h"
#include "help/HelpCompiler.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/TableHeader.h"
#include "itemdb/TableIds.h"
#include "search/KeptSearchData.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

// The generator names files relative to the source folder; the tree and
// help compilers name them by the paths they were given.
int fail(const kv::build::BuildError& error, const fs::path& relativeTo = {}) {
    kv::build::BuildError shown = error;
    if (!relativeTo.empty())
        shown.file = (relativeTo / error.file).string();
    std::fprintf(stderr, "%s\n", shown.text().c_str());
    return 1;
}

const char* const kUsage =
    "Usage: kvr-build SOURCE_DIR OUT_DIR\n"
    "       kvr-build --check SOURCE_DIR [--known FILE]\n"
    "Compiles the catalog source into tableNNNN.bin files, searchwork.bin, "
    "KVR01TXT.DAT and KVR01IMG.DAT, or checks it (findings as file:line: message; "
    "the checks named in FILE are known to fail and only reported).\n";

// The findings each check shows; the count of the rest follows.
constexpr size_t kShownPerCheck = 40;

int check(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--known")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::set<std::string> known;
    if (argc == 5)
        if (auto error = kv::build::readKnownChecks(argv[4], known))
            return fail(*error);
    auto source = std::make_unique<kv::build::CheckSource>();
    if (auto error = kv::build::compileForChecks(argv[2], *source))
        return fail(*error);
    return kv::build::runCatalogChecks(*source, known, stderr, kShownPerCheck) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--check")
        return check(argc, argv);
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path outDir = argv[2];

    kv::build::GeneratedCatalog catalog;
    if (auto error = kv::build::generateCatalog(source, catalog))
        return fail(*error, source);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    kv::build::HelpCounts counts;
    if (auto error = kv::build::compileHelp(source / "help", catalog.tables, counts))
        return fail(*error);
    catalog.header.helpTopicCount = counts.topics;
    catalog.header.noteCount = counts.notes;
    kv::build::writeTableHeader(catalog.header, catalog.tables);

    kv::build::PictureMap pictures;
    if (auto error = kv::build::PictureMap::read(source / "pictures.txt", "pictures.txt", pictures))
        return fail(*error, source);
    kv::build::CatalogFiles catalogFiles;
    if (auto error =
            kv::build::compileCatalogFiles(source / "tree", catalog.items, catalogFiles, pictures))
        return fail(*error);
    catalog.tables[kv::itemdb::table::BuiltInCatalog] = std::move(catalogFiles.builtIn);
    std::printf("kvr-build: catalog stamp %d, %u tree entries, %u pictures\n", catalogFiles.stamp,
                unsigned(catalogFiles.entryCount), unsigned(catalogFiles.pictureCount));
    files.emplace_back("KVR01TXT.DAT", std::move(catalogFiles.text));
    files.emplace_back("KVR01IMG.DAT", std::move(catalogFiles.images));

    std::error_code ec;
    fs::create_directories(outDir, ec);
    auto tableFile = [&](int id) {
        return std::make_pair("table" + std::to_string(id) + ".bin", catalog.tables[id]);
    };
    for (int id = 1000; id <= 1023; ++id)
        files.push_back(tableFile(id));
    for (int id = 1100; id <= 1115; ++id)
        files.push_back(tableFile(id));
    // The search's texts, word lists and orders, made by the program's own
    // code over the finished tables.
    kv::itemdb::CatalogTables::global().setSource(&catalog.tables);
    kv::itemdb::loadTableHeader();
    const auto work = kv::search::KeptSearchData::build();
    files.emplace_back("searchwork.bin",
                       std::vector<uint8_t>(work->bytes().begin(), work->bytes().end()));
    kv::itemdb::CatalogTables::global().setSource(nullptr);
    for (const auto& [name, bytes] : files)
        if (!writeFile(outDir / name, bytes)) {
            std::fprintf(stderr, "%s: cannot be written\n", (outDir / name).string().c_str());
            return 1;
        }
    std::printf("kvr-build: %u items, %u words, %u index entries into %s\n",
                unsigned(catalog.header.itemCount), unsigned(catalog.header.wordCount()),
                unsigned(catalog.header.indexEntryCount), outDir.string().c_str());
    return 0;
}
