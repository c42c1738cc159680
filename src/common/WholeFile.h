#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::common {

// A file read whole, bounded: what a reader of outside files gets before it
// parses anything.
struct WholeFile {
    enum class Status { Ok, Unreadable, NotRegular, TooLarge };
    Status status = Status::Unreadable;
    std::vector<uint8_t> bytes; // empty unless Ok
    int error = 0;              // errno for Unreadable

    explicit operator bool() const { return status == Status::Ok; }
};

// Reads the file at `path` when it is a regular file of at most `maxBytes`
// bytes. Anything else (a folder, a FIFO, a device such as /dev/zero) is
// refused after one fstat, without waiting for a writer and without reading
// a byte; so is a file that grows past the limit while it is read.
WholeFile readWholeFile(const std::string& path, uint64_t maxBytes);

} // namespace kv::common
