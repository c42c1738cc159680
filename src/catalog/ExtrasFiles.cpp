#include "catalog/ExtrasFiles.h"

#include "platform/DataFiles.h"
#include "platform/Host.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace kv::catalog {

namespace {

constexpr int kFileNotFound = 2;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// A relative path of plain parts ("guide.pdf", "docs/guide.pdf"): no
// leading separator, no backslash, no empty, "." or ".." part.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Whether path, with its symbolic links followed as far as it exists, lies
// inside folder (also resolved).
bool staysInside(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::weakly_canonical(fs::path(folder), error);
    if (error)
        return false;
    const fs::path full = fs::weakly_canonical(fs::path(path), error);
    if (error)
        return false;
    auto b = base.begin(), f = full.begin();
    for (; b != base.end(); ++b, ++f) {
        if (b->empty() && std::next(b) == base.end())
            break; // the trailing separator of a folder
        if (f == full.end() || *b != *f)
            return false;
    }
    return f != full.end();
}

std::string folderOf(const std::string& prefix) {
    if (!prefix.empty() && isSeparator(prefix.back()))
        return prefix;
    const size_t cut = prefix.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : prefix.substr(0, cut + 1);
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
    auto add = [&](const std::string& prefix) {
        const std::string path = prefix + name;
        if (staysInside(folderOf(prefix), path))
            out.push_back(path);
    };
    const std::string folder = host.programFolder();
    add(folder + "Extras/");
    if (auto parent = parentOfPcFiles(folder))
        add(*parent + "Extras/");
    add(platform::installedDataFolder(folder) + "Extras/");
    const std::string media = host.iniValue("KVR01", "InstallMediaExtras");
    if (!media.empty())
        add(media);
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
