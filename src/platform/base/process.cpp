#include "platform/base/process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
struct Child {
    pid_t pid;
    std::string title;
    bool ended = false;
    int status = 0;
};

// The tools started and not yet waited for: their end is polled by later calls.
std::vector<Child> g_children;

Child* find_child(int handle) {
    for (Child& child : g_children)
        if (child.pid == handle) return &child;
    return nullptr;
}

// Collects the end of a child without blocking (or blocking when wait is set).
void poll_child(Child& child, bool wait) {
    if (child.ended) return;
    int status = 0;
    pid_t got;
    do
        got = waitpid(child.pid, &status, wait ? 0 : WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == child.pid) {
        child.ended = true;
        child.status = status;
    } else if (got < 0) {
        child.ended = true; // not our child any more
        child.status = -1;
    }
}

int exit_code_of(const Child& child) {
    if (child.status >= 0 && WIFEXITED(child.status)) return WEXITSTATUS(child.status);
    return -1;
}

pid_t spawn(const char* path, const char* const* argv, const char* output_path) {
    if (!path || !argv || !argv[0]) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output_path)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path,
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int error = posix_spawn(&pid, path, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    return pid;
}
} // namespace

int QELSpawnv(int mode, const char* path, const char* const* argv) {
    return QELSpawnvOutput(mode, path, argv, nullptr);
}

int QELSpawnvOutput(int mode, const char* path, const char* const* argv, const char* output_path) {
    pid_t pid = spawn(path, argv, output_path);
    if (pid <= 0) return -1;
    // A process id can come again after an earlier child has ended.
    std::erase_if(g_children, [pid](const Child& child) { return child.pid == pid; });
    g_children.push_back(Child{pid, {}});
    if (mode != QEL_SPAWN_WAIT) return static_cast<int>(pid);
    return QELWaitProcess(static_cast<int>(pid));
}

int QELProgramExists(const char* path) {
    if (!path || !*path) return 0;
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return access(path, X_OK) == 0 ? 1 : 0;
}

int QELProcessRunning(int handle) {
    Child* child = find_child(handle);
    if (!child) return 0;
    poll_child(*child, false);
    return child->ended ? 0 : 1;
}

int QELProcessExitCode(int handle, int* code) {
    Child* child = find_child(handle);
    if (!child) return 0;
    poll_child(*child, false);
    if (!child->ended) return 0;
    int exit_code = exit_code_of(*child);
    if (exit_code < 0) return 0;
    if (code) *code = exit_code;
    return 1;
}

int QELWaitProcess(int handle) {
    Child* child = find_child(handle);
    if (!child) return -1;
    poll_child(*child, true);
    return exit_code_of(*child);
}

int ShowQELProcessWindow(int handle, int) {
    return QELProcessRunning(handle);
}

void QELSetProcessWindowTitle(int handle, const char* title) {
    Child* child = find_child(handle);
    if (child) child->title = title ? title : "";
}

int FindQELWindow(const char* title, int length) {
    if (!title) return 0;
    std::size_t n = length < 0 ? std::strlen(title) + 1 : static_cast<std::size_t>(length);
    for (Child& child : g_children) {
        if (child.title.empty()) continue;
        poll_child(child, false);
        if (!child.ended && std::strncmp(child.title.c_str(), title, n) == 0) return 1;
    }
    return 0;
}

void qel_process_reset() {
    for (Child& child : g_children) {
        poll_child(child, false);
        if (!child.ended) {
            kill(child.pid, SIGTERM);
            poll_child(child, true);
        }
    }
    g_children.clear();
}
