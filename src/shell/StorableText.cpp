/*
 * Filters text on its way into an edit field, before the field changes. Single-line fields do it
 * in a validator; StorableTextEdit does it by catching keys, input method text and pastes, which
 * all go through admit(). Both use keepStorable to drop single characters and then check the
 * length of what is left. Dropped characters let the rest through, while text that is too long is
 * refused whole, and either case is reported on the status bar.
 */
#include "shell/StorableText.h"

#include "platform/qt/TextCodec.h"
#include "shell/StatusHover.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QValidator>

namespace kv::shell {

namespace {

// One character as it stands at `i` (a surrogate pair is one).
qsizetype characterLength(const QString& text, qsizetype i) {
    // A lone surrogate counts as one, so the loops always move on and never read past the end.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
               ? 2
               : 1;
}

// A character passes if converting it to bytes and back gives the same character.
bool storable(const QString& ch) {
    return platform::qt::toQString(platform::qt::fromQString(ch)) == ch;
}

// `text` without its unstorable characters; those go to `refused`, each
// once. `pos`, when given, follows the characters before it.
QString keepStorable(const QString& text, QString& refused, int* pos = nullptr) {
    QString kept;
    kept.reserve(text.size());
    const int before = pos ? *pos : 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = characterLength(text, i);
        const QString ch = text.mid(i, n);
        if (storable(ch)) {
            kept += ch;
        } else {
            if (!refused.contains(ch))
                refused += ch;
            // Compared with the starting position, not the moving one. For "ΩbΩ" with the cursor
            // at 3, both Ω lie before it and the cursor ends at 1; comparing with *pos would miss
            // the second.
            if (pos && i < before)
                *pos -= int(n);
        }
        i += n;
    }
    return kept;
}

// Splits the text again because size() counts a surrogate pair as two, which would pick the plural
// message for one character.
void noticeUnstorable(const QString& refused) {
    QStringList chars;
    for (qsizetype i = 0; i < refused.size();) {
        const qsizetype n = characterLength(refused, i);
        chars << refused.mid(i, n);
        i += n;
    }
    showStatusNotice(
        chars.size() == 1
            ? QStringLiteral("An order file cannot store the character %1; it was left out.")
                  .arg(chars.first())
            : QStringLiteral("An order file cannot store these characters; they were left out: %1")
                  .arg(chars.join(u' ')));
}

void noticeTooLong(int maxChars) {
    showStatusNotice(
        QStringLiteral("This field holds at most %1 characters; the text was not changed.")
            .arg(maxChars));
}

// "ab\ncd" has 5 characters and gives 6. The paragraph separator is counted as well because
// QTextCursor::selectedText uses it in place of a line feed.
int storedLength(const QString& text) {
    return int(text.size() + text.count(u'\n') + text.count(QChar::ParagraphSeparator));
}

class StorableValidator : public QValidator {
public:
    StorableValidator(int maxChars, QObject* parent) : QValidator(parent), m_maxChars(maxChars) {}

    // Changes input and pos in place, and QLineEdit takes both over. The limit applies after
    // filtering: with a limit of 5, "abcdeΩ" is accepted as "abcde".
    State validate(QString& input, int& pos) const override {
        QString refused;
        const QString kept = keepStorable(input, refused, &pos);
        if (!refused.isEmpty())
            noticeUnstorable(refused);
        if (kept.size() > m_maxChars) {
            // Refused whole: the field keeps its text, nothing is cut.
            noticeTooLong(m_maxChars);
            return Invalid;
        }
        input = kept;
        return Acceptable;
    }

private:
    int m_maxChars;
};

} // namespace

QString unstorableCharacters(const QString& text) {
    QString refused;
    keepStorable(text, refused);
    return refused;
}

void guardStorableText(QLineEdit* edit, int maxChars) {
    // The validator, not maxLength, holds the limit: maxLength would cut a
    // long paste without a word.
    edit->setValidator(new StorableValidator(maxChars, edit));
    edit->setAccessibleDescription(QStringLiteral("At most %1 characters").arg(maxChars));
}

StorableTextEdit::StorableTextEdit(int maxChars, QWidget* parent)
    : QPlainTextEdit(parent), m_maxChars(maxChars) {
    if (maxChars > 0)
        setAccessibleDescription(QStringLiteral("At most %1 characters").arg(maxChars));
}

int StorableTextEdit::storedLength() const {
    // Qualified because this member hides the free function of the same name.
    return kv::shell::storedLength(toPlainText());
}

bool StorableTextEdit::admit(QString& text) {
    QString refused;
    text = keepStorable(text, refused);
    if (!refused.isEmpty())
        noticeUnstorable(refused);
    if (m_maxChars > 0) {
        // The selection is about to be replaced, so its length is taken off. With a limit of 10, 9
        // stored and 2 selected, 3 new characters fit exactly and 4 are refused.
        const int after = storedLength() - kv::shell::storedLength(textCursor().selectedText()) +
                          kv::shell::storedLength(text);
        if (after > m_maxChars) {
            noticeTooLong(m_maxChars);
            return false;
        }
    }
    // Empty text is a refusal only if filtering emptied it.
    return !text.isEmpty() || refused.isEmpty();
}

void StorableTextEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys that insert text; shortcuts and movement keys pass on.
    const bool printable = !text.isEmpty() && QChar::isPrint(text.toUcs4().value(0));
    const bool lineBreak = text == QStringLiteral("\r") || text == QStringLiteral("\n");
    if (!(event->modifiers() & Qt::ControlModifier) && (printable || lineBreak)) {
        // Return arrives as "\r", but is checked as "\n" so that it counts as two characters.
        QString admitted = printable ? text : QStringLiteral("\n");
        if (!admit(admitted) || admitted.isEmpty()) {
            event->accept();
            return;
        }
        // The key event still carries the unfiltered text, so the reduced text is inserted here
        // instead of passing the event on.
        if (admitted != text && printable) {
            textCursor().insertText(admitted);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void StorableTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString commit = event->commitString();
    if (!commit.isEmpty() && !admit(commit)) {
        commit.clear();
    }
    if (commit != event->commitString()) {
        // The copy keeps the preedit text, attributes and replacement range, so composing goes on
        // even when the committed text is dropped.
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(commit, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&changed);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void StorableTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    if (!admit(text) || text.isEmpty())
        return;
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

} // namespace kv::shell
