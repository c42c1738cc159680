#pragma once

#include "platform/Ui.h"

#include <deque>
#include <string>
#include <vector>

namespace kv::platform::testing {

// A Ui for tests: records every text it is shown and answers questions from
// queues the test fills. An empty queue answers No (and Cancel).
class ScriptedUi : public Ui {
public:
    struct Shown {
        enum class Kind { Message, Question, SaveChanges } kind;
        std::string text;
        Icon icon;
        Answer defaultAnswer = Answer::Yes; // of a question
    };

    void message(const std::string& text, Icon icon) override {
        shown.push_back({Shown::Kind::Message, text, icon});
    }
    bool ask(const std::string& text, Icon icon, Answer defaultAnswer) override {
        shown.push_back({Shown::Kind::Question, text, icon, defaultAnswer});
        if (answers.empty())
            return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    SaveAnswer askSaveChanges(const std::string& name) override {
        shown.push_back({Shown::Kind::SaveChanges, name, Icon::Exclamation});
        if (saveAnswers.empty())
            return SaveAnswer::Cancel;
        SaveAnswer a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    }

    void answerNext(bool yes) { answers.push_back(yes); }
    void answerSaveNext(SaveAnswer a) { saveAnswers.push_back(a); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            out.push_back(s.text);
        return out;
    }
    std::string lastText() const { return shown.empty() ? std::string() : shown.back().text; }
    void clear() { shown.clear(); }

    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<SaveAnswer> saveAnswers;
};

// Installs a ScriptedUi for the lifetime of the object.
class ScopedScriptedUi : public ScriptedUi {
public:
    ScopedScriptedUi() { setUi(this); }
    ~ScopedScriptedUi() override { setUi(nullptr); }
};

} // namespace kv::platform::testing
