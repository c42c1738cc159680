#pragma once

#include <QString>
#include <QStringList>

namespace kv::shell {

// The command line as a document program reads it: an order file to open,
// /p (print it) and /pt (print it to a printer), the embedding and
// automation switches, and the program's own flag "nosplash". Switches start
// with "/" or "-" and are compared without regard to case; "nosplash" is not
// passed on to the standard parsing.
struct CommandLine {
    QString file;
    bool print = false;
    bool printTo = false;
    QString printer;
    bool embedded = false; // /Embedding or /Automation: no splash
    bool noSplash = false;
    bool quitAfterPaint = false; // -quit-after-paint, for the start-up benchmark
    QString screenshotDir;       // -screenshots DIR: one PNG per view, then quit

    bool splashAllowed() const { return !noSplash && !embedded; }
    static CommandLine parse(const QStringList& arguments); // without argv[0]
};

} // namespace kv::shell
