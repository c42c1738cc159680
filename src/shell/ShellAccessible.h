#pragma once

namespace kv::shell {

// Gives the shell's painted widgets their accessible interfaces: tab strips
// as page tab lists, the button bar and the Select page as buttons, the
// grids as tables, the summary line and message band as text, the Browse
// page's entry display and catalog tree. Names and descriptions come from
// what each widget draws. One factory for all; safe to call repeatedly.
void installShellAccessibility();

} // namespace kv::shell
