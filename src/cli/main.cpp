// kestrava-cli: scripting and vendor-side processing of Kestrava's data.
// This program holds no Qt: the commands that draw are run by the drawing
// program, which it replaces itself with (see CliCommand.h).
#include "cli/CliCommand.h"
#include "platform/DataFiles.h"
#include "platform/Host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The drawing program lies at a fixed place from this one (libexec/kestrava
// beside bin/ in the build folder and in an installation), so a moved
// prefix takes it along and no PATH lookup can pick another program.
int handOverToDrawing(int argc, char** argv) {
#if KV_WITH_DRAWING
    std::string program =
        kv::platform::folderFrom(kv::platform::host().programFolder(), KV_DRAWING_FROM_BIN) +
        "kestrava-cli-draw";
    std::vector<char*> arguments{program.data()};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(program.c_str(), arguments.data());
    const int error = errno;
    std::fprintf(stderr, "kestrava-cli %s: drawing is not available: %s cannot be run (%s)\n",
                 argv[1], program.c_str(), std::strerror(error));
#else
    (void)argc;
    std::fprintf(stderr,
                 "kestrava-cli %s: drawing is not available: this kestrava-cli was built "
                 "without Qt\n",
                 argv[1]);
#endif
    return kv::cli::kExitNoDrawing;
}

} // namespace

int main(int argc, char** argv) { return kv::cli::runCommandLine(argc, argv, handOverToDrawing); }
