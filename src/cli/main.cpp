// kestrava-cli: scripting and vendor-side processing of Kestrava's data.
#include "cli/CliCommand.h"
#include "itemdb/CatalogTables.h"
#include "itemdb/embedded/EmbeddedTables.h"
#include "platform/Ui.h"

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

// Messages the core raises go to stderr; questions are answered No, so a
// script never changes anything it did not ask for.
class StderrUi : public kv::platform::Ui {
public:
    void message(const std::string& text, kv::platform::Icon) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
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
    static StderrUi ui;
    kv::platform::setUi(&ui);
    kv::itemdb::CatalogTables::global().setSource(&kv::itemdb::embeddedTables());
    for (const auto& c : kv::cli::commands()) {
        if (name == c.name)
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "kestrava-cli: unknown command '%s' (see --help)\n", name.c_str());
    return kv::cli::kExitUsage;
}
