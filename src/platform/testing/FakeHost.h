#pragma once

#include "platform/Host.h"
#include "platform/Ui.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace kv::platform::testing {

// A Host whose answers a test sets: program folder, INI keys, today's date,
// OS version, and the results of opening files. fatalExit behaves as the
// real one (message, then exit code 4), so tests check it as a death test.
class FakeHost : public Host {
public:
    std::string programFolder() const override { return folder; }
    std::string iniValue(const std::string& section, const std::string& key) const override {
        auto it = ini.find(section + "/" + key);
        return it == ini.end() ? std::string() : it->second;
    }
    Date today() const override { return date; }
    OsVersion osVersion() const override { return os; }
    int openWithAssociatedProgram(const std::string& path) override {
        opened.push_back(path);
        return openResult;
    }
    [[noreturn]] void fatalExit(const std::string& message) override {
        ui().message(message, Icon::Stop);
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(nullptr);
        std::_Exit(4);
    }

    std::string folder = "/opt/kestrava/";
    std::map<std::string, std::string> ini; // "SECTION/Key" -> value
    Date date{2026, 12, 18};
    OsVersion os{OsVersion::Family::WindowsNT, 5, 0};
    int openResult = 0;
    std::vector<std::string> opened;
};

class ScopedFakeHost : public FakeHost {
public:
    ScopedFakeHost() { setHost(this); }
    ~ScopedFakeHost() override { setHost(nullptr); }
};

} // namespace kv::platform::testing
