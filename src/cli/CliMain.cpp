// What both command-line programs share: the command table and the way a
// command line is read and run.
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "catalog/CatalogTextFile.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "platform/Host.h"
#include "platform/Ui.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

// Holds the tables of commands and drawing code, and takes a command line from argv to an exit
// code. Registrars fill the tables during static initialisation, whose order across source files
// is not fixed, so each table is a local static created by its first caller. runCommandLine sets
// up the messages and the item tables, finds the command by name, passes the remaining arguments
// through parseCommandLine and runs the command's own function, the registered drawing code or
// noCode. The current Ui is shared by the whole program, and QuietMessages swaps it for a while.
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> list;
    return list;
}

std::map<std::string, RunCommand>& drawingRegistry() {
    static std::map<std::string, RunCommand> code;
    return code;
}

// The one way the core's messages and questions reach a script (see
// QuietMessages): on stderr, as the program's own messages.
class StderrUi : public platform::Ui {
public:
    void message(const std::string& text, platform::Icon) override {
        std::fprintf(stderr, "kestrava-cli: %s\n", messageUtf8(text).c_str());
    }
    // Prints the question along with the answer, so that a script's log shows what was decided for
    // it; false is the No.
    bool ask(const std::string& text, platform::Icon, platform::Answer) override {
        std::fprintf(stderr, "kestrava-cli: %s [answered No]\n", messageUtf8(text).c_str());
        return false;
    }
    platform::SaveAnswer askSaveChanges(const std::string&) override {
        return platform::SaveAnswer::No;
    }
};

// Answers as StderrUi does, and says nothing.
class SilentUi : public StderrUi {
public:
    // askSaveChanges needs no override here, since the inherited one already answers without
    // printing.
    void message(const std::string&, platform::Icon) override {}
    bool ask(const std::string&, platform::Icon, platform::Answer) override { return false; }
};

// The stream is the caller's choice: stdout when help was asked for, stderr when the command is
// missing. A null run marks a drawing command, which is how the two passes tell the groups apart.
void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: kestrava-cli COMMAND [ARGUMENTS]\n\n"
                      "Works on Kestrava's bundled catalog and on order files (.qlm).\n\n"
                      "Commands:\n");
    // The commands that draw last, whatever order the programs' parts were
    // linked (and so registered) in.
    for (const bool drawing : {false, true})
        for (const auto& c : commands())
            if ((c.run == nullptr) == drawing)
                std::fprintf(out, "  %s\n%s", c.usage, wrapText(c.summary, 6).c_str());
    std::fprintf(out, "\nkestrava-cli COMMAND --help tells a command's options; --version the\n"
                      "program's version and the catalog stamp.\n"
                      "\nExit codes: 0 done, 1 not found or refused input (damaged file, query\n"
                      "error), 2 wrong usage, 3 the output file could not be written, 5 drawing\n"
                      "is not available (a build without Qt, or its drawing program is missing).\n");
}

// A missing catalog is reported on the stamp line and still counts as success.
int printVersion() {
    std::printf("kestrava-cli %s\n", KV_VERSION);
    auto catalog = catalog::CatalogTextFile::open(platform::host());
    if (catalog && catalog->available())
        std::printf("Catalog stamp: %d\n", catalog->stamp());
    else
        std::printf("Catalog stamp: none (KVR01TXT.DAT not found)\n");
    return kExitDone;
}

} // namespace

// The current Ui is saved before the body replaces it. The silent one is static, so the pointer
// handed to setUi outlives this object. Nested objects work when they end in reverse order: the
// inner one puts the silent Ui back, and the outer one the original.
QuietMessages::QuietMessages() : m_previous(&platform::ui()) {
    static SilentUi silent;
    platform::setUi(&silent);
}

QuietMessages::~QuietMessages() { platform::setUi(m_previous); }

CommandRegistrar::CommandRegistrar(const CliCommand& command) { registry().push_back(command); }

const std::vector<CliCommand>& commands() { return registry(); }

// A second registration under the same name replaces the first.
DrawingCode::DrawingCode(const char* name, RunCommand run) { drawingRegistry()[name] = run; }

RunCommand drawingCode(const std::string& name) {
    auto found = drawingRegistry().find(name);
    return found == drawingRegistry().end() ? nullptr : found->second;
}

int runCommandLine(int argc, char** argv, int (*noCode)(int argc, char** argv)) {
    if (argc < 2) {
        printHelp(stderr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    // Answered before any setup, as the general help needs only the command table. "COMMAND
    // --help" goes through the option layer further down.
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(stdout);
        return kExitDone;
    }
    // Static because the pointer stays set after this function returns.
    static StderrUi ui;
    platform::setUi(&ui);
    itemdb::CatalogTables::global().setSource(&itemdb::embeddedTables());
    if (name == "--version") {
        // The catalog's messages would only repeat what the stamp line says.
        QuietMessages quiet;
        return printVersion();
    }
    for (const auto& c : commands()) {
        if (name != c.name)
            continue;
        // Skips the program's and the command's names; with argc 2 the range is empty.
        const auto parsed = parseCommandLine(c, std::vector<std::string>(argv + 2, argv + argc));
        if (parsed.help) {
            std::fputs(commandHelp(c).c_str(), stdout);
            return kExitDone;
        }
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "kestrava-cli %s: %s\n", c.name, parsed.error.c_str());
            return parsed.given.usageError();
        }
        // By now the options have been checked, so help and usage faults of a drawing command are
        // answered here even without its code. noCode gets argc and argv untouched and can pass on
        // the whole command line.
        if (RunCommand run = c.run ? c.run : drawingCode(c.name))
            return run(parsed.given);
        return noCode(argc, argv);
    }
    std::fprintf(stderr, "kestrava-cli: unknown command '%s' (see --help)\n", name.c_str());
    return kExitUsage;
}

} // namespace kv::cli
