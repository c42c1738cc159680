#pragma once

#include "shell/CommandIds.h"
#include "shell/ZoneStrip.h"

#include <span>
#include <vector>

namespace kv::shell {

// A row of tabs with a help button at its right end. Labels are drawn in a
// bold 10-pixel font; the bar is 5 pixels higher than that font. The strip
// only draws and reports: a click on a tab emits command(), a click on the
// help button emits helpRequested() with the current tab's help topic, and
// the owner calls setCurrent() when it has switched.
class TabStrip : public ZoneStrip {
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
    int focusTab() const { return focusZone(); }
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
    void mouseReleaseEvent(QMouseEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

    int keyZoneCount() const override { return count(); }
    int zoneAt(QPointF pos) const override; // tab index, count() for help, -1 nothing
    void activateZone(int index) override;
    QString hoverText(int index) const override;
    bool otherKey(int key) override;

private:

    std::span<const TabInfo> m_tabs;
    std::vector<int> m_widths;
    QFont m_font;
    int m_current = 0;
};

} // namespace kv::shell
