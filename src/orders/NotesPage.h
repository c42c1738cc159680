#pragma once

#include "orders/InfoPage.h"

namespace kv::orders {

// The Order Notes sub-page: one multi-line field, no checks. Its text
// reaches the order only when the field loses the focus.
class NotesPage : public InfoPage {
public:
    enum Control { Notes };

    NotesPage();
    const char* label() const override { return "Order Notes"; }

    // Shows the notes without trailing characters of code 32 or less.
    void loadFromOrder() override;
    // The text without trailing characters of code 32 or less becomes the
    // order's notes (an empty text removes them).
    void storeToOrder() override;
    // Keystrokes are only kept; focusLost stores.
    void edit(int index, std::string_view text) override;
    void focusLost() { storeToOrder(); }
    // Where the caret goes when the field gets the focus: the end.
    size_t caretOnFocus() const { return m_controls[Notes].size(); }
};

// The text without trailing characters of code 32 or less.
std::string trimTrailingBlanks(std::string_view text);

} // namespace kv::orders
