/*
 * Carries out the file steps of a save directly on POSIX descriptors and reports each result to
 * the caller. The class keeps no state: the handle from createExclusive is what the caller hands
 * to keepPermissions, writeAll, sync and close. Renaming, removing and syncing a folder work on
 * paths instead.
 */
#include "orders/PosixFileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::orders {

int PosixFileOps::createExclusive(const std::string& path) {
    int fd;
    do {
        // O_EXCL makes the open fail when the name exists, so a file already there is never
        // overwritten.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool PosixFileOps::keepPermissions(const std::string& target, int handle, bool ownerOnly) {
    struct stat info;
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return false;
        // With no target to copy from, the new file keeps its creation mode unless it must be
        // owner only (0600).
        return !ownerOnly || ::fchmod(handle, S_IRUSR | S_IWUSR) == 0;
    }
    mode_t mode = info.st_mode & 07777;
    // A group we are not a member of cannot be given; the group's bits
    // would then open the file to our own group instead, so they go.
    if (::fchown(handle, static_cast<uid_t>(-1), info.st_gid) != 0)
        mode &= static_cast<mode_t>(~S_IRWXG);
    // The mode is set after the group because changing ownership can clear the set-id bits.
    return ::fchmod(handle, mode) == 0;
}

bool PosixFileOps::writeAll(int handle, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(handle, data, size);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Without this a write that makes no progress would loop forever.
        if (wrote == 0)
            return false;
        data += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

bool PosixFileOps::sync(int handle) {
    return ::fsync(handle) == 0;
}

bool PosixFileOps::close(int handle) {
    return ::close(handle) == 0;
}

bool PosixFileOps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileOps::syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // The close comes first in the expression so the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && ok;
}

bool PosixFileOps::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

PosixFileOps& PosixFileOps::instance() {
    static PosixFileOps ops;
    return ops;
}

} // namespace kv::orders
