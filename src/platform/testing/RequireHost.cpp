// Linked into every test that uses the test doubles: a test must set the
// host it relies on (ScopedFakeHost) rather than read the real machine.
#include "platform/Host.h"

namespace {
const bool kRequired = (kv::platform::requireHost(true), true);
} // namespace
