// kestrava-cli-draw: the commands of kestrava-cli that draw with Qt. Only
// kestrava-cli runs it, with the arguments it was given itself.
#include "cli/CliCommand.h"
#include "platform/DataFiles.h"
#include "platform/PosixHost.h"

#include <cstdio>

namespace {

// The catalog files are looked for from kestrava-cli's folder, as they are
// when kestrava-cli runs a command itself.
class DrawingHost : public kv::platform::PosixHost {
public:
    std::string programFolder() const override {
        return kv::platform::folderFrom(PosixHost::programFolder(), KV_BIN_FROM_DRAWING);
    }
};

int noDrawingCode(int, char** argv) {
    std::fprintf(stderr, "kestrava-cli-draw: '%s' is not a drawing command\n", argv[1]);
    return kv::cli::kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    static DrawingHost host;
    kv::platform::setHost(&host);
    return kv::cli::runCommandLine(argc, argv, noDrawingCode);
}
