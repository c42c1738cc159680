#pragma once

#include "platform/Ui.h"

#include <QString>

class QWidget;

namespace kv::shell {

// Message boxes on Qt Widgets. Each box is application-modal, parented to the
// window returned by the parent callback (the main window once it exists),
// and titled with the program's name. Questions offer Yes and No, the default
// answer on the default button; closing the box any other way counts as No.
class QtUi : public platform::Ui {
public:
    explicit QtUi(QString title = QStringLiteral("Calvex Kestrava"));

    void message(const std::string& text,
                 platform::Icon icon = platform::Icon::Information) override;
    bool ask(const std::string& text, platform::Icon icon = platform::Icon::Question,
             platform::Answer defaultAnswer = platform::Answer::Yes) override;
    platform::SaveAnswer askSaveChanges(const std::string& documentName) override;

private:
    QWidget* parentWindow() const;

    QString m_title;
};

} // namespace kv::shell
