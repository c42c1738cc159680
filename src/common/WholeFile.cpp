/*
 * Reads a file in blocks, after checking its type and size through the open descriptor, so the
 * checks apply to the same file that is read. The status starts as Unreadable and becomes Ok only
 * when the end of the file is reached.
 */
#include "common/WholeFile.h"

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
        // The size is known to be within maxBytes here, so the caller's limit also bounds this
        // reservation.
        file.bytes.reserve(static_cast<size_t>(info.st_size));
        uint8_t buffer[65536];
        for (;;) {
            // The loop goes by what read returns, not by st_size, so a file that has changed
            // length is still read to its real end.
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                file.error = n < 0 ? errno : 0;
                file.status = n < 0 ? WholeFile::Status::Unreadable : WholeFile::Status::Ok;
                break;
            }
            // The file may grow while it is read.
            if (file.bytes.size() + static_cast<size_t>(n) > maxBytes) {
                file.status = WholeFile::Status::TooLarge;
                break;
            }
            file.bytes.insert(file.bytes.end(), buffer, buffer + n);
        }
        // A read error or a passed limit can leave earlier blocks behind; a partial file is not
        // handed out.
        if (!file)
            file.bytes.clear();
    }
    ::close(fd);
    return file;
}

} // namespace kv::common
