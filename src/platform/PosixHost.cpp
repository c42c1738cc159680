/*
 * Answers the core's questions about the machine with POSIX calls, and holds the INI helpers that
 * need no host object. A lookup goes from iniValue to m_ini, which asks iniCandidates for the
 * paths on first use and keeps the text, so later edits to the file are not seen in the same run.
 * Failures of readlink, uname and the spawn come back as plain values ("./", zero version numbers,
 * 31).
 */
#include "platform/PosixHost.h"

#include "common/AsciiCase.h"
#include "platform/Ui.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

extern char** environ;

namespace kv::platform {

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

std::string userConfigFolder() {
    // Relative values are ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/Kestrava/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/Kestrava/";
    return {};
}

std::vector<std::string> iniFileCandidates() {
    std::vector<std::string> out;
    if (std::string user = userConfigFolder(); !user.empty())
        out.push_back(user + "Kestrava.INI");
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    // An empty variable counts as unset. "/a:b:/c" gives the files under /a and /c, since a
    // relative folder is skipped.
    std::istringstream list(dirs && *dirs ? dirs : "/etc/xdg");
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty() && dir[0] == '/')
            out.push_back(dir + "/Kestrava/Kestrava.INI");
    return out;
}

std::string readIniValue(const std::string& text, const std::string& section,
                         const std::string& key) {
    std::istringstream in(text);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // Keys before the first header are ignored, and a section that appears a second time
            // is searched too.
            inSection = common::equalNoCase(trim(line.substr(1, line.size() - 2)), section);
            continue;
        }
        size_t eq = line.find('=');
        // The first match wins, even when its value is empty. Only the first '=' splits the line,
        // so "a=b=c" gives "b=c" for key a.
        if (inSection && eq != std::string::npos && common::equalNoCase(trim(line.substr(0, eq)), key))
            return trim(line.substr(eq + 1));
    }
    return {};
}

std::string PosixHost::programFolder() const {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "./";
    // readlink writes no closing zero, so the length it returned marks the end.
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::vector<std::string> PosixHost::iniCandidates() const {
    return iniFileCandidates();
}

std::string PosixHost::iniValue(const std::string& section, const std::string& key) const {
    return m_ini.value(section, key);
}

Date PosixHost::today() const {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

OsVersion PosixHost::osVersion() const {
    // The kernel release ("6.1.0-18-amd64") gives the major and minor numbers.
    OsVersion v;
    struct utsname u {};
    if (::uname(&u) == 0)
        std::sscanf(u.release, "%u.%u", &v.major, &v.minor);
    return v;
}

int PosixHost::openWithAssociatedProgram(const std::string& path) {
    // xdg-open is given the path as a single argument, never through a shell.
    pid_t pid = 0;
    // argv takes pointers to writable characters, hence the local copies of both strings.
    char program[] = "xdg-open";
    std::string arg = path;
    char* argv[] = {program, arg.data(), nullptr};
    if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return 31; // no associated program could be started
    int status = 0;
    // Blocks the caller until xdg-open ends, and reaps it so that no zombie stays behind.
    if (::waitpid(pid, &status, 0) < 0)
        return 31;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 31;
}

void PosixHost::fatalExit(const std::string& message) {
    ui().message(message, Icon::Stop);
    std::fprintf(stderr, "%s\n", message.c_str());
    // _Exit runs no destructors or atexit handlers and may leave buffers unwritten, so all output
    // streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(4);
}

} // namespace kv::platform
