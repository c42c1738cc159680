#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv::orders {

// The standard checks of dialog fields, as the item entry dialogs take them.
// A refusal is shown through platform::ui() with the standard text and the
// caller puts the focus back in the field.

// An integer from min to max: leading and trailing blanks and a sign are
// allowed. "Please enter an integer." for anything else, "Please enter an
// integer between %1 and %2." outside the range.
std::optional<int32_t> takeIntegerField(std::string_view text, int32_t min, int32_t max);

// At most maxChars characters: "Please enter no more than %1 characters."
bool takeTextField(std::string_view text, size_t maxChars);

} // namespace kv::orders
