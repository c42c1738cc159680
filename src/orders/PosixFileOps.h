#pragma once

#include "orders/FileOps.h"

namespace kv::orders {

// FileOps over the POSIX calls; EINTR and short writes are retried.
class PosixFileOps : public FileOps {
public:
    int createExclusive(const std::string& path) override;
    bool keepPermissions(const std::string& target, int handle, bool ownerOnly) override;
    bool writeAll(int handle, const uint8_t* data, size_t size) override;
    bool sync(int handle) override;
    bool close(int handle) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& folder) override;
    bool remove(const std::string& path) override;

    // The process-wide instance the document uses unless given another.
    static PosixFileOps& instance();
};

} // namespace kv::orders
