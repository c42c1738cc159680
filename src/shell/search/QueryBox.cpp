/*
 * Keeps up to 50 run queries and steps through them with plain Up and Down. m_recall is the index
 * of the entry shown, and m_typed holds the unfinished text meanwhile.
 */
#include "shell/search/QueryBox.h"

#include <QKeyEvent>

namespace kv::shell {

QueryBox::QueryBox(QWidget* parent) : QLineEdit(parent) {
    // A pasted query of any length reaches the parser, which answers for it.
    setMaxLength(1 << 20);
}

void QueryBox::remember(const QString& query) {
    // Blank queries and a repeat of the newest one are not stored, but the recall still resets.
    if (!query.trimmed().isEmpty() && (m_history.isEmpty() || m_history.back() != query))
        m_history.push_back(query);
    if (m_history.size() > 50)
        m_history.pop_front();
    m_recall = -1;
}

void QueryBox::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier && !m_history.isEmpty() &&
        (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        if (e->key() == Qt::Key_Up) {
            if (m_recall < 0) {
                // Saved only on the first Up; edits to a recalled entry are overwritten by the
                // next step.
                m_typed = text();
                m_recall = static_cast<int>(m_history.size()) - 1;
            } else if (m_recall > 0) {
                --m_recall;
            }
            setText(m_history[m_recall]);
        } else if (m_recall >= 0) {
            if (++m_recall >= m_history.size()) {
                m_recall = -1;
                setText(m_typed);
            } else {
                setText(m_history[m_recall]);
            }
        }
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace kv::shell
