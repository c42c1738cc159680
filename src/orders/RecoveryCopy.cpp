/*
 * Keeps a crash copy of an order under names built from the process id, and finds the copies other
 * processes left. The description file is what makes a copy visible: write saves it after the
 * order, remove deletes it first, and leftBehind searches by it. The lock is taken by the first
 * write and held until the destructor, so other programs can tell that the pair is in use.
 * leftBehind passes over pairs with a live owner and returns what discard needs to delete the
 * rest.
 */
#include "orders/RecoveryCopy.h"

#include "common/WholeFile.h"
#include "orders/Order.h"
#include "orders/PosixFileOps.h"
#include "orders/SafeSave.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::orders {

namespace {

// Writing, scanning and discarding all build on this prefix; with a different one, copies already
// on disk would no longer be found.
constexpr const char* kPrefix = "recovery-";

// The search starts at 1 to skip the leading slash: "/a/b" makes "/a", then "/a/b". A level that
// exists is accepted and keeps its own mode.
bool makeFolders(const std::string& path) {
    // Each missing level, owner only.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Whether the program that kept the pair still holds its lock.
bool lockHeld(const std::string& folder, int pid) {
    const std::string path = folder + "/" + kPrefix + std::to_string(pid) + ".lock";
    // A missing or unreadable lock file counts as not held, so such a pair is offered.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The attempt must not block, or the scan would wait for the other program to end. Only
    // EWOULDBLOCK means somebody holds the lock; other errors count as free.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // lets go of the lock if it was taken here
    return held;
}

// Gives nothing unless the order file is a regular file and the description has a complete first
// line and a number after it. The pid is left for the caller to fill in.
std::optional<RecoveryCopy::Found> readInfo(const std::string& folder, const std::string& name) {
    RecoveryCopy::Found found;
    found.infoPath = folder + "/" + name;
    // The 4 is the length of ".txt": recovery-12.txt leads to recovery-12.qlm.
    found.copyPath = found.infoPath.substr(0, found.infoPath.size() - 4) + ".qlm";
    struct stat info;
    if (::stat(found.copyPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const common::WholeFile file = common::readWholeFile(found.infoPath, 64 * 1024);
    if (!file)
        return std::nullopt;
    const std::string text(file.bytes.begin(), file.bytes.end());
    const size_t end = text.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    found.orderPath = text.substr(0, end);
    const char* first = text.data() + end + 1;
    const char* last = text.data() + text.size();
    // Parsing stops at the first character that is not a digit, so the closing line break does no
    // harm.
    if (std::from_chars(first, last, found.savedAt).ec != std::errc())
        return std::nullopt;
    return found;
}

} // namespace

RecoveryCopy::RecoveryCopy(std::string folder, FileOps* ops, int pid)
    : m_folder(std::move(folder)), m_ops(ops ? ops : &PosixFileOps::instance()),
      m_pid(pid >= 0 ? pid : int(::getpid())) {}

RecoveryCopy::~RecoveryCopy() {
    // An object that never got the lock must not delete the file, which may belong to another
    // holder.
    if (m_lock >= 0) {
        ::unlink(pathFor(".lock").c_str());
        ::close(m_lock);
    }
}

bool RecoveryCopy::holdLock() {
    if (m_lock >= 0)
        return true;
    // Opened without O_EXCL, so a lock file left by a crashed program with the same id is taken
    // over.
    const int fd = ::open(pathFor(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lock = fd;
    return true;
}

std::string RecoveryCopy::defaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // The base directory specification ignores a relative path.
    if (state && state[0] == '/')
        return std::string(state) + "/Kestrava";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp, so the result still starts from a real folder.
    return std::string(home && home[0] ? home : "/tmp") + "/.local/state/Kestrava";
}

std::string RecoveryCopy::pathFor(const char* extension) const {
    return m_folder + "/" + kPrefix + std::to_string(m_pid) + extension;
}

std::string RecoveryCopy::copyPath() const {
    return pathFor(".qlm");
}

bool RecoveryCopy::write(Order& order, const OrderFileContext& context,
                         const std::string& orderPath, int64_t now) {
    // The lock first: without it a copy would be offered while we run.
    if (!makeFolders(m_folder) || !holdLock())
        return false;
    const std::vector<uint8_t> bytes = OrderFile::write(order, context);
    // Owner only: the copy may hold a card number.
    if (!saveFileSafely(copyPath(), bytes, *m_ops, true))
        return false;
    // A path with a line break in it cannot be told from the time line.
    const std::string name = orderPath.find('\n') == std::string::npos ? orderPath : "";
    // For the path "/a/x.qlm" and time 1000 the text is "/a/x.qlm", 1000, each ended by a line
    // break as readInfo expects. A path with a break in it is stored empty and later reads as
    // untitled.
    const std::string info = name + "\n" + std::to_string(now) + "\n";
    return bool(saveFileSafely(pathFor(".txt"),
                               {reinterpret_cast<const uint8_t*>(info.data()), info.size()}, *m_ops,
                               true));
}

// The lock stays held, so a later write can go on at once.
void RecoveryCopy::remove() {
    // The description first: without it the order file is not offered.
    ::unlink(pathFor(".txt").c_str());
    ::unlink(copyPath().c_str());
}

std::vector<RecoveryCopy::Found> RecoveryCopy::leftBehind(std::function<bool(int)> running) const {
    if (!running)
        running = [this](int pid) { return lockHeld(m_folder, pid); };
    std::vector<Found> out;
    DIR* dir = ::opendir(m_folder.c_str());
    if (!dir)
        return out;
    const std::string prefix = kPrefix;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test demands at least one character between prefix and extension, and keeps
        // the subtraction below from wrapping on short names.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".txt") != 0)
            continue;
        int pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size() - 4;
        const auto [end, ec] = std::from_chars(first, last, pid);
        // The whole middle part must be a positive number, so recovery-12x.txt is passed over. Our
        // own id is tested before `running`, which is the costlier test as it opens the lock file
        // by default.
        if (ec != std::errc() || end != last || pid <= 0 || pid == m_pid || running(pid))
            continue;
        // An incomplete pair is left out of the list but stays on disk.
        if (auto found = readInfo(m_folder, name)) {
            found->pid = pid;
            out.push_back(std::move(*found));
        }
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(),
              [](const Found& a, const Found& b) { return a.savedAt > b.savedAt; });
    return out;
}

void RecoveryCopy::discard(const Found& found) {
    ::unlink(found.infoPath.c_str());
    ::unlink(found.copyPath.c_str());
    // A program killed in the middle of a save leaves its temporary file
    // beside the copy, named after it.
    const size_t slash = found.copyPath.find_last_of('/');
    const std::string folder = found.copyPath.substr(0, slash);
    // The dot ends the number, so cleaning up after 12 does not touch the files of 123. The prefix
    // also matches the lock file left behind.
    const std::string prefix = kPrefix + std::to_string(found.pid) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // Names are gathered before deleting, because readdir need not give a consistent listing of a
    // folder that changes during the walk.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (std::string_view(entry->d_name).starts_with(prefix))
            stale.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

} // namespace kv::orders
