/*
 * Reads the settings text on the first request and answers later ones from memory.
 */
#include "platform/SettingsFile.h"

#include "common/WholeFile.h"
#include "platform/PosixHost.h"

namespace kv::platform {

SettingsFile::SettingsFile(std::function<std::vector<std::string>()> candidates)
    : m_candidates(std::move(candidates)) {}

const std::string& SettingsFile::text() const {
    // call_once lets threads share the first read. When no candidate serves, the empty text is
    // kept too and the search is not repeated.
    std::call_once(m_read, [this] {
        for (const std::string& path : m_candidates()) {
            if (path.empty())
                continue;
            const common::WholeFile file = common::readWholeFile(path, kMaxBytes);
            // An empty file does not end the search; the next candidate is tried.
            if (file && !file.bytes.empty()) {
                m_text.assign(file.bytes.begin(), file.bytes.end());
                return;
            }
        }
    });
    return m_text;
}

std::string SettingsFile::value(const std::string& section, const std::string& key) const {
    return readIniValue(text(), section, key);
}

} // namespace kv::platform
