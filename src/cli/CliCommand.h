#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::platform {
class Ui;
}

namespace kv::cli {

// Exit codes of kestrava-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;      // not found, refused input (message on stderr)
inline constexpr int kExitUsage = 2;       // wrong usage
inline constexpr int kExitCannotWrite = 3; // the output file could not be written
// 4: the built-in tables are missing (platform::Host::fatalExit).
inline constexpr int kExitNoDrawing = 5;    // a drawing command, and no drawing program

// An option a command declares: long name ("output"), an optional short
// letter ('o'), whether it takes a value, and its help (plain, as a summary).
struct CliOption {
    const char* name;
    char shortName;
    bool takesValue;
    const char* help;
};

// What the option layer hands a command.
struct CommandArgs {
    // Every argument in its place, each option spelt "--name" and followed
    // by its value when it takes one (for a command whose arguments mean
    // something by their order).
    std::vector<std::string> args;
    // The arguments that are not options, in their order; those after "--"
    // too, even when they begin with '-'.
    std::vector<std::string> positional;
    // The options given, in their order: the long name and the value ("" for
    // an option that takes none).
    std::vector<std::pair<std::string, std::string>> options;

    bool has(std::string_view name) const;
    // The value given last; none when the option was not given.
    std::optional<std::string> value(std::string_view name) const;
    // Every value given, in order.
    std::vector<std::string> values(std::string_view name) const;

    // The command's usage line ("item NUMBER").
    const char* usage = "";
    // "Usage: kestrava-cli <usage>", then `note`, on stderr; returns kExitUsage.
    int usageError(const char* note = "") const;
};

using RunCommand = int (*)(const CommandArgs& given);

struct CliCommand {
    const char* name;
    const char* usage;   // "item NUMBER"
    // What it does, for --help: plain sentences, without line breaks, which
    // wrapText lays out.
    const char* summary;
    // Runs with the arguments the option layer has checked against
    // `options`. Null for the commands that draw (see DrawingCode).
    RunCommand run;
    std::vector<CliOption> options = {};
};

// The option layer every command goes through: --help and -h, "--opt=value"
// and "--opt value", short letters, "--" ending the options. `help` is set
// for --help; `error` holds a usage fault (unknown option, missing value).
struct ParsedCommandLine {
    CommandArgs given;
    bool help = false;
    std::string error;
};
ParsedCommandLine parseCommandLine(const CliCommand& command,
                                   const std::vector<std::string>& arguments);
// "Usage: kestrava-cli <usage>", the summary and the options, for --help.
std::string commandHelp(const CliCommand& command);

// Each *Commands.cpp (and DrawingList.cpp) registers its commands with a
// static registrar; the files are linked as object files, never from a
// static library, so none is dropped.
class CommandRegistrar {
public:
    explicit CommandRegistrar(const CliCommand& command);
};

const std::vector<CliCommand>& commands();

// The commands that draw (print, print-search, print-entry, render-entry)
// need Qt. Both programs declare them (DrawingList.cpp) so that --help and
// the option layer are the same; their code, in the *QtCommands.cpp files,
// is only in the drawing program kestrava-cli-draw, where each registers
// with a DrawingCode. kestrava-cli itself links no Qt and hands these
// commands to that program (main.cpp).
class DrawingCode {
public:
    DrawingCode(const char* name, RunCommand run);
};
// The code registered for a drawing command; null in kestrava-cli.
RunCommand drawingCode(const std::string& name);

// The core's messages (platform::Ui) go to stderr as the program's own do,
// after "kestrava-cli: ", as UTF-8; a question the window would ask is
// answered No, and stderr says so. runCommandLine sets this up for every
// command. While a QuietMessages lives, the core's messages are dropped: for
// a file read only for what it may tell (the catalog's stamp), whose absence
// is no concern of the command.
class QuietMessages {
public:
    QuietMessages();
    ~QuietMessages();
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    platform::Ui* m_previous;
};

// The whole command line: --help, --version, the command's options, then
// the command. A command with no code in this program goes to `noCode`
// with the program's arguments as given.
int runCommandLine(int argc, char** argv, int (*noCode)(int argc, char** argv));

} // namespace kv::cli
