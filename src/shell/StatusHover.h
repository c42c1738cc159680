#pragma once

#include <QString>

namespace kv::shell {

// The status bar's hover texts, reachable from every page and control.
// While a hover is shown, normal texts that arrive are kept and come back
// when the hover ends. Without a registered target these do nothing.
class StatusHoverTarget {
public:
    virtual ~StatusHoverTarget() = default;
    virtual void showHover(const QString& text) = 0;
    virtual void endHover() = 0;
    virtual QString currentText() const = 0;
    // A notice about what the user just did: shown at once, over a hover
    // too, and kept as the normal text.
    virtual void showNotice(const QString& text) { showHover(text); }
};

void setStatusHoverTarget(StatusHoverTarget* target);
void showHover(const QString& text);
void endHover();
void showStatusNotice(const QString& text);
// The prompt of a command id (the first line of its status text).
QString commandPrompt(int commandId);
// What the message pane shows now (tests read it).
QString statusText();

} // namespace kv::shell
