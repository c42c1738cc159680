#pragma once

#include <string>
#include <vector>

namespace kv::cli {

// Exit codes of kestrava-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1; // not found, invalid input (message on stderr)
inline constexpr int kExitUsage = 2;  // wrong usage

struct CliCommand {
    const char* name;
    const char* usage;   // "item NUMBER"
    const char* summary; // one or more lines for --help
    int (*run)(const std::vector<std::string>& args);
};

// Each *Commands.cpp registers its commands with a static registrar; the
// files are compiled straight into the program so none is dropped.
class CommandRegistrar {
public:
    explicit CommandRegistrar(const CliCommand& command);
};

const std::vector<CliCommand>& commands();

} // namespace kv::cli
