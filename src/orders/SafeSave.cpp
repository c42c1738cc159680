#include "orders/SafeSave.h"

#include <string>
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

bool saveFileSafely(const std::string& path, std::span<const uint8_t> bytes, FileOps& ops) {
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
