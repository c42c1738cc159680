#include "platform/Host.h"
#include "platform/PosixHost.h"
#include "platform/Ui.h"

#include <cstdio>
#include <cstdlib>

namespace kv::platform {

namespace {

class SilentUi : public Ui {
public:
    void message(const std::string&, Icon) override {}
    bool ask(const std::string&, Icon, Answer) override { return false; }
    SaveAnswer askSaveChanges(const std::string&) override { return SaveAnswer::Cancel; }
};

Ui* g_ui = nullptr;
Host* g_host = nullptr;
bool g_hostRequired = false;

} // namespace

Ui& ui() {
    static SilentUi silent;
    return g_ui ? *g_ui : silent;
}

void setUi(Ui* ui) { g_ui = ui; }

Host& host() {
    static PosixHost fallback;
    if (!g_host && g_hostRequired) {
        // A test that reached the real machine (its INI file, today's date)
        // forgot its fake host; its result would depend on where it runs.
        std::fprintf(stderr, "platform::host() used without a host set (a test needs a "
                             "ScopedFakeHost)\n");
        std::abort();
    }
    return g_host ? *g_host : fallback;
}

void requireHost(bool required) { g_hostRequired = required; }

void setHost(Host* host) { g_host = host; }

} // namespace kv::platform
