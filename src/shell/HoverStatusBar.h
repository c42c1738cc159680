#pragma once

#include "shell/StatusHover.h"

#include <QLabel>
#include <QStatusBar>

namespace kv::shell {

// The frame's status bar: a message pane and the "CAP", "NUM" and "SCRL"
// indicators. The pane shows the normal text ("Ready" or a menu prompt)
// unless a hover text replaces it; a normal text that arrives during a hover
// is kept for when the hover ends.
class HoverStatusBar : public QStatusBar, public StatusHoverTarget {
    Q_OBJECT
public:
    explicit HoverStatusBar(QWidget* parent = nullptr);

    // An empty text means "Ready".
    void setNormalText(const QString& text);
    void showHover(const QString& text) override;
    void endHover() override;
    void showNotice(const QString& text) override;
    QString currentText() const override { return m_pane->text(); }

    // Lock-key states as last seen by the program.
    void setIndicators(bool caps, bool num, bool scroll);

private:
    QLabel* m_pane;
    QLabel* m_indicators[3];
    QString m_normal;
    bool m_hovering = false;
};

} // namespace kv::shell
