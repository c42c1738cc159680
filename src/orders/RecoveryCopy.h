#pragma once

#include "orders/FileOps.h"
#include "orders/OrderFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::orders {

class Order;

// The recovery copy of an order with unsaved changes, so that a crash or a
// power cut costs at most the last minute of work. Each running program
// keeps one pair of files in the folder, named after its process id:
//
//   recovery-<pid>.qlm   the order, byte for byte as Save writes it
//   recovery-<pid>.txt   two lines: the order's own file (empty while it is
//                        untitled) and the copy's time in seconds since 1970
//   recovery-<pid>.lock  locked (flock) for as long as the program runs
//
// Both are written with saveFileSafely, the order first, so a copy found
// later is always a whole one. A pair whose lock nobody holds was left by a
// crash: the lock goes with the process, unlike its id, which may live on as
// a zombie or be given to another program.
class RecoveryCopy {
public:
    struct Found {
        std::string copyPath;  // the .qlm
        std::string infoPath;  // the .txt
        std::string orderPath; // the order's own file; empty when untitled
        int64_t savedAt = 0;   // seconds since 1970
        int pid = 0;           // of the program that kept it
    };

    // `folder` need not exist yet; `ops` (not owned) defaults to the POSIX
    // calls; `pid` names this program's pair.
    explicit RecoveryCopy(std::string folder, FileOps* ops = nullptr, int pid = -1);
    // Lets go of the lock and removes the lock file (the copy stays).
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // $XDG_STATE_HOME/Kestrava, or ~/.local/state/Kestrava without it.
    static std::string defaultFolder();

    const std::string& folder() const { return m_folder; }
    std::string copyPath() const;

    // Writes this program's copy (the folder is made, owner only, when it is
    // missing: the order may hold a card number). False when it failed; the
    // previous copy then stays.
    bool write(Order& order, const OrderFileContext& context, const std::string& orderPath,
               int64_t now);
    // Removes this program's copy; nothing when there is none.
    void remove();

    // The copies of programs that no longer run, newest first. `running`
    // tells whether the program of a process id still runs (by default:
    // whether it holds its lock).
    std::vector<Found> leftBehind(std::function<bool(int)> running = {}) const;
    // Removes a copy left behind, with any half-written file of its save.
    static void discard(const Found& found);

private:
    std::string pathFor(const char* extension) const;
    bool holdLock();

    std::string m_folder;
    FileOps* m_ops;
    int m_pid;
    int m_lock = -1;
};

} // namespace kv::orders
