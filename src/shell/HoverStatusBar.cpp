/*
 * Keeps two things apart: the normal text, stored in m_normal, and what the pane shows at the
 * moment. A hover writes to the pane alone, so ending it can put the stored text back.
 */
#include "shell/HoverStatusBar.h"

namespace kv::shell {

HoverStatusBar::HoverStatusBar(QWidget* parent)
    : QStatusBar(parent), m_pane(new QLabel(this)), m_normal(QStringLiteral("Ready")) {
    m_pane->setText(m_normal);
    // Plain text keeps markup characters in a message from being read as rich text.
    m_pane->setTextFormat(Qt::PlainText);
    m_pane->setContentsMargins(4, 0, 4, 0);
    addWidget(m_pane, 1);
    const char* names[3] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_indicators[i] = new QLabel(QString::fromLatin1(names[i]), this);
        m_indicators[i]->setAlignment(Qt::AlignCenter);
        // The same minimum for all three, so the indicators line up whatever their names.
        m_indicators[i]->setMinimumWidth(
            m_indicators[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        m_indicators[i]->setEnabled(false);
        addPermanentWidget(m_indicators[i]);
    }
    setSizeGripEnabled(true);
}

void HoverStatusBar::setNormalText(const QString& text) {
    m_normal = text.isEmpty() ? QStringLiteral("Ready") : text;
    if (!m_hovering)
        m_pane->setText(m_normal);
}

void HoverStatusBar::showHover(const QString& text) {
    m_hovering = true;
    m_pane->setText(text);
}

void HoverStatusBar::endHover() {
    m_hovering = false;
    m_pane->setText(m_normal);
}

// Unlike setNormalText, this shows at once even during a hover, and the text stays when the hover
// ends.
void HoverStatusBar::showNotice(const QString& text) {
    m_normal = text;
    m_pane->setText(text);
}

void HoverStatusBar::setIndicators(bool caps, bool num, bool scroll) {
    const bool on[3] = {caps, num, scroll};
    for (int i = 0; i < 3; ++i)
        m_indicators[i]->setEnabled(on[i]);
}

} // namespace kv::shell
