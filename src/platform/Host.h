#pragma once

#include <cstdint>
#include <string>

namespace kv::platform {

struct Date {
    int year = 0;  // four digits
    int month = 0; // 1..12
    int day = 0;   // 1..31
    bool operator==(const Date&) const = default;
};

struct OsVersion {
    // The two Windows families keep their own platform codes in the usage
    // counters; every other system is described by its release numbers.
    enum class Family { WindowsNT, Windows9x, Other };
    Family family = Family::Other;
    uint32_t major = 0;
    uint32_t minor = 0;
};

// Everything the core needs from the machine it runs on.
class Host {
public:
    virtual ~Host() = default;

    // The folder of the running program, ending in a path separator.
    virtual std::string programFolder() const = 0;
    // Key of section in Kestrava.INI, or the empty string.
    virtual std::string iniValue(const std::string& section, const std::string& key) const = 0;
    virtual Date today() const = 0;
    virtual OsVersion osVersion() const = 0;
    // Opens a file with the program associated with its type. 0 is success;
    // anything else is an error code of the host's.
    virtual int openWithAssociatedProgram(const std::string& path) = 0;
    // Shows the message through the Ui and ends the process with exit code 4.
    [[noreturn]] virtual void fatalExit(const std::string& message) = 0;
};

// The process-wide Host. Until one is set, a default host describes this
// machine (program folder from /proc/self/exe, no INI file, today's date).
Host& host();
void setHost(Host* host);
// Test builds turn this on: host() without a host set then ends the test
// instead of falling back to the real machine.
void requireHost(bool required);

} // namespace kv::platform
