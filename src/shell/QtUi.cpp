/*
 * Puts the program's messages and questions into blocking Qt message boxes and turns the button
 * pressed into the platform's answer types. Each call builds its own box, sets it to plain text
 * before showing it and picks its parent at that moment; only the title is kept between calls.
 */
#include "shell/QtUi.h"

#include "platform/qt/TextCodec.h"

#include <QApplication>
#include <QMessageBox>

namespace kv::shell {

using platform::Answer;
using platform::Icon;
using platform::SaveAnswer;
using platform::qt::toQString;

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    }
    // Reached only by a value outside the enumerators.
    return QMessageBox::Information;
}

// Message texts are the program's plain texts (with file names and item
// descriptions in them): never read as rich text.
void plain(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

} // namespace

QtUi::QtUi(QString title) : m_title(std::move(title)) {}

// An open modal dialog comes before the active window, so a box raised from a dialog belongs to
// that dialog. The result is null when no window of the program is active, and the box then has no
// parent.
QWidget* QtUi::parentWindow() const {
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

void QtUi::message(const std::string& text, Icon icon) {
    QMessageBox box(boxIcon(icon), m_title, toQString(text), QMessageBox::Ok, parentWindow());
    plain(box);
    box.exec();
}

bool QtUi::ask(const std::string& text, Icon icon, Answer defaultAnswer) {
    QMessageBox box(boxIcon(icon), m_title, toQString(text), QMessageBox::Yes | QMessageBox::No,
                    parentWindow());
    plain(box);
    box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape or the window's close button makes exec() return No, so the result is false even when
    // Yes is the default.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

SaveAnswer QtUi::askSaveChanges(const std::string& documentName) {
    const QString text = QStringLiteral("Save changes to %1?").arg(toQString(documentName));
    QMessageBox box(QMessageBox::Warning, m_title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parentWindow());
    plain(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    // Escape and closing the box arrive here too, through the escape button set above.
    default:
        return SaveAnswer::Cancel;
    }
}

} // namespace kv::shell
