/*
 * Edits the notes of one item in a dialog over a model that the caller owns and must keep alive.
 * The constructor copies the model's text into the editor, and nothing goes back until OK writes
 * it and asks the model whether the dialog may close. Delete has the model drop the notes and
 * closes as accepted, while Cancel changes nothing in the model.
 */
#include "shell/NoteView.h"

#include "orders/NoteDialog.h"
#include "platform/qt/TextCodec.h"
#include "shell/DialogStrip.h"
#include "shell/StorableText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kv::shell {

using platform::qt::fromQString;
using platform::qt::toQString;

NoteView::NoteView(orders::NoteDialog& model, std::function<void(int)> showHelp, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(orders::NoteDialog::kTitle));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(12, 12, 12, 12);
    m_edit = new StorableTextEdit(int(orders::NoteDialog::kMaxChars), this);
    QString text = toQString(model.text());
    // The OK handler does the reverse, so "a", CR LF, "b" is edited with a bare LF and stored with
    // CR LF again. The two replacements must stay a pair.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_edit->setPlainText(text);
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit, 1);

    m_ok = new QPushButton(toQString(model.okText()), this);
    m_ok->setDefault(true);
    m_delete = new QPushButton(QStringLiteral("&Delete Item Notes"), this);
    m_delete->setEnabled(model.deleteEnabled());
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    addButtonRow(*layout, {m_ok, m_delete}, {cancel, help});
    setLayout(layout);
    DialogStrip::install(*this);
    resize(520, 280);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        QString t = m_edit->toPlainText();
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        m_model.setText(fromQString(t));
        // The model already has the new text here. If it refuses, the dialog stays open with the
        // typed text and the editor gets the focus back.
        if (m_model.accept())
            accept();
        else
            m_edit->setFocus();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_model.deleteNotes();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [showHelp] {
        if (showHelp)
            showHelp(orders::NoteDialog::kHelpTopic);
    });
}

bool NoteView::eventFilter(QObject* watched, QEvent* event) {
    // Focus puts the cursor after the last character, so typing adds to the notes. The event still
    // goes on to the editor.
    if (watched == m_edit && event->type() == QEvent::FocusIn) {
        QTextCursor c = m_edit->textCursor();
        c.movePosition(QTextCursor::End);
        m_edit->setTextCursor(c);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kv::shell
