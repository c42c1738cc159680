// kestrava-cli: scripting and vendor-side processing of Kestrava's data.
#include "cli/CliCommand.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kv::cli {

namespace {
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> list;
    return list;
}
} // namespace

CommandRegistrar::CommandRegistrar(const CliCommand& command) { registry().push_back(command); }

const std::vector<CliCommand>& commands() { return registry(); }

} // namespace kv::cli

namespace {

void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: kestrava-cli COMMAND [ARGUMENTS]\n\n"
                      "Works on Kestrava's bundled catalog and on order files (.qlm).\n\n"
                      "Commands:\n");
    for (const auto& c : kv::cli::commands())
        std::fprintf(out, "  %s\n      %s\n", c.usage, c.summary);
    std::fprintf(out, "\nExit codes: 0 done, 1 not found or invalid input, 2 wrong usage.\n");
}

} // namespace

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
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    for (const auto& c : kv::cli::commands()) {
        if (name == c.name)
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "kestrava-cli: unknown command '%s' (see --help)\n", name.c_str());
    return kv::cli::kExitUsage;
}
