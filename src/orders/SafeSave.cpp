#include "orders/SafeSave.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::orders {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    // The system's own limit on links followed in one lookup; a longer chain
    // is a loop, and the save then replaces the last name reached.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length <= 0)
            break;
        const std::string link(target, static_cast<size_t>(length));
        current = link[0] == '/' || current.find('/') == std::string::npos
                      ? link
                      : folderOf(current) + "/" + link;
    }
    return current;
}

SaveResult saveFileSafely(const std::string& name, std::span<const uint8_t> bytes, FileOps& ops,
                          bool ownerOnly) {
    // Through a symbolic link the file it names is replaced, not the link.
    const std::string path = resolveLinks(name);
    const std::string folder = folderOf(path);
    // The errno of the call that failed, before the clean-up can change it.
    auto failure = [] { return SaveResult{errno != 0 ? errno : EIO}; };

    // A short name of our own beside the target: same folder, so the rename
    // is atomic, and short, so a name near the length limit still saves.
    std::string temp;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temp = folder + "/.kv" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        errno = 0;
        handle = ops.createExclusive(temp);
        if (handle < 0 && errno != EEXIST)
            break;
    }
    if (handle < 0)
        return failure();

    SaveResult result;
    auto step = [&result, &failure](bool ok) {
        if (!ok && result)
            result = failure();
        return ok;
    };
    errno = 0;
    bool ok = step(ops.keepPermissions(path, handle, ownerOnly));
    ok = ok && step(ops.writeAll(handle, bytes.data(), bytes.size()));
    ok = ok && step(ops.sync(handle));
    // Close in every case; a failed close can mean lost data.
    ok = step(ops.close(handle)) && ok;
    ok = ok && step(ops.rename(temp, path));
    if (!ok) {
        ops.remove(temp);
        return result;
    }
    // The new file is in place; a folder that cannot be synced still makes
    // the save uncertain, so it is reported.
    step(ops.syncFolder(folder));
    return result;
}

} // namespace kv::orders
