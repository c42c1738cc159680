#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kv::platform {

// Kestrava.INI as one run sees it: the first of the candidate paths that
// holds a settings file, read once on first use and kept, so the many keys
// of one command cost one read. A candidate that is not a regular file, or
// is larger than any real settings file (kMaxBytes), counts as absent and
// is never read.
class SettingsFile {
public:
    static constexpr uint64_t kMaxBytes = 1 << 20;

    // The candidates are asked for once, on first use, in order.
    explicit SettingsFile(std::function<std::vector<std::string>()> candidates);

    // Key of section (see readIniValue), or the empty string.
    std::string value(const std::string& section, const std::string& key) const;
    // The text kept (empty when no candidate held a file).
    const std::string& text() const;

private:
    std::function<std::vector<std::string>()> m_candidates;
    mutable std::once_flag m_read;
    mutable std::string m_text;
};

} // namespace kv::platform
