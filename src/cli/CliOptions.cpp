// kestrava-cli's option layer: what every command's arguments go through.
#include "cli/CliCommand.h"
#include "cli/CliText.h"

#include <cstdio>

namespace kv::cli {

namespace {

// Sorts a command's arguments into options and positionals, answers the lookups on them and words
// the help. parseCommandLine goes through the arguments once from left to right, resolves each
// option against the command's declared list, and returns at the first --help or the first fault,
// so the result then holds only what came before. Accepted arguments go into args in their order
// and also into either positional or options. The lookups has and value both rest on values, so
// all three match by long name.
const CliOption* findLong(const CliCommand& command, const std::string& name) {
    for (const auto& option : command.options)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Options without a short letter hold 0 there and are passed over.
const CliOption* findShort(const CliCommand& command, char letter) {
    for (const auto& option : command.options)
        if (option.shortName != 0 && option.shortName == letter)
            return &option;
    return nullptr;
}

} // namespace

ParsedCommandLine parseCommandLine(const CliCommand& command,
                                   const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    CommandArgs& given = parsed.given;
    given.usage = command.usage;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // The "--" itself is not kept. Everything after it is positional, even "--help".
        if (a == "--") {
            for (size_t k = i + 1; k < arguments.size(); ++k) {
                given.args.push_back(arguments[k]);
                given.positional.push_back(arguments[k]);
            }
            break;
        }
        // Counts only where the loop reaches it as an argument of its own: an unknown option
        // before it is reported instead, and in "-o --help" it is taken as the value.
        if (a == "--help" || a == "-h") {
            parsed.help = true;
            return parsed;
        }
        // A lone "-" and an empty argument are positional too.
        if (a.size() < 2 || a[0] != '-') {
            given.args.push_back(a);
            given.positional.push_back(a);
            continue;
        }
        const CliOption* option = nullptr;
        std::string value;
        bool hasValue = false;
        if (a[1] == '-') {
            const size_t eq = a.find('=');
            // In "--output=a.qlm" the sign is at 8, so the name is the 6 characters from 2 and the
            // value is "a.qlm". Without a sign, npos as the length takes the rest. Only the first
            // "=" splits, so a value may contain others, and "--output=" gives an empty value
            // instead of taking the next argument.
            option = findLong(command, a.substr(2, eq == std::string::npos ? eq : eq - 2));
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                hasValue = true;
            }
        } else if (a.size() == 2) {
            // Short letters stand alone: "-oFILE" or several letters in one argument end as an
            // unknown option.
            option = findShort(command, a[1]);
        }
        if (!option) {
            parsed.error = "unknown option '" + a + "'";
            return parsed;
        }
        // "-o x", "--output x" and "--output=x" all leave "--output", "x" in args, so a command
        // reading args knows one spelling.
        const std::string spelt = std::string("--") + option->name;
        if (!option->takesValue) {
            if (hasValue) {
                parsed.error = "option '" + spelt + "' takes no value";
                return parsed;
            }
            given.args.push_back(spelt);
            given.options.emplace_back(option->name, "");
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = "option '" + spelt + "' needs a value";
                return parsed;
            }
            // Takes the next argument whatever it looks like, even one that begins with "-", and
            // moves i so that the loop does not read it again.
            value = arguments[++i];
        }
        given.args.push_back(spelt);
        given.args.push_back(value);
        given.options.emplace_back(option->name, value);
    }
    return parsed;
}

std::vector<std::string> CommandArgs::values(std::string_view name) const {
    std::vector<std::string> all;
    for (const auto& option : options)
        if (option.first == name)
            all.push_back(option.second);
    return all;
}

std::optional<std::string> CommandArgs::value(std::string_view name) const {
    std::vector<std::string> all = values(name);
    return all.empty() ? std::nullopt : std::optional<std::string>(std::move(all.back()));
}

// An option without a value is stored with an empty one, so this tests whether it was given, not
// whether its value has text.
bool CommandArgs::has(std::string_view name) const { return value(name).has_value(); }

// The note is printed directly after the usage text, so it has to bring its own space or line
// break.
int CommandArgs::usageError(const char* note) const {
    std::fprintf(stderr, "Usage: kestrava-cli %s%s\n", usage, note);
    return kExitUsage;
}

// An option with a short letter reads "-o, --output VALUE"; one without starts at the long name.
std::string commandHelp(const CliCommand& command) {
    std::string text = std::string("Usage: kestrava-cli ") + command.usage + "\n\n" +
                       wrapText(command.summary, 2) + "\nOptions:\n";
    for (const auto& option : command.options) {
        std::string names = option.shortName ? std::string("-") + option.shortName + ", " : "";
        names += std::string("--") + option.name + (option.takesValue ? " VALUE" : "");
        text += "  " + names + "\n" + wrapText(option.help, 6);
    }
    // Added by hand because the parser handles help itself and no command declares it.
    text += "  -h, --help\n      this text\n";
    return text;
}

} // namespace kv::cli
