/*
 * Checks typed dialog text before it is used: one function reads a whole number within a range,
 * the other limits a text's length. Both tell the user the reason for a refusal themselves, so a
 * caller only has to stop and place the focus.
 */
#include "orders/ItemDialogFields.h"

#include "platform/Ui.h"

#include <string>

namespace kv::orders {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Digits beyond this many are out of any range we check, whatever follows.
constexpr size_t kMaxDigits = 12;

} // namespace

std::optional<int32_t> takeIntegerField(std::string_view text, int32_t min, int32_t max) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    size_t digitsStart = i;
    int64_t value = 0;
    bool tooLong = false;
    // Digits past the twelfth are passed over but not added, so value cannot overflow int64_t
    // while the rest of the text is still checked. Thirteen digits count as out of range even with
    // leading zeros.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (i - digitsStart >= kMaxDigits)
            tooLong = true;
        else
            value = value * 10 + (text[i] - '0');
    }
    bool digits = i > digitsStart;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // " +12 " passes; "1 2", "12a" and an empty text do not.
    if (!digits || i != text.size()) {
        platform::ui().message("Please enter an integer.");
        return std::nullopt;
    }
    if (negative)
        value = -value;
    if (tooLong || value < min || value > max) {
        platform::ui().message("Please enter an integer between " + std::to_string(min) + " and " +
                               std::to_string(max) + ".");
        return std::nullopt;
    }
    // The value lies between two int32_t limits, so the cast loses nothing.
    return static_cast<int32_t>(value);
}

// A text of exactly maxChars is accepted; a longer one is refused, not cut.
bool takeTextField(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars)
        return true;
    platform::ui().message("Please enter no more than " + std::to_string(maxChars) +
                           " characters.");
    return false;
}

} // namespace kv::orders
