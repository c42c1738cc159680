#include "platform/DataFiles.h"
#include "platform/PosixHost.h"
#include "platform/testing/FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
