#pragma once

#include <string>

namespace kv::platform {

enum class Icon { Information, Exclamation, Question, Stop };

enum class SaveAnswer { Yes, No, Cancel };

// The answer a question box offers as its default button (Enter).
enum class Answer { Yes, No };

// Message boxes and questions, as the core asks for them. Text is
// Windows-1252 bytes, exactly as the program's messages hold them.
class Ui {
public:
    virtual ~Ui() = default;

    // An OK box.
    virtual void message(const std::string& text, Icon icon = Icon::Information) = 0;
    // A Yes/No question; anything but Yes counts as No. `defaultAnswer` is
    // the button Enter presses.
    virtual bool ask(const std::string& text, Icon icon = Icon::Question,
                     Answer defaultAnswer = Answer::Yes) = 0;
    // "Save changes to %1?" with Yes, No and Cancel.
    virtual SaveAnswer askSaveChanges(const std::string& documentName) = 0;
};

// The process-wide Ui the core reports through. Until one is set, a silent
// one answers No and Cancel to everything.
Ui& ui();
void setUi(Ui* ui);

} // namespace kv::platform
