#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::orders {

// The file-system calls a safe save makes, so a test can make any of them
// fail (a disk that fills after N bytes, a rename that is refused). Each
// returns false on failure. Handles are small integers owned by the caller.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates a new file that did not exist; -1 on failure.
    virtual int createExclusive(const std::string& path) = 0;
    // Gives the new file the permission bits and group of `target` when that
    // exists (an order file may hold a card number the user kept private);
    // a new file is made owner-only when `ownerOnly`. True when there is
    // nothing to do.
    virtual bool keepPermissions(const std::string& target, int handle, bool ownerOnly) = 0;
    // Writes all of the bytes or fails.
    virtual bool writeAll(int handle, const uint8_t* data, size_t size) = 0;
    // Flushes the file's data to the disk.
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    // Replaces `to` by `from` in one step.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename in the folder durable.
    virtual bool syncFolder(const std::string& folder) = 0;
    virtual bool remove(const std::string& path) = 0;
};

} // namespace kv::orders
