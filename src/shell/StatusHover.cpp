/*
 * Passes status texts on to one target shared by the whole program, through a plain pointer it
 * does not own: the target must be replaced or set to null before it is destroyed.
 */
#include "shell/StatusHover.h"

#include "shell/CommandIds.h"

namespace kv::shell {

namespace {
StatusHoverTarget* g_target = nullptr;
} // namespace

void setStatusHoverTarget(StatusHoverTarget* target) {
    g_target = target;
}

void showHover(const QString& text) {
    if (g_target)
        g_target->showHover(text);
}

void endHover() {
    if (g_target)
        g_target->endHover();
}

void showStatusNotice(const QString& text) {
    if (g_target)
        g_target->showNotice(text);
}

// An unknown id gives an empty string; of duplicate ids the first counts.
QString commandPrompt(int commandId) {
    for (const CommandInfo& c : commandTable())
        if (c.id == commandId)
            return QString::fromLatin1(c.prompt);
    return {};
}

QString statusText() {
    return g_target ? g_target->currentText() : QString();
}

} // namespace kv::shell
