/*
 * Turns the argument list into a CommandLine in one pass from left to right. A recognised switch
 * sets a flag or takes the next argument; a plain word fills the file first and then the printer.
 * Unknown "-" switches and surplus plain words are passed over without an error.
 */
#include "shell/CommandLine.h"

namespace kv::shell {

namespace {

// Drops the first character and one more "-" if present, so "/pt", "-PT" and "--pt" all give "pt".
QString switchName(const QString& arg) {
    QString name = arg.mid(1);
    if (name.startsWith(u'-'))
        name = name.mid(1);
    return name.toLower();
}

bool isKnownSwitch(const QString& name) {
    return name == u"nosplash" || name == u"p" || name == u"pt" || name == u"embedding" ||
           name == u"automation" || name == u"quit-after-paint" || name == u"screenshots";
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // "/" starts both a switch and an absolute path: only the known
        // switch names count as switches in that form.
        const bool isSwitch =
            arg.size() > 1 &&
            (arg[0] == u'-' || (arg[0] == u'/' && isKnownSwitch(switchName(arg))));
        if (!isSwitch) {
            // "/pt a b" gives file "a" and printer "b"; without an earlier /pt the second word is
            // ignored.
            if (out.file.isEmpty())
                out.file = arg;
            else if (out.printTo && out.printer.isEmpty())
                out.printer = arg;
            continue;
        }
        const QString name = switchName(arg);
        if (name == u"nosplash")
            out.noSplash = true;
        else if (name == u"p")
            out.print = true;
        else if (name == u"pt")
            out.printTo = true;
        else if (name == u"embedding" || name == u"automation")
            out.embedded = true;
        else if (name == u"quit-after-paint")
            out.quitAfterPaint = true;
        else if (name == u"screenshots" && i + 1 < arguments.size())
            out.screenshotDir = arguments[++i];
    }
    return out;
}

} // namespace kv::shell
