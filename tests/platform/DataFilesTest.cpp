/*
 * Checks where the program looks for its data files and its Kestrava.INI, and in what order. The
 * data-file cases set a FakeHost's folder and settings and compare the exact candidate list, so
 * both order and omissions count. The settings cases work on real files and environment variables,
 * first through the candidate paths, then through PosixHost and SettingsFile, which keep what they
 * read. The last case covers the process-wide host pointer, which must be set before use and
 * cleared before its object goes away.
 */
#include "platform/DataFiles.h"

#include "platform/PosixHost.h"
#include "platform/SettingsFile.h"
#include "platform/testing/FakeHost.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using kv::platform::dataFileCandidates;
using kv::platform::findDataFile;
using kv::platform::readIniValue;
using kv::platform::testing::FakeHost;

namespace fs = std::filesystem;

// The DATA sibling appears only when the last folder is exactly pc_files, in either case shown:
// /media/cd/PC_FILES/ adds /media/cd/DATA/, while /opt/MYPC_FILES/ merely ends in those letters
// and goes straight on to the share folder.
TEST(DataFiles, ProgramFolderThenDataSiblingThenInstalledFolder) {
    struct Case {
        const char* folder;
        std::vector<std::string> expected;
    } cases[] = {
        {"/media/cd/pc_files/",
         {"/media/cd/pc_files/X.DAT", "/media/cd/DATA/X.DAT", "/media/cd/share/kestrava/X.DAT"}},
        {"/media/cd/PC_FILES/",
         {"/media/cd/PC_FILES/X.DAT", "/media/cd/DATA/X.DAT", "/media/cd/share/kestrava/X.DAT"}},
        // Nothing before the component: the sibling rule needs one more character.
        {"/PC_FILES/", {"/PC_FILES/X.DAT", "/share/kestrava/X.DAT"}},
        {"a/PC_FILES/", {"a/PC_FILES/X.DAT", "a/DATA/X.DAT", "a/share/kestrava/X.DAT"}},
        {"/opt/MYPC_FILES/", {"/opt/MYPC_FILES/X.DAT", "/opt/share/kestrava/X.DAT"}},
        {"/usr/bin/", {"/usr/bin/X.DAT", "/usr/share/kestrava/X.DAT"}},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.folder = c.folder;
        EXPECT_EQ(dataFileCandidates(host, "X.DAT"), c.expected) << c.folder;
    }
}

// An ordinary last component is swapped for share/kestrava/, so bin/ gives share/kestrava/. After
// ./ there is no name to take away, so ../ is appended instead, and a .. further up the path is
// copied through untouched.
TEST(DataFiles, InstalledFolderFollowsTheProgramFolder) {
    // A moved prefix moves the data with it; "." and ".." are never undone
    // by name, since the folder they stand for is not known here.
    struct Case {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/home/ann/kestrava/bin/", "/home/ann/kestrava/share/kestrava/"},
        {"bin/", "share/kestrava/"},
        {"./", "./../share/kestrava/"},
        {"/opt/k/../bin/", "/opt/k/../share/kestrava/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::platform::installedDataFolder(c.folder), c.expected) << c.folder;
}

// Each leading .. takes one component off the folder before the rest is added:
// /opt/k/libexec/kestrava/ with ../../bin loses two and becomes /opt/k/bin/. The result ends in a
// slash even though the relative part has none, and an empty relative part returns the folder
// unchanged.
TEST(DataFiles, FolderFromAnotherFolder) {
    // The command line's drawing program finds kestrava-cli's folder this way.
    struct Case {
        const char* folder;
        const char* relative;
        const char* expected;
    } cases[] = {
        {"/opt/k/libexec/kestrava/", "../../bin", "/opt/k/bin/"},
        {"/usr/bin/", "../libexec/kestrava", "/usr/libexec/kestrava/"},
        {"x/", "", "x/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::platform::folderFrom(c.folder, c.relative), c.expected) << c.folder;
}

TEST(DataFiles, InstallMediaKeyIsTheLastPlaceAndEmptySkipsIt) {
    FakeHost host;
    host.folder = "/opt/k/";
    // With no InstallMediaData setting the list stops at the program folder and the share folder,
    // instead of gaining a bare X.DAT from an empty prefix.
    EXPECT_EQ(dataFileCandidates(host, "X.DAT").size(), 2u);
    host.ini["KVR01/InstallMediaData"] = "/mnt/disc/";
    EXPECT_EQ(
        dataFileCandidates(host, "X.DAT"),
        (std::vector<std::string>{"/opt/k/X.DAT", "/opt/share/kestrava/X.DAT", "/mnt/disc/X.DAT"}));
}

// The limit applies to each finished path, name included, so one candidate can drop out while a
// shorter one after it stays.
TEST(DataFiles, OverlongPathsAreNotTried) {
    FakeHost host;
    host.folder = "/" + std::string(262, 'a') + "/"; // 264 + "X.DAT" = 269: still fits
    EXPECT_EQ(dataFileCandidates(host, "X.DAT"),
              (std::vector<std::string>{host.folder + "X.DAT", "/share/kestrava/X.DAT"}));
    // One letter more makes 265 + 5 = 270 characters, which is over the limit; the share path is
    // short because the long component is the one it replaces.
    host.folder = "/" + std::string(263, 'a') + "/";
    EXPECT_EQ(dataFileCandidates(host, "X.DAT"),
              (std::vector<std::string>{"/share/kestrava/X.DAT"}));
    // Here the long component is the parent, so both places inherit it: 266 + 12 = 278 and 277 +
    // 12 = 289 characters. An empty list is the valid outcome.
    host.folder = "/" + std::string(260, 'a') + "/bin/";
    EXPECT_TRUE(dataFileCandidates(host, "KVR01TXT.DAT").empty());
}

TEST(DataFiles, FindsTheFileInTheDataSiblingOfPcFiles) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    fs::path root = fs::temp_directory_path() / ("kv-data-" + std::to_string(::getpid()));
    fs::create_directories(root / "pc_files");
    fs::create_directories(root / "DATA");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the search opens it.
    std::ofstream(root / "DATA" / "KVR01TXT.DAT") << "abc";
    FakeHost host;
    host.folder = (root / "pc_files").string() + "/";
    auto file = findDataFile(host, "KVR01TXT.DAT");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->bytes().size(), 3u);
    EXPECT_FALSE(findDataFile(host, "KVR01IMG.DAT").has_value());
    fs::remove_all(root);
}

TEST(IniFile, SectionAndKeyWithoutRegardToCase) {
    // The same key under [Other] comes first, so a reader that ignored sections would return
    // /wrong/. The wanted line carries spaces around the key and value and a carriage return,
    // which must all be trimmed.
    const std::string text = "; settings\n[Other]\nInstallMediaData=/wrong/\n"
                             "[kvr01]\n  installmediadata = /mnt/cd/data/ \r\n";
    EXPECT_EQ(readIniValue(text, "KVR01", "InstallMediaData"), "/mnt/cd/data/");
    EXPECT_EQ(readIniValue(text, "KVR01", "InstallMediaExtras"), "");
}

namespace {

// Sets (or, for nullptr, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
    void set(const char* value) {
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    // Empty optional means the variable was unset, which the destructor restores as unset rather
    // than as an empty string.
    std::optional<std::string> old_;
};

} // namespace

// Relative entries are dropped, so /a:rel:/b yields /a and /b. An empty directory list falls back
// to /etc/xdg, and with a relative config home and no HOME there is no user candidate at all.
TEST(IniFile, LookedForInTheUserFolderThenTheSystemFolders) {
    struct Case {
        const char* configHome; // nullptr: unset
        const char* configDirs;
        const char* home;
        std::vector<std::string> expected;
    } cases[] = {
        {"/cfg",
         nullptr,
         "/home/ann",
         {"/cfg/Kestrava/Kestrava.INI", "/etc/xdg/Kestrava/Kestrava.INI"}},
        // Unset, empty or relative XDG_CONFIG_HOME: the folder under HOME.
        {nullptr,
         "",
         "/home/ann",
         {"/home/ann/.config/Kestrava/Kestrava.INI", "/etc/xdg/Kestrava/Kestrava.INI"}},
        {"",
         "/a:rel:/b",
         "/home/ann",
         {"/home/ann/.config/Kestrava/Kestrava.INI", "/a/Kestrava/Kestrava.INI",
          "/b/Kestrava/Kestrava.INI"}},
        {"cfg", "/a", nullptr, {"/a/Kestrava/Kestrava.INI"}},
    };
    // One guard per variable spans the whole loop: each pass overwrites the values through set(),
    // and the values from before the test return when the guards go out of scope.
    ScopedEnv configHome("XDG_CONFIG_HOME", nullptr), configDirs("XDG_CONFIG_DIRS", nullptr),
        home("HOME", nullptr);
    for (const auto& c : cases) {
        configHome.set(c.configHome);
        configDirs.set(c.configDirs);
        home.set(c.home);
        EXPECT_EQ(kv::platform::iniFileCandidates(), c.expected)
            << (c.configHome ? c.configHome : "(unset)");
    }
}

TEST(IniFile, TheUserFileWinsOverTheSystemOne) {
    fs::path root = fs::temp_directory_path() / ("kv-ini-" + std::to_string(::getpid()));
    fs::create_directories(root / "user" / "Kestrava");
    fs::create_directories(root / "system" / "Kestrava");
    std::ofstream(root / "system" / "Kestrava" / "Kestrava.INI")
        << "[KVR01]\nInstallMediaData=/sys/\n";
    ScopedEnv configHome("XDG_CONFIG_HOME", (root / "user").c_str());
    ScopedEnv configDirs("XDG_CONFIG_DIRS", (root / "system").c_str());
    // The user folder exists but holds no file yet, so the lookup has to move on to the system
    // folder.
    EXPECT_EQ(kv::platform::PosixHost().iniValue("KVR01", "InstallMediaData"), "/sys/");
    std::ofstream(root / "user" / "Kestrava" / "Kestrava.INI")
        << "[KVR01]\nInstallMediaData=/me/\n";
    // A new run: the settings are read once per host.
    EXPECT_EQ(kv::platform::PosixHost().iniValue("KVR01", "InstallMediaData"), "/me/");
    fs::remove_all(root);
}

// Kestrava.INI is looked for and read once per run, and a candidate that
// is no settings file (a FIFO, something huge) is passed over unread.
TEST(SettingsFile, ReadOnceFromTheFirstRealCandidate) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings-" + std::to_string(::getpid()));
    // Leftovers from an earlier run with the same process id would make mkfifo fail, as it refuses
    // an existing name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    {
        // The inner block closes the stream so that the full size is on disk before the lookup.
        // The setting at the top is valid on purpose: if this file were read, the answer would be
        // 1999-2000.
        std::ofstream huge(dir / "huge.ini", std::ios::binary);
        huge << "[Orders]\nDeliveryYears=1999-2000\n";
        huge << std::string(kv::platform::SettingsFile::kMaxBytes, ';');
    }
    std::ofstream(dir / "real.ini") << "[Orders]\nDeliveryYears=2027-2028\n";
    // Counts how often the candidate list is requested; it must stay at one through three value()
    // calls, including the one for a section that does not exist.
    int asked = 0;
    kv::platform::SettingsFile settings([&] {
        ++asked;
        return std::vector<std::string>{(dir / "missing.ini").string(), (dir / "fifo.ini").string(),
                                        (dir / "huge.ini").string(), (dir / "real.ini").string()};
    });
    EXPECT_EQ(settings.value("orders", "deliveryyears"), "2027-2028");
    // Rewrites the file after the first lookup, so an answer of 2030-2031 would reveal a second
    // read.
    std::ofstream(dir / "real.ini") << "[Orders]\nDeliveryYears=2030-2031\n";
    EXPECT_EQ(settings.value("Orders", "DeliveryYears"), "2027-2028") << "read again";
    EXPECT_EQ(settings.value("Printing", "Anything"), "");
    EXPECT_EQ(asked, 1);
    fs::remove_all(dir);
}

// A test that forgets its fake host fails instead of reading this machine.
TEST(HostDeathTest, HostWithoutAFakeEndsTheTest) {
    // The death check runs the call in a child process and matches the message on its error
    // output, so this process carries on with the lines below.
    EXPECT_DEATH(kv::platform::host(), "without a host set");
    FakeHost fake;
    kv::platform::setHost(&fake);
    EXPECT_EQ(&kv::platform::host(), &fake);
    // Cleared while fake is still alive; otherwise the global pointer would outlast the local
    // object and reach later tests.
    kv::platform::setHost(nullptr);
}
