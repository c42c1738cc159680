#pragma once

#include "shell/CommandIds.h"

#include <QWidget>
#include <span>

class QStackedWidget;
class QVBoxLayout;

namespace kv::shell {

class TabStrip;

// A page with its own sub-tab bar and five sub-pages, of which only the
// current one is visible. Between the bar and the sub-pages an optional
// widget (the Order Info message band) may sit.
class SubTabHost : public QWidget {
    Q_OBJECT
public:
    explicit SubTabHost(std::span<const TabInfo> tabs, QWidget* parent = nullptr);

    void addPage(QWidget* page);
    void setBand(QWidget* band);
    QWidget* page(int index) const;
    int current() const;
    // Shows sub-page `index`; nothing when it is current already.
    void showSubTab(int index);
    TabStrip* strip() const { return m_strip; }
    std::span<const TabInfo> tabs() const { return m_tabs; }

signals:
    void subTabChanged(int index);
    void helpRequested(int topic);

private:
    std::span<const TabInfo> m_tabs;
    TabStrip* m_strip;
    QVBoxLayout* m_layout;
    QStackedWidget* m_stack;
};

} // namespace kv::shell
