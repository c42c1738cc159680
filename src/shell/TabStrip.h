#pragma once

#include "shell/CommandIds.h"

#include <QWidget>
#include <span>
#include <vector>

namespace kv::shell {

// A row of tabs with a help button at its right end. Labels are drawn in a
// bold 10-pixel font; the bar is 5 pixels higher than that font. The strip
// only draws and reports: a click on a tab emits command(), a click on the
// help button emits helpRequested() with the current tab's help topic, and
// the owner calls setCurrent() when it has switched.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpWidth = 41;

    explicit TabStrip(std::span<const TabInfo> tabs, QWidget* parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);
    int count() const { return static_cast<int>(m_tabs.size()); }
    QRect tabRect(int index) const;
    QRect helpRect() const;
    QSize sizeHint() const override;
    // The tab the keyboard is on (Left/Right/Home/End move it, Enter or
    // Space chooses it); it follows setCurrent().
    int focusTab() const { return m_focus; }
    QString label(int index) const;
    QString prompt(int index) const;
    // Emits command() for a tab, as a click on it does.
    void press(int index);
    void pressHelp();

signals:
    void command(int id);
    void helpRequested(int topic);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void setFocusTab(int index);
    int hitTest(QPoint pos) const; // tab index, count() for help, -1 nothing
    void setHover(int index);

    std::span<const TabInfo> m_tabs;
    std::vector<int> m_widths;
    QFont m_font;
    int m_current = 0;
    int m_hover = -1;
    int m_focus = 0;
};

} // namespace kv::shell
