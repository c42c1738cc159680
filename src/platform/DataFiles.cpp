/*
 * Builds the ordered list of paths where a data file may lie and opens the first one that works.
 * findDataFile takes its list from dataFileCandidates, which asks the Host for the program's
 * folder and an INI value and passes each path through the length check in addCandidate. The list
 * is built anew on each call.
 */
#include "platform/DataFiles.h"

#include <cctype>

namespace kv::platform {

namespace {

// "/PC_FILES/" is ten characters; the folder path must have at least one
// character in front of it for the sibling rule to apply.
constexpr std::string_view kPcFiles = "/PC_FILES/";

bool endsWithPcFiles(const std::string& folder) {
    if (folder.size() <= kPcFiles.size())
        return false;
    std::string_view tail(folder.data() + folder.size() - kPcFiles.size(), kPcFiles.size());
    for (size_t i = 0; i < kPcFiles.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(tail[i])) != kPcFiles[i])
            return false;
    return true;
}

void addCandidate(std::vector<std::string>& out, std::string path) {
    if (path.size() <= kMaxDataPath)
        out.push_back(std::move(path));
}

} // namespace

std::string folderFrom(const std::string& from, std::string_view rel) {
    std::string folder = from;
    // With "/opt/k/bin/" and "../share/kestrava" the search starts before the closing slash, finds
    // "bin" and leaves "/opt/k/", so the result is "/opt/k/share/kestrava/".
    while (rel.starts_with("../") && folder.size() > 1) {
        size_t slash = folder.find_last_of('/', folder.size() - 2);
        std::string_view last(folder.data() + (slash == std::string::npos ? 0 : slash + 1),
                              folder.size() - (slash == std::string::npos ? 0 : slash + 1) - 1);
        // Cutting off "." or ".." would not lead to the parent, so "./" keeps the "../" and gives
        // "./../share/kestrava/".
        if (last == "." || last == "..")
            break;
        folder.resize(slash == std::string::npos ? 0 : slash + 1);
        rel.remove_prefix(3);
    }
    std::string out = folder + std::string(rel);
    if (out.empty() || out.back() != '/')
        out += '/';
    return out;
}

std::string installedDataFolder(const std::string& programFolder) {
    return folderFrom(programFolder, KV_DATA_FROM_BIN);
}

std::vector<std::string> dataFileCandidates(const Host& host, const std::string& name,
                                            const std::string& iniKey) {
    std::vector<std::string> out;
    std::string folder = host.programFolder();
    addCandidate(out, folder + name);
    if (endsWithPcFiles(folder))
        addCandidate(out, folder.substr(0, folder.size() - kPcFiles.size()) + "/DATA/" + name);
    addCandidate(out, installedDataFolder(folder) + name);
    std::string media = host.iniValue("KVR01", iniKey);
    // An empty value would make the candidate a bare name, looked up in the current directory. The
    // name is appended as it is, so the value has to end in '/'.
    if (!media.empty() && media.size() <= kMaxDataPath)
        addCandidate(out, media + name);
    return out;
}

std::optional<common::MappedFile> findDataFile(const Host& host, const std::string& name) {
    for (const auto& path : dataFileCandidates(host, name))
        if (auto file = common::MappedFile::open(path))
            return file;
    return std::nullopt;
}

} // namespace kv::platform
