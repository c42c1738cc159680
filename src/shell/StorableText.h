#pragma once

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;

namespace kv::shell {

// Order files keep one Windows-1252 byte per character, and each text
// field of the information block has a fixed width. The fields whose text
// goes into the file refuse, as it is typed or pasted, what the file could
// not keep, and say so on the status bar: nothing turns into "?" or is cut
// off unseen.

// The characters of `text` that have no Windows-1252 byte, each once.
QString unstorableCharacters(const QString& text);

// Makes `edit` refuse characters an order file cannot store (the rest of a
// paste is kept) and any change that would make the text longer than
// `maxChars` characters.
void guardStorableText(QLineEdit* edit, int maxChars);

// A multi-line field with the same refusals. Line breaks count as two
// characters, as the file stores them as CR LF; a limit of 0 means none.
class StorableTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit StorableTextEdit(int maxChars = 0, QWidget* parent = nullptr);

    int maxChars() const { return m_maxChars; }
    // The length as stored (line breaks as two characters).
    int storedLength() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The part of `text` that may replace the selection; false (with the
    // notice shown) when nothing may.
    bool admit(QString& text);

    int m_maxChars;
};

} // namespace kv::shell
