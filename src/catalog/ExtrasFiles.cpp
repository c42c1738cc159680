#include "catalog/ExtrasFiles.h"

#include "platform/DataFiles.h"
#include "platform/Host.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kv::catalog {

namespace {

constexpr int kFileNotFound = 2;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool safeName(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), isSeparator) &&
           name.find("..") == std::string::npos;
}

// "…/PC_FILES/" becomes "…/"; nothing when the folder is not PC_FILES or
// nothing comes before it.
std::optional<std::string> parentOfPcFiles(const std::string& folder) {
    static const std::string kPcFiles = "PC_FILES";
    const size_t tail = kPcFiles.size() + 2; // both separators
    if (folder.size() <= tail || !isSeparator(folder.back()) ||
        !isSeparator(folder[folder.size() - tail]))
        return std::nullopt;
    for (size_t i = 0; i < kPcFiles.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(folder[folder.size() - tail + 1 + i])) !=
            kPcFiles[i])
            return std::nullopt;
    return folder.substr(0, folder.size() - tail + 1);
}

} // namespace

std::vector<std::string> extrasFileCandidates(const platform::Host& host, const std::string& name) {
    std::vector<std::string> out;
    if (!safeName(name))
        return out;
    const std::string folder = host.programFolder();
    out.push_back(folder + "Extras/" + name);
    if (auto parent = parentOfPcFiles(folder))
        out.push_back(*parent + "Extras/" + name);
    out.push_back(platform::installedDataFolder(folder) + "Extras/" + name);
    const std::string media = host.iniValue("KVR01", "InstallMediaExtras");
    if (!media.empty())
        out.push_back(media + name);
    return out;
}

std::string openErrorText(int code) {
    switch (code) {
    case 0:
        return "Out of resources";
    case 2:
        return "File not found";
    case 3:
        return "Path not found";
    case 5:
        return "Access denied";
    case 8:
        return "Not enought memory";
    case 31:
        return "No association defined for this file type";
    default:
        return "Unknown error code: " + std::to_string(code);
    }
}

bool openExtrasFile(platform::Host& host, const std::string& name) {
    int code = kFileNotFound;
    for (const std::string& path : extrasFileCandidates(host, name)) {
        code = host.openWithAssociatedProgram(path);
        if (code == 0)
            return true;
    }
    // The host reports success as 0, so an error code of 0 cannot reach here
    // from a try; every failure has its own code.
    platform::ui().message("Sorry, Kestrava encountered the error:\n\n\t" + openErrorText(code) +
                           "\n\nwhen trying to link to the external data file:\n\n\t\"" + name +
                           "\"");
    return false;
}

} // namespace kv::catalog
