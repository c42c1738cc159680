#pragma once

#include "orders/FileOps.h"

#include <cstdint>
#include <span>
#include <string>

namespace kv::orders {

// Replaces the file at `path` by `bytes` so that the old file survives any
// failure: the bytes go to a new temporary file in the same folder, which
// takes the old file's permission bits and is synced and closed, then renamed over the old one; the
// folder is synced last. Every call is checked. On failure the temporary file is removed, the old
// file is as it was, and false is returned.
bool saveFileSafely(const std::string& path, std::span<const uint8_t> bytes, FileOps& ops);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

} // namespace kv::orders
