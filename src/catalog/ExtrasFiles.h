#pragma once

#include <string>
#include <vector>

namespace kv::platform {
class Host;
}

namespace kv::catalog {

// Where an extra file named by a catalog link is looked for, in order: the
// Extras folder in the program's folder; when that folder is PC_FILES (any
// case), an Extras folder beside it; the Extras folder in the installed
// data folder (platform::installedDataFolder); the folder of key InstallMediaExtras
// of section KVR01 in Kestrava.INI (when set), followed directly by the name.
// The name may lead into sub-folders ("docs/guide.pdf"); a name that is
// absolute, has a backslash or a "..", "." or empty part gets no places at
// all, and a place whose real path (symbolic links followed) leaves its
// folder is left out.
std::vector<std::string> extrasFileCandidates(const platform::Host& host, const std::string& name);

// The text for a host's error code of opening a file.
std::string openErrorText(int code);

// Opens the file with its associated program, trying each place in turn.
// When every try fails (or the name is refused, as "File not found"), shows
// the error message and returns false.
bool openExtrasFile(platform::Host& host, const std::string& name);

} // namespace kv::catalog
