#include "platform/Host.h"
#include "platform/PosixHost.h"
#include "platform/Ui.h"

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

} // namespace

Ui& ui() {
    static SilentUi silent;
    return g_ui ? *g_ui : silent;
}

void setUi(Ui* ui) { g_ui = ui; }

Host& host() {
    static PosixHost fallback;
    return g_host ? *g_host : fallback;
}

void setHost(Host* host) { g_host = host; }

} // namespace kv::platform
