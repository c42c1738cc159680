// kestrava-cli: scripting and vendor-side processing of Kestrava's data.
#include "cli/CliCommand.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "platform/Host.h"
#include "platform/Ui.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kv::cli {

namespace {
// Built on first use instead of as a plain global. Registrars in other source files are
// constructed in an order the language leaves open, and whichever comes first must find the list
// ready.
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> list;
    return list;
}
} // namespace

// Keeps a copy, so the temporary that a registrar is given may go away afterwards.
CommandRegistrar::CommandRegistrar(const CliCommand& command) { registry().push_back(command); }

const std::vector<CliCommand>& commands() { return registry(); }

} // namespace kv::cli

namespace {

// Messages the core raises go to stderr; questions are answered No, so a
// script never changes anything it did not ask for.
class StderrUi : public kv::platform::Ui {
public:
    void message(const std::string& text, kv::platform::Icon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    // The question is printed with its answer, so the output of a script shows what was declined.
    bool ask(const std::string& text, kv::platform::Icon, kv::platform::Answer) override {
        std::fprintf(stderr, "%s [answered No]\n", text.c_str());
        return false;
    }
    kv::platform::SaveAnswer askSaveChanges(const std::string&) override {
        return kv::platform::SaveAnswer::No;
    }
};

void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: kestrava-cli COMMAND [ARGUMENTS]\n\n"
                      "Works on Kestrava's bundled catalog and on order files (.qlm).\n\n"
                      "Commands:\n");
    for (const auto& c : kv::cli::commands())
        std::fprintf(out, "  %s\n      %s\n", c.usage, c.summary);
    std::fprintf(out, "\nkestrava-cli COMMAND --help tells a command's options; --version the\n"
                      "program's version and the catalog stamp.\n"
                      "\nExit codes: 0 done, 1 not found or refused input (damaged file, query\n"
                      "error), 2 wrong usage, 3 the output file could not be written.\n");
}

// A missing catalog is not an error here: the program's version is still told and the exit code is
// 0 either way.
int printVersion() {
    std::printf("kestrava-cli %s\n", KV_VERSION);
    auto catalog = kv::catalog::CatalogTextFile::open(kv::platform::host());
    if (catalog && catalog->available())
        std::printf("Catalog stamp: %d\n", catalog->stamp());
    else
        std::printf("Catalog stamp: none (KVR01TXT.DAT not found)\n");
    return kv::cli::kExitDone;
}

} // namespace

// Help is answered first, as it needs nothing but the registered commands. The interface and the
// source of the tables are then set up before any command runs.
int main(int argc, char** argv) {
    if (argc < 2) {
        printHelp(stderr);
        return kv::cli::kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return kv::cli::kExitDone;
    }
    // Static because setUi is given its address, and commands use it until the program ends.
    static StderrUi ui;
    kv::platform::setUi(&ui);
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    if (name == "--version") {
        // The catalog's messages would only repeat what the stamp line says.
        struct Quiet : StderrUi {
            void message(const std::string&, kv::platform::Icon) override {}
        } quiet;
        // quiet lives only in this block, so ui is put back before the block is left.
        kv::platform::setUi(&quiet);
        const int code = printVersion();
        kv::platform::setUi(&ui);
        return code;
    }
    for (const auto& c : kv::cli::commands()) {
        if (name != c.name)
            continue;
        // argc is at least 2 here, so argv + 2 is at most the end of the array, and a bare command
        // gets an empty list.
        const auto parsed =
            kv::cli::parseCommandLine(c, std::vector<std::string>(argv + 2, argv + argc));
        // Looked at before the error, so --help is answered even when the rest of the line is
        // wrong.
        if (parsed.help) {
            std::fputs(kv::cli::commandHelp(c).c_str(), stdout);
            return kv::cli::kExitDone;
        }
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "kestrava-cli %s: %s\nUsage: kestrava-cli %s\n", c.name,
                         parsed.error.c_str(), c.usage);
            return kv::cli::kExitUsage;
        }
        return c.run(parsed.args);
    }
    std::fprintf(stderr, "kestrava-cli: unknown command '%s' (see --help)\n", name.c_str());
    return kv::cli::kExitUsage;
}
