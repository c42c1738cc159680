// kestrava-cli's option layer: what every command's arguments go through.
#include "cli/CliCommand.h"
#include "cli/CliText.h"

namespace kv::cli {

namespace {

const CliOption* findLong(const CliCommand& command, const std::string& name) {
    for (const auto& option : command.options)
        if (name == option.name)
            return &option;
    return nullptr;
}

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
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--") {
            parsed.args.insert(parsed.args.end(), arguments.begin() + long(i) + 1,
                               arguments.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (a.size() < 2 || a[0] != '-') {
            parsed.args.push_back(a);
            continue;
        }
        const CliOption* option = nullptr;
        std::string value;
        bool hasValue = false;
        if (a[1] == '-') {
            const size_t eq = a.find('=');
            option = findLong(command, a.substr(2, eq == std::string::npos ? eq : eq - 2));
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                hasValue = true;
            }
        } else if (a.size() == 2) {
            option = findShort(command, a[1]);
        }
        if (!option) {
            parsed.error = "unknown option '" + a + "'";
            return parsed;
        }
        const std::string spelt = std::string("--") + option->name;
        if (!option->takesValue) {
            if (hasValue) {
                parsed.error = "option '" + spelt + "' takes no value";
                return parsed;
            }
            parsed.args.push_back(spelt);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = "option '" + spelt + "' needs a value";
                return parsed;
            }
            value = arguments[++i];
        }
        parsed.args.push_back(spelt);
        parsed.args.push_back(value);
    }
    return parsed;
}

bool takeOptionValue(const std::vector<std::string>& args, size_t& i, const char* name,
                     std::string& value) {
    if (i + 1 >= args.size() || args[i] != name)
        return false;
    value = args[++i];
    return true;
}

std::string commandHelp(const CliCommand& command) {
    std::string text = std::string("Usage: kestrava-cli ") + command.usage + "\n\n" +
                       wrapText(command.summary, 2) + "\nOptions:\n";
    for (const auto& option : command.options) {
        std::string names = option.shortName ? std::string("-") + option.shortName + ", " : "";
        names += std::string("--") + option.name + (option.takesValue ? " VALUE" : "");
        text += "  " + names + "\n" + wrapText(option.help, 6);
    }
    text += "  -h, --help\n      this text\n";
    return text;
}

} // namespace kv::cli
