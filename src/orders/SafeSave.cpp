#include "orders/SafeSave.h"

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

bool saveFileSafely(const std::string& name, std::span<const uint8_t> bytes, FileOps& ops) {
    // Through a symbolic link the file it names is replaced, not the link.
    const std::string path = resolveLinks(name);
    // A name of our own beside the target: same folder, so the rename is atomic.
    std::string temp;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        handle = ops.createExclusive(temp);
    }
    if (handle < 0)
        return false;

    bool ok = ops.keepPermissions(path, handle);
    ok = ok && ops.writeAll(handle, bytes.data(), bytes.size());
    ok = ok && ops.sync(handle);
    // Close in every case; a failed close can mean lost data.
    ok = ops.close(handle) && ok;
    ok = ok && ops.rename(temp, path);
    if (!ok) {
        ops.remove(temp);
        return false;
    }
    // The new file is in place; a folder that cannot be synced still makes
    // the save uncertain, so it is reported.
    return ops.syncFolder(folderOf(path));
}

} // namespace kv::orders
