#pragma once

namespace kv::shell {

// Gives the Browse page's painted widgets (the entry display and the
// catalog tree) their accessible roles; names and descriptions come from
// the widgets' accessible name and description. Safe to call repeatedly.
void installBrowseAccessibility();

} // namespace kv::shell
