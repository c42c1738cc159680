#pragma once

#include "orders/FileOps.h"

#include <cstdint>
#include <span>
#include <string>

namespace kv::orders {

// Replaces the file at `path` by `bytes` so that the old file survives any
// failure. A symbolic link is followed to the file it names, which is the
// one replaced (so the link stays a link). A hard link is not kept: the save
// writes a new file under the name, and other names of the old file keep the
// old content. The bytes go to a new temporary file (a short name, so a long
// file name still saves) in the same folder, which takes the old file's mode
// and group (owner-only for a new file when `ownerOnly`), is synced and
// closed, then renamed over the old one; the folder is synced last. Every
// call is checked. On failure the temporary file is removed, the old file is
// as it was, and the error of the failing call is returned.
struct SaveResult {
    int error = 0; // errno of the call that failed; 0 when the save worked
    explicit operator bool() const { return error == 0; }
};
SaveResult saveFileSafely(const std::string& path, std::span<const uint8_t> bytes, FileOps& ops,
                          bool ownerOnly = false);

// The path a chain of symbolic links at `path` ends at (`path` itself when
// it is no link); the last link of a dangling chain gives the path it names.
std::string resolveLinks(const std::string& path);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

} // namespace kv::orders
