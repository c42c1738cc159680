#pragma once

#include "platform/Host.h"
#include "platform/SettingsFile.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace kv::platform::qt {

// The Host of the window program.
//
// Settings live in Kestrava.conf in the user's configuration folder
// (userConfigFolder, beside Kestrava.INI); the only thing kept there is the
// recent-files list of at most kRecentFiles paths, newest first. Kestrava.INI
// is looked for where iniFileCandidates says; the program only reads it.
class QtHost : public Host {
public:
    QtHost() : m_ini([this] { return iniCandidates(); }) {}

    static constexpr int kRecentFiles = 6;

    std::string programFolder() const override;
    std::string iniValue(const std::string& section, const std::string& key) const override;
    Date today() const override;
    // The kernel's release numbers (major and minor).
    OsVersion osVersion() const override;
    // QDesktopServices; 0 on success, 31 when no program could be started.
    int openWithAssociatedProgram(const std::string& path) override;
    // Shows the message through ui(), then ends the process with exit code 4.
    [[noreturn]] void fatalExit(const std::string& message) override;

    QStringList recentFiles() const;
    // Puts the path first, dropping an older copy and anything past six.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);

private:
    std::vector<std::string> iniCandidates() const;
    void storeRecentFiles(const QStringList& files);

    SettingsFile m_ini; // read once per run
};

} // namespace kv::platform::qt
