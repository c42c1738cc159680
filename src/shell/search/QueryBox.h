#pragma once

#include <QLineEdit>
#include <QStringList>

namespace kv::shell {

// The Keyword page's query box. It remembers the queries run from it during
// this run: Up recalls the one before, Down the one after, and Down past the
// newest brings back what was being typed.
class QueryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit QueryBox(QWidget* parent = nullptr);

    // A query was run; the recall starts again from the newest.
    void remember(const QString& query);
    const QStringList& history() const { return m_history; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QStringList m_history; // oldest first
    int m_recall = -1;     // -1: not recalling
    QString m_typed;
};

} // namespace kv::shell
