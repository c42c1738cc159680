#pragma once

#include <cstddef>
#include <string>

namespace kv::orders {

// The model of the "Notes for Item" dialog: one note of at most 500
// characters. accept() and deleteNotes() end it with result().
class NoteDialog {
public:
    static constexpr const char* kTitle = "Notes for Item";
    static constexpr size_t kMaxChars = 500;
    static constexpr int kHelpTopic = 20;

    explicit NoteDialog(std::string note) : m_initial(note), m_text(std::move(note)) {}

    const char* okText() const {
        return m_initial.empty() ? "Add Item &Note" : "Update Item &Note";
    }
    bool deleteEnabled() const { return !m_initial.empty(); }
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    // Takes the field (refusing more than 500 characters) and drops the
    // trailing characters of code 32 or less.
    bool accept();
    // "&Delete Item Notes": an empty note, as if confirmed.
    void deleteNotes() { m_result.clear(); }
    const std::string& result() const { return m_result; }

private:
    std::string m_initial;
    std::string m_text;
    std::string m_result;
};

} // namespace kv::orders
