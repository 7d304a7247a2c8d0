// The position lock on its lock file.
#include "core/position_lock.h"

#include "util/codepage.h"
#include "util/system_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

std::string PositionLock::lock_path(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + "." + name + ".lock";
}

bool PositionLock::acquire(const std::string& folder, const std::string& name,
                           PositionLockMode mode, int wait_ms) {
    release();
    failure_.clear();
    held_elsewhere_ = false;
    mode_ = mode;
    const std::string path = lock_path(folder, name);
    // Never through a link, never a FIFO or device: the lock file is an empty regular file.
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // Opened without following a link, a lock file that is one fails as a loop of links.
        const std::string reason = errno == ELOOP
                                       ? "sie ist eine symbolische Verknüpfung"_cp437.c_str()
                                       : system_error_reason(errno);
        failure_ = "Die Position " + name + " kann nicht gesperrt werden: die Sperrdatei " + path +
                   " kann nicht angelegt werden (" + reason + ")";
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        failure_ = "Die Position " + name + " kann nicht gesperrt werden: die Sperrdatei " + path +
                   " ist keine gew\x94hnliche Datei";
        return false;
    }
    const int operation = (mode == PositionLockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        if (::flock(fd, operation) == 0) {
            fd_ = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
    held_elsewhere_ = true;
    failure_ = "Die Position " + name +
               " wird gerade von einem anderen Programm bearbeitet (Sperrdatei " + path +
               "); es wurde nichts gelesen und nichts geschrieben";
    return false;
}

bool PositionLock::adopt(int fd, const std::string& folder, const std::string& name) {
    release();
    failure_.clear();
    held_elsewhere_ = false;
    mode_ = PositionLockMode::Exclusive;
    const std::string path = lock_path(folder, name);
    const std::string refused = "Die Position " + name + " kann nicht gesperrt werden: ";
    struct stat passed {
    }, file{};
    if (fd < 0 || ::fstat(fd, &passed) != 0) {
        failure_ = refused + "die übergebene Sperre "_cp437.c_str() + std::to_string(fd) +
                   " ist keine offene Datei";
        return false;
    }
    if (::lstat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || !S_ISREG(passed.st_mode) ||
        file.st_dev != passed.st_dev || file.st_ino != passed.st_ino) {
        failure_ = refused + "die übergebene Sperre "_cp437.c_str() + std::to_string(fd) +
                   " ist nicht die Sperrdatei " + path;
        return false;
    }
    // The caller's lock belongs to the open file this descriptor shares with it: taking it again
    // through the same file succeeds at once. Another holder means the caller held nothing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held_elsewhere_ = errno == EWOULDBLOCK;
        failure_ = refused + "die übergebene Sperre "_cp437.c_str() + std::to_string(fd) +
                   " hält ein anderes Programm (Sperrdatei "_cp437.c_str() + path +
                   "); es wurde nichts gelesen und nichts geschrieben";
        return false;
    }
    // No program this one starts (a viewer, a tool) keeps the position locked.
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    fd_ = fd;
    return true;
}

void PositionLock::release() {
    if (fd_ >= 0) ::close(fd_); // closing the only descriptor ends the lock
    fd_ = -1;
}

namespace {
// How the program holds its position: the lock, and what the start found of the position's
// folder.
struct LockState {
    PositionLock lock;
    bool open_elsewhere = false;
    bool not_writable = false;
    bool read_only = false;
};
LockState g_lock_state;
} // namespace

PositionLock& program_position_lock() {
    return g_lock_state.lock;
}

bool position_open_elsewhere() {
    return g_lock_state.open_elsewhere;
}

void position_set_open_elsewhere(bool elsewhere) {
    g_lock_state.open_elsewhere = elsewhere;
}

bool position_not_writable() {
    return g_lock_state.not_writable;
}

void position_set_not_writable(bool not_writable) {
    g_lock_state.not_writable = not_writable;
}

bool position_read_only() {
    return g_lock_state.read_only;
}

void position_set_read_only(bool read_only) {
    g_lock_state.read_only = read_only;
}

void position_lock_state_reset() {
    g_lock_state.lock.release();
    g_lock_state.open_elsewhere = false;
    g_lock_state.not_writable = false;
    g_lock_state.read_only = false;
}
