#include "util/file_access.h"
#include "util/termination.h"

#include "util/codepage.h"
#include "util/system_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Tests and benchmarks switch off fsync; every run of the program writes durably.
bool g_durable = true;

const char* const NOT_REGULAR = "sie ist keine gew\x94hnliche Datei";

// The folder part of path including its last '/', or "" for a name in the current folder.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string random_tag() {
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Uniqueness still comes from O_EXCL; the tag only makes the name hard to predict.
        static unsigned counter = 0; // tells names apart within one process; needs no reset
        const unsigned v = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
        std::memcpy(bytes, &v, sizeof v);
    }
    static const char HEX[] = "0123456789abcdef";
    std::string tag;
    for (unsigned char b : bytes) {
        tag += HEX[b >> 4];
        tag += HEX[b & 15];
    }
    return tag;
}

// Locks a temporary file just created (waiting only for a removal that holds it a moment); false
// when the file was removed as stale in the moment between its creation and the lock.
bool hold_temporary(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return true; // a file system without locks: nothing removes by them
    struct stat st {};
    return ::fstat(fd, &st) != 0 || st.st_nlink > 0;
}

} // namespace

namespace {

std::FILE* open_input(const char* path, int* problem, bool follow_links) {
    int dummy = 0;
    int& result = problem ? *problem : dummy;
    result = INPUT_MISSING;
    if (!path || !*path) return nullptr;
    // Non-blocking, so that opening a FIFO returns at once; the type is checked right after.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                    (follow_links ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        result = errno == ENOENT ? INPUT_MISSING
                 : errno == ELOOP && !follow_links ? INPUT_NOT_REGULAR
                                                   : INPUT_UNREADABLE;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result = INPUT_NOT_REGULAR;
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        result = INPUT_UNREADABLE;
        return nullptr;
    }
    result = INPUT_OK;
    return file;
}

} // namespace

std::FILE* open_input_file(const char* path, int* problem) {
    return open_input(path, problem, true);
}

std::FILE* open_input_file_no_link(const char* path, int* problem) {
    return open_input(path, problem, false);
}

std::FILE* open_input_file_limited(const char* path, long long max_bytes, int* problem) {
    int dummy = 0;
    int& result = problem ? *problem : dummy;
    std::FILE* file = open_input_file(path, &result);
    if (!file) return nullptr;
    struct stat st {};
    if (::fstat(fileno(file), &st) != 0 || static_cast<long long>(st.st_size) > max_bytes) {
        std::fclose(file);
        result = INPUT_TOO_LARGE;
        return nullptr;
    }
    return file;
}

std::string input_problem_text(const char* path, int problem) {
    std::string text =
        std::string("Die Datei ") + (path ? path : "") + " kann nicht gelesen werden: ";
    switch (problem) {
    case INPUT_MISSING:
        return text + "sie fehlt";
    case INPUT_NOT_REGULAR:
        return text + NOT_REGULAR;
    case INPUT_TOO_LARGE:
        return text + "sie ist zu gro\xE1";
    default:
        return text + "keine Leseberechtigung oder Lesefehler";
    }
}

OutputFile::OutputFile(OutputFile&& other) noexcept {
    *this = std::move(other);
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temp_ = std::move(other.temp_);
        failure_ = std::move(other.failure_);
        file_ = other.file_;
        written_out_ = other.written_out_;
        finished_ = other.finished_;
        other.file_ = nullptr;
        other.temp_.clear();
        other.written_out_ = false;
        other.finished_ = false;
    }
    return *this;
}

bool OutputFile::fail(const char* reason) {
    if (failure_.empty())
        failure_ = "Die Datei " + path_ + " kann nicht geschrieben werden: " + reason;
    discard();
    return false;
}

bool OutputFile::fail_errno(int error) {
    return fail(system_error_reason(error).c_str());
}

bool OutputFile::open(const char* path) {
    discard();
    failure_.clear();
    written_out_ = false;
    finished_ = false;
    path_ = path ? path : "";
    if (path_.empty()) return fail("kein Dateiname");

    // The target is replaced only when it is a regular file the user may write to. A link is
    // never followed, and a folder or device never replaced.
    struct stat st {};
    mode_t mode = 0666;
    bool keep_mode = false;
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return fail(NOT_REGULAR);
        if ((st.st_mode & 0222) == 0 || ::access(path_.c_str(), W_OK) != 0)
            return fail("sie ist schreibgesch\x81tzt");
        mode = st.st_mode & 07777;
        keep_mode = true;
    } else if (errno != ENOENT) {
        return fail_errno(errno);
    }

    const std::string folder = folder_of(path_);
    const std::string base = path_.substr(folder.size());
    int fd = -1;
    // From here until the temporary file is renamed or removed a termination request waits.
    termination_hold();
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp_ = folder + "." + base + "." + random_tag() + ".tmp";
        fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
        // The lock tells the removal of stale temporary files that a living writer owns this
        // one (it ends with the descriptor, however the process ends). Another program may have
        // taken the file for stale in the moment before the lock and removed it: then a new one.
        if (fd >= 0 && !hold_temporary(fd)) {
            ::close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        const int error = errno;
        temp_.clear();
        termination_release();
        return fail_errno(error);
    }
    // The replacement keeps the permissions of the file it replaces.
    if (keep_mode) (void)::fchmod(fd, mode);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        ::close(fd);
        return fail_errno(error);
    }
    return true;
}

bool OutputFile::write_out() {
    if (written_out_ || finished_) return failure_.empty();
    if (!file_) {
        if (failure_.empty())
            failure_ = "Die Datei " + path_ +
                       " ist nicht ge\x94"
                       "ffnet";
        return false;
    }
    if (std::fflush(file_) != 0 || std::ferror(file_)) return fail_errno(errno ? errno : EIO);
    // The kernel starts writing the file now: a sync that follows (of this file or of the next
    // ones written out) waits for the disk once for all of them, where a sync per file in turn
    // would wait for each. Its result is the sync's to tell.
    if (g_durable) (void)::sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
    written_out_ = true;
    return true;
}

bool OutputFile::finish() {
    if (finished_) return failure_.empty();
    if (!write_out()) return false;
    bool ok = true;
    int error = 0;
    if (g_durable && ::fsync(fileno(file_)) != 0) {
        ok = false;
        error = errno;
    }
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    file_ = nullptr;
    if (!ok) return fail_errno(error);
    finished_ = true;
    return true;
}

bool OutputFile::commit() {
    if (!finish()) return false;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        finished_ = false;
        return fail_errno(error);
    }
    temp_.clear();
    written_out_ = false;
    finished_ = false;
    termination_release();
    return true;
}

void OutputFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
        termination_release();
    }
    written_out_ = false;
    finished_ = false;
}

namespace {

// What went wrong with out, naming its file; a writer that failed without a reason of its own
// gives "Schreibfehler".
void note_failure(const OutputFile& out, const char* path, std::string* failure) {
    if (!failure) return;
    *failure = out.failure();
    if (failure->empty())
        *failure = std::string("Die Datei ") + (path ? path : "") +
                   " kann nicht geschrieben werden: Schreibfehler";
}

} // namespace

bool output_prepare(OutputFile& out, const char* path, int (*write)(std::FILE* file, void* context),
                    void* context, std::string* failure) {
    bool ok = out.open(path);
    if (ok && write && write(out.file(), context) != 0) {
        out.discard();
        ok = false;
    }
    if (!ok) note_failure(out, path, failure);
    return ok;
}

int output_replace(const char* path, int (*write)(std::FILE* file, void* context), void* context,
                   std::string* failure) {
    OutputFile out;
    if (!output_prepare(out, path, write, context, failure)) return -1;
    if (!out.commit()) {
        note_failure(out, path, failure);
        return -1;
    }
    if (failure) failure->clear();
    return 0;
}

namespace {

struct OutputGroup {
    bool active = false;
    // The batch run's hold (output_group_hold), which lasts until output_group_put_in_place, and
    // a group committed while it held: written out, waiting for its sync and renames.
    bool hold = false;
    bool held = false;
    std::vector<std::unique_ptr<OutputFile>> members;
    std::string failure;
    void note(const std::string& text) {
        if (failure.empty()) failure = text;
    }
};
// The files of one output run (print list, plot files), put in place together or not at all.
OutputGroup g_group;

// Syncs every member (their writing started as they were closed); false at the first failure.
bool sync_members() {
    for (auto& member : g_group.members) {
        if (!member->finish()) {
            g_group.note(member->failure());
            return false;
        }
    }
    return true;
}

// Puts the members in place in the reverse order of opening: the first file of a group (the
// print list) goes last, so a list in place always has the files written beside it.
bool rename_members() {
    for (auto it = g_group.members.rbegin(); it != g_group.members.rend(); ++it) {
        if (!(*it)->commit()) {
            g_group.note((*it)->failure());
            return false;
        }
    }
    return true;
}

} // namespace

void output_group_begin() {
    // A new group closes every file of the last one and forgets them; a hold goes on.
    const bool hold = g_group.hold;
    g_group = OutputGroup{};
    g_group.active = true;
    g_group.hold = hold;
}

std::FILE* output_group_open(const char* path) {
    auto member = std::make_unique<OutputFile>();
    if (!member->open(path)) {
        g_group.note(member->failure());
        return nullptr;
    }
    std::FILE* file = member->file();
    g_group.members.push_back(std::move(member));
    return file;
}

bool output_group_close(std::FILE* file) {
    if (!file) return false;
    for (auto it = g_group.members.begin(); it != g_group.members.end(); ++it) {
        OutputFile& member = **it;
        if (member.file() != file) continue;
        // Outside a group the file stands alone and is put in place at once.
        const bool ok = g_group.active ? member.write_out() : member.commit();
        if (!ok) g_group.note(member.failure());
        if (!g_group.active) g_group.members.erase(it);
        return ok;
    }
    return std::fclose(file) == 0;
}

bool output_group_commit() {
    bool ok = g_group.failure.empty();
    for (auto& member : g_group.members) {
        if (!ok) break;
        if (!member->write_out()) {
            g_group.note(member->failure());
            ok = false;
        }
    }
    if (ok && g_group.hold) {
        g_group.active = false;
        g_group.held = true;
        return true;
    }
    ok = ok && sync_members() && rename_members();
    output_group_discard(); // whatever was not renamed
    return ok;
}

void output_group_discard() {
    std::string failure = std::move(g_group.failure);
    const bool hold = g_group.hold;
    g_group = OutputGroup{};
    g_group.failure = std::move(failure);
    g_group.hold = hold;
}

void output_group_hold() {
    g_group.hold = true;
}

bool output_group_put_in_place(OutputFile* also_sync) {
    const bool held = g_group.held;
    g_group.hold = false;
    g_group.held = false;
    // The last file's writing starts before the first sync, so that one wait for the disk
    // covers all of them. Its own failures are told by its commit.
    if (also_sync) (void)also_sync->write_out();
    // Every file is synced before the first rename: a kill or a crash leaves the old files or
    // complete new ones, in the order the renames keep.
    bool ok = !held || sync_members();
    if (ok && also_sync) (void)also_sync->finish();
    if (held) {
        ok = ok && rename_members();
        output_group_discard(); // whatever was not renamed
    }
    return ok;
}

void output_group_release_hold() {
    if (g_group.held) output_group_discard();
    g_group.hold = false;
}

const std::string& output_group_failure() {
    return g_group.failure;
}

void output_group_reset() {
    g_group = OutputGroup{};
}

void output_set_durable(bool durable) {
    g_durable = durable;
}

long long file_time_now_ns() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

namespace {

// Whether name is one OutputFile::open makes for a target named base: "." base "." and twelve
// lower-case hexadecimal digits, then ".tmp".
bool temporary_name_of(const std::string& name, const std::string& base) {
    const std::size_t prefix = base.size() + 2;
    if (name.size() != prefix + 12 + 4 || name[0] != '.' ||
        name.compare(1, base.size(), base) != 0 || name[prefix - 1] != '.' ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = prefix; i < prefix + 12; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f')))
            return false;
    return true;
}

// Removes temp (a name in a folder just read) where it is a regular file last changed before
// before_ns that no living writer holds; true when it was removed.
bool remove_if_stale(const std::string& temp, long long before_ns) {
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const long long changed =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (changed >= before_ns) return false;
    // Never through a link, never waiting on a FIFO put in its place since the look above.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(temp.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::open(temp.c_str(), O_WRONLY | flags);
    if (fd < 0) return false; // whether a writer holds it cannot be told: it stays
    bool removed = false;
    struct stat held {};
    // Removed under its lock, and only while the name is still that file: a writer that created
    // it a moment ago and waits for the lock sees it gone and makes another.
    if (::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now {};
        removed = ::lstat(temp.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
                  now.st_ino == held.st_ino && ::unlink(temp.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace

int output_remove_stale_temporaries(const char* target, long long before_ns) {
    if (!target) return 0;
    return output_remove_stale_temporaries(std::vector<std::string>{target}, before_ns);
}

int output_remove_stale_temporaries(const std::vector<std::string>& targets, long long before_ns) {
    // A temporary file is stale when no living writer holds its lock: OutputFile::open takes it
    // right after creating the file and keeps it until the file is renamed or removed. Each
    // folder is read once for all the targets in it.
    std::vector<std::pair<std::string, std::vector<std::string>>> folders; // folder, base names
    for (const std::string& path : targets) {
        if (path.empty()) continue;
        const std::string folder = folder_of(path);
        auto at = std::find_if(folders.begin(), folders.end(),
                               [&](const auto& f) { return f.first == folder; });
        if (at == folders.end()) at = folders.insert(folders.end(), {folder, {}});
        at->second.push_back(path.substr(folder.size()));
    }
    int removed = 0;
    for (const auto& [folder, bases] : folders) {
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) continue;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Exactly the names OutputFile::open makes for these targets.
            if (std::any_of(
                    bases.begin(), bases.end(),
                    [&](const std::string& base) { return temporary_name_of(name, base); }) &&
                remove_if_stale(folder + name, before_ns))
                ++removed;
        }
        ::closedir(dir);
    }
    return removed;
}
