#pragma once

#include "common/MappedFile.h"
#include "platform/Host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

// Longest path the data-file search will try; longer candidates are skipped
// rather than cut short, so a long folder never opens some other file.
inline constexpr size_t kMaxDataPath = 269;

// The folder an installed Kestrava keeps its catalog files in, found from
// the program's folder (share/kestrava beside bin/ in a standard layout), so
// a moved installation still finds them. Ends in a path separator.
std::string installedDataFolder(const std::string& programFolder);

// The folder `relative` ("../share/kestrava") names from `folder` (ending in
// '/'), each leading "../" taking one folder off `folder` so that messages
// show a plain path. Ends in a path separator.
std::string folderFrom(const std::string& folder, std::string_view relative);

// The places the data file `name` is looked for, in order:
//  1. the program's folder;
//  2. when that folder is called PC_FILES (any case), its sibling DATA;
//  3. the installed data folder (installedDataFolder);
//  4. the folder named by key `iniKey` of section KVR01 in Kestrava.INI.
// Candidates longer than kMaxDataPath are left out.
std::vector<std::string> dataFileCandidates(const Host& host, const std::string& name,
                                            const std::string& iniKey = "InstallMediaData");

// The first candidate that opens, mapped read-only; nothing when none does.
std::optional<common::MappedFile> findDataFile(const Host& host, const std::string& name);

} // namespace kv::platform
