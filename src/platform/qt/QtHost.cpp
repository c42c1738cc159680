/*
 * Answers the core's questions about the machine through Qt and keeps the list of recent files.
 * Settings lookups share the search order and parser of the POSIX host, through SettingsFile. Each
 * change to the recent files reads the whole list, edits it in memory and writes every slot back.
 */
#include "platform/qt/QtHost.h"

#include "platform/PosixHost.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace kv::platform::qt {

namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");

// The program's own settings (the recent files) beside Kestrava.INI, in a
// file of their own: Kestrava.INI is the user's and only ever read.
QString settingsPath() {
    // The folder already ends in a slash, so the file name is appended directly; the fallback path
    // has to bring its own.
    const std::string folder = userConfigFolder();
    if (folder.empty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/Kestrava/Kestrava.conf");
    return QFile::decodeName(QByteArray::fromStdString(folder)) + QStringLiteral("Kestrava.conf");
}

} // namespace

std::string QtHost::programFolder() const {
    QString dir = QCoreApplication::applicationDirPath();
    // Qt gives an empty path while no application object exists; the POSIX host then finds the
    // folder without one.
    if (dir.isEmpty())
        return PosixHost().programFolder();
    return QFile::encodeName(QDir::toNativeSeparators(dir) + QDir::separator()).toStdString();
}

std::vector<std::string> QtHost::iniCandidates() const {
    return iniFileCandidates();
}

std::string QtHost::iniValue(const std::string& section, const std::string& key) const {
    return m_ini.value(section, key);
}

Date QtHost::today() const {
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

OsVersion QtHost::osVersion() const {
    OsVersion v;
    // The bytes are kept in a variable because sscanf reads through a pointer into them.
    // "6.1.0-18" gives 6 and 1; a number that cannot be read stays 0.
    const QByteArray release = QSysInfo::kernelVersion().toLatin1();
    std::sscanf(release.constData(), "%u.%u", &v.major, &v.minor);
    return v;
}

int QtHost::openWithAssociatedProgram(const std::string& path) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    // Checked first so that a missing file gets its own code, apart from 31 for a failed start.
    if (!QFileInfo::exists(file))
        return 2; // file not found
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) ? 0 : 31;
}

void QtHost::fatalExit(const std::string& message) {
    ui().message(message, Icon::Stop);
    std::fprintf(stderr, "%s\n", message.c_str());
    // _Exit skips destructors and exit handlers, so buffered output is written out here.
    std::fflush(nullptr);
    std::_Exit(4);
}

QStringList QtHost::recentFiles() const {
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.beginGroup(kRecentGroup);
    QStringList out;
    // The keys run from File1 to File6. An empty slot is skipped, and the next store closes the
    // gap.
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString f = s.value(QStringLiteral("File%1").arg(i)).toString();
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

void QtHost::addRecentFile(const QString& path) {
    // The absolute form makes one file reached by different relative paths a single entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(full);
    files.prepend(full);
    storeRecentFiles(files);
}

void QtHost::removeRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // The comparison is on exact text, so the path has to be spelled as recentFiles returns it.
    files.removeAll(path);
    storeRecentFiles(files);
}

void QtHost::storeRecentFiles(const QStringList& files) {
    QSettings s(settingsPath(), QSettings::IniFormat);
    s.beginGroup(kRecentGroup);
    // The loop ends at kRecentFiles, which drops a seventh path. Slots past the end of a shorter
    // list are removed: with two files, File3 to File6 go, or old entries would come back.
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= files.size())
            s.setValue(key, files[i - 1]);
        else
            s.remove(key);
    }
}

} // namespace kv::platform::qt
