/*
 * Keeps a tab strip and a stack of pages on the same index. The strip reports a command id, which
 * is looked up in the tab list to find the page, so pages must be added in the order of the tabs.
 * The list is a span, and its array must outlive this widget.
 */
#include "shell/SubTabHost.h"

#include "shell/TabStrip.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace kv::shell {

SubTabHost::SubTabHost(std::span<const TabInfo> tabs, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_strip(new TabStrip(tabs, this)),
      m_layout(new QVBoxLayout(this)), m_stack(new QStackedWidget(this)) {
    m_layout->setContentsMargins(0, 4, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_strip);
    m_layout->addWidget(m_stack, 1);
    connect(m_strip, &TabStrip::command, this, [this](int id) {
        for (size_t i = 0; i < m_tabs.size(); ++i)
            if (m_tabs[i].command == id)
                showSubTab(static_cast<int>(i));
    });
    connect(m_strip, &TabStrip::helpRequested, this, &SubTabHost::helpRequested);
}

void SubTabHost::addPage(QWidget* page) {
    m_stack->addWidget(page);
}

void SubTabHost::setBand(QWidget* band) {
    // Position 1 lies between the strip at 0 and the stack.
    m_layout->insertWidget(1, band);
}

QWidget* SubTabHost::page(int index) const {
    return m_stack->widget(index);
}

int SubTabHost::current() const {
    return m_stack->currentIndex();
}

void SubTabHost::showSubTab(int index) {
    if (index < 0 || index >= m_stack->count())
        return;
    if (index != m_stack->currentIndex()) {
        m_stack->setCurrentIndex(index);
        m_strip->setCurrent(index);
    }
    // Sent for every valid index, also when that page was current before.
    emit subTabChanged(index);
}

} // namespace kv::shell
