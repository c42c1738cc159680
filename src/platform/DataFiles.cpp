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

std::vector<std::string> dataFileCandidates(const Host& host, const std::string& name,
                                            const std::string& iniKey) {
    std::vector<std::string> out;
    std::string folder = host.programFolder();
    addCandidate(out, folder + name);
    if (endsWithPcFiles(folder))
        addCandidate(out, folder.substr(0, folder.size() - kPcFiles.size()) + "/DATA/" + name);
    std::string media = host.iniValue("KVR01", iniKey);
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
