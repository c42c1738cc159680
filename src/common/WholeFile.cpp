#include "common/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::common {

WholeFile readWholeFile(const std::string& path, uint64_t maxBytes) {
    WholeFile file;
    // Non-blocking, so opening a FIFO does not wait for a writer.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        file.error = errno;
        return file;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        file.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        file.status = WholeFile::Status::NotRegular;
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        file.status = WholeFile::Status::TooLarge;
    } else {
        // Straight into the bytes, sized one past the file's size now, so
        // the second read finds the end; a file that grows while it is read
        // gets more room, up to one byte past the limit.
        file.bytes.resize(static_cast<size_t>(info.st_size) + 1);
        size_t got = 0;
        for (;;) {
            if (got == file.bytes.size()) {
                if (got > maxBytes) {
                    file.status = WholeFile::Status::TooLarge;
                    break;
                }
                file.bytes.resize(static_cast<size_t>(std::min<uint64_t>(2 * uint64_t(got), maxBytes + 1)));
            }
            const ssize_t n = ::read(fd, file.bytes.data() + got, file.bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                file.error = n < 0 ? errno : 0;
                file.status = n < 0 ? WholeFile::Status::Unreadable : WholeFile::Status::Ok;
                break;
            }
            got += static_cast<size_t>(n);
        }
        file.bytes.resize(got);
        if (!file)
            file.bytes.clear();
    }
    ::close(fd);
    return file;
}

} // namespace kv::common
