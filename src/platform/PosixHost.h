#pragma once

#include "platform/Host.h"
#include "platform/SettingsFile.h"

#include <string>
#include <vector>

namespace kv::platform {

// A Host built on POSIX calls only, for the command-line tools and as the
// default before the GUI installs its own. Kestrava.INI is looked for in the
// places iniFileCandidates names.
class PosixHost : public Host {
public:
    PosixHost() : m_ini([this] { return iniCandidates(); }) {}

    std::string programFolder() const override;
    std::string iniValue(const std::string& section, const std::string& key) const override;
    Date today() const override;
    OsVersion osVersion() const override;
    int openWithAssociatedProgram(const std::string& path) override;
    [[noreturn]] void fatalExit(const std::string& message) override;

private:
    std::vector<std::string> iniCandidates() const;
    SettingsFile m_ini; // read once per run
};

// The user's folder for Kestrava's own files, ending in '/':
// $XDG_CONFIG_HOME/Kestrava/ when that variable is an absolute path, else
// $HOME/.config/Kestrava/; empty when neither is known.
std::string userConfigFolder();

// Where Kestrava.INI is looked for, first file found wins: the user's folder,
// then Kestrava/ in each folder of $XDG_CONFIG_DIRS (/etc/xdg when unset), so
// a school can set every user's data folders and printing texts at once.
// Never in the program's folder: an installed program's folder is not the
// user's to change.
std::vector<std::string> iniFileCandidates();

// Reads one key from an INI-style text: [section] headers, key=value lines,
// ';' comments; section and key compared without regard to case.
std::string readIniValue(const std::string& text, const std::string& section,
                         const std::string& key);

} // namespace kv::platform
