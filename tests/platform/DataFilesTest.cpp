#include "platform/DataFiles.h"
#include "platform/PosixHost.h"
#include "platform/SettingsFile.h"
#include "platform/testing/FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using kv::platform::dataFileCandidates;
using kv::platform::findDataFile;
using kv::platform::readIniValue;
using kv::platform::testing::FakeHost;

namespace fs = std::filesystem;

TEST(DataFiles, PcFilesFolderAlsoTriesItsDataSibling) {
    struct Case {
        const char* folder;
        std::vector<std::string> expected;
    } cases[] = {
        {"/media/cd/pc_files/", {"/media/cd/pc_files/X.DAT", "/media/cd/DATA/X.DAT"}},
        {"/media/cd/PC_FILES/", {"/media/cd/PC_FILES/X.DAT", "/media/cd/DATA/X.DAT"}},
        // Nothing before the component: the sibling rule needs one more character.
        {"/PC_FILES/", {"/PC_FILES/X.DAT"}},
        {"a/PC_FILES/", {"a/PC_FILES/X.DAT", "a/DATA/X.DAT"}},
        {"/opt/MYPC_FILES/", {"/opt/MYPC_FILES/X.DAT"}},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.folder = c.folder;
        EXPECT_EQ(dataFileCandidates(host, "X.DAT"), c.expected) << c.folder;
    }
}

TEST(DataFiles, InstallMediaKeyIsTheLastPlaceAndEmptySkipsIt) {
    FakeHost host;
    host.folder = "/opt/k/";
    EXPECT_EQ(dataFileCandidates(host, "X.DAT").size(), 1u);
    host.ini["KVR01/InstallMediaData"] = "/mnt/disc/";
    EXPECT_EQ(dataFileCandidates(host, "X.DAT"),
              (std::vector<std::string>{"/opt/k/X.DAT", "/mnt/disc/X.DAT"}));
}

TEST(DataFiles, OverlongPathsAreNotTried) {
    FakeHost host;
    host.folder = "/" + std::string(262, 'a') + "/"; // 264 + "X.DAT" = 269: still fits
    EXPECT_EQ(dataFileCandidates(host, "X.DAT").size(), 1u);
    host.folder = "/" + std::string(263, 'a') + "/";
    EXPECT_TRUE(dataFileCandidates(host, "X.DAT").empty());
}

TEST(DataFiles, FindsTheFileInTheDataSiblingOfPcFiles) {
    fs::path root = fs::temp_directory_path() / ("kv-data-" + std::to_string(::getpid()));
    fs::create_directories(root / "pc_files");
    fs::create_directories(root / "DATA");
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
    const std::string text = "; settings\n[Other]\nInstallMediaData=/wrong/\n"
                             "[kvr01]\n  installmediadata = /mnt/cd/data/ \r\n";
    EXPECT_EQ(readIniValue(text, "KVR01", "InstallMediaData"), "/mnt/cd/data/");
    EXPECT_EQ(readIniValue(text, "KVR01", "InstallMediaExtras"), "");
}

// Kestrava.INI is looked for and read once per run, and a candidate that
// is no settings file (a FIFO, something huge) is passed over unread.
TEST(SettingsFile, ReadOnceFromTheFirstRealCandidate) {
    const fs::path dir = fs::temp_directory_path() / ("kv-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    {
        std::ofstream huge(dir / "huge.ini", std::ios::binary);
        huge << "[Orders]\nDeliveryYears=1999-2000\n";
        huge << std::string(kv::platform::SettingsFile::kMaxBytes, ';');
    }
    std::ofstream(dir / "real.ini") << "[Orders]\nDeliveryYears=2027-2028\n";
    int asked = 0;
    kv::platform::SettingsFile settings([&] {
        ++asked;
        return std::vector<std::string>{(dir / "missing.ini").string(), (dir / "fifo.ini").string(),
                                        (dir / "huge.ini").string(), (dir / "real.ini").string()};
    });
    EXPECT_EQ(settings.value("orders", "deliveryyears"), "2027-2028");
    std::ofstream(dir / "real.ini") << "[Orders]\nDeliveryYears=2030-2031\n";
    EXPECT_EQ(settings.value("Orders", "DeliveryYears"), "2027-2028") << "read again";
    EXPECT_EQ(settings.value("Printing", "Anything"), "");
    EXPECT_EQ(asked, 1);
    fs::remove_all(dir);
}

// A test that forgets its fake host fails instead of reading this machine.
TEST(HostDeathTest, HostWithoutAFakeEndsTheTest) {
    EXPECT_DEATH(kv::platform::host(), "without a host set");
    FakeHost fake;
    kv::platform::setHost(&fake);
    EXPECT_EQ(&kv::platform::host(), &fake);
    kv::platform::setHost(nullptr);
}
