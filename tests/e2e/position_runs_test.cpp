// Runs of one position that overlap or are killed: a killed run leaves no temporary files behind
// the next run, runs started together neither answer each other's call nor mix the print list of
// one with the plot files of the other, and a run answers only the request it was started with.
#include "core/position_lock.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using test_support::finish;
using test_support::read_file;
using test_support::run;
using test_support::start;
using test_support::TempFolder;
using test_support::write_file;

namespace {

// The outputs of one batch run of a position KB1_01.
const char* const OUTPUTS[] = {"KB101.SPF", "KB103.SPF", "KB1_01.zaz", "KB1_01.x"};

// The benchmark's position `large` (3 x 10 groups x 100 combinations, 10 x 10 bolts) in folder;
// its request is kept as "handover" beside it.
void make_large(const TempFolder& folder) {
    const std::string command = "bash " + std::string(TRN74_DATA) +
                                "/../bench/batch_run.sh --make " + folder.path.string() + " large";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

std::vector<std::string> outputs_of(const TempFolder& folder) {
    std::vector<std::string> out;
    for (const char* name : OUTPUTS)
        out.push_back(read_file(folder.path / name));
    return out;
}

std::vector<std::string> temporaries_in(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) names.push_back(name);
    }
    return names;
}

// True while another process holds the lock of component KB1 in folder.
bool locked_by_another(const TempFolder& folder) {
    const std::string path = (folder.path / ".KB1.lock").string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd); // ends the lock when this process took it
    return locked;
}

// The process holding the lock of component KB1 in folder, read from the kernel's lock table
// without touching the lock; 0 when nobody holds it.
pid_t lock_holder(const TempFolder& folder) {
    struct stat st {};
    if (::stat((folder.path / ".KB1.lock").c_str(), &st) != 0) return 0;
    std::ifstream table("/proc/locks");
    for (std::string line; std::getline(table, line);) {
        std::istringstream words(line);
        std::string number, kind, advisory, mode, device;
        long pid = 0;
        if (!(words >> number >> kind)) continue;
        if (kind == "->") continue; // a waiter, not a holder
        if (!(words >> advisory >> mode >> pid >> device) || kind != "FLOCK") continue;
        const std::size_t colon = device.rfind(':');
        if (colon != std::string::npos &&
            std::stoull(device.substr(colon + 1)) == static_cast<unsigned long long>(st.st_ino))
            return static_cast<pid_t>(pid);
    }
    return 0;
}

// The completed reads of one file of a folder, as the kernel reports them: a batch run reads its
// request once at its start, and once more when it has waited for the position.
class FileReads {
public:
    FileReads(const TempFolder& folder, std::string name) : name_(std::move(name)) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.path.c_str(), IN_CLOSE_NOWRITE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileReads() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileReads(const FileReads&) = delete;
    FileReads& operator=(const FileReads&) = delete;
    bool watching() const { return fd_ >= 0; }

    // Waits (at most 60 s) for the next read of the file that was not yet waited for.
    bool next() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pending_ == 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                give_up - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) > 0) take();
        }
        --pending_;
        return true;
    }
    // Forgets the reads so far (the test's own).
    void forget() {
        take();
        pending_ = 0;
    }

private:
    void take() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && name_ == event->name) ++pending_;
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    int fd_ = -1;
    std::string name_;
    int pending_ = 0;
};

// The shipped example position in folder, without its hand-over file.
void copy_example_position(const TempFolder& folder) {
    for (const char* name : {"KB1_01.inp", "KB1_01.txt"})
        std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                   folder.path / name);
}

// The example's request with the connection angle of caller k (40, 45, 50, ... degrees): each
// caller's answer is a utilisation of its own.
std::string example_request(int k) {
    std::string request = read_file(std::string(TRN74_DATA) + "/example/KB1_01.x");
    const std::size_t angle = request.find("\n0 45\n");
    if (angle == std::string::npos) return {};
    return request.replace(angle, 6, "\n0 " + std::to_string(40 + 5 * k) + "\n");
}

} // namespace

// Kills at random moments of the large position, each followed by the next run: no temporary
// file survives the run after a kill, and the last run's outputs are those of an undisturbed run.
TEST(PositionRuns, AKilledRunLeavesNoTemporaryFilesAfterTheNextRun) {
    TempFolder reference;
    make_large(reference);
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(run(reference, {"KB1", "0", "1", "0"}).exit_code, 1);
    const auto duration = std::chrono::steady_clock::now() - t0;
    const std::vector<std::string> fresh = outputs_of(reference);
    ASSERT_EQ(fresh[3].rfind("#AUSNUTZUNG\n 0.", 0), 0u) << fresh[3];

    TempFolder folder;
    make_large(folder);
    const std::string request = read_file(folder.path / "handover");
    std::mt19937 random(20261215);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(duration);
    std::uniform_int_distribution<long long> moment(0, span.count());
    int left_behind = 0;
    for (int i = 0; i < 12; ++i) {
        write_file(folder.path / "KB1_01.x", request);
        const pid_t pid = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        finish(folder, pid);
        left_behind += !temporaries_in(folder).empty();
    }
    // Whether the random kills hit the writing of the outputs depends on the machine: a set of
    // temporary files as a kill during the writing leaves them is planted as well.
    for (const char* name : {".KB1_01.zaz.0123456789ab.tmp", ".KB101.SPF.0123456789ab.tmp",
                             ".KB103.SPF.0123456789ab.tmp", ".KB1_01.x.0123456789ab.tmp"})
        write_file(folder.path / name, "part of an output");
    write_file(folder.path / "KB1_01.x", request);
    ASSERT_EQ(run(folder, {"KB1", "0", "1", "0"}).exit_code, 1);
    EXPECT_TRUE(temporaries_in(folder).empty()) << temporaries_in(folder).front();
    EXPECT_EQ(outputs_of(folder), fresh);
    RecordProperty("kills_that_left_temporary_files", left_behind);
}

// A batch run started while another program (an interactive one on the same position) holds it
// waits for that program and designs what it left, not what the run found at its start: here
// the holder leaves an input file that cannot be read, so the answer is its read error.
TEST(PositionRuns, ABatchRunWaitsForTheHolderAndReadsWhatItLeft) {
    TempFolder folder;
    for (const char* name : {"KB1_01.inp", "KB1_01.txt", "KB1_01.x"})
        std::filesystem::copy_file(std::string(TRN74_DATA) + "/example/" + name,
                                   folder.path / name);
    PositionLock holder;
    ASSERT_TRUE(holder.acquire(folder.path.string(), "KB1", PositionLockMode::Exclusive, 0))
        << holder.failure();
    const pid_t pid = start(folder, {"KB1", "0", "1", "0"});
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(read_file(folder.path / "KB1_01.x").find("#AUSNUTZUNG"), std::string::npos);
    write_file(folder.path / "KB1_01.inp", "kaputt\n");
    holder.release();
    const auto outcome = finish(folder, pid);
    EXPECT_EQ(outcome.exit_code, 1) << outcome.err;
    const std::string answer = read_file(folder.path / "KB1_01.x");
    EXPECT_EQ(answer.rfind("#AUSNUTZUNG\n -1.0", 0), 0u) << answer;
    EXPECT_NE(answer.find("KB1_01.inp"), std::string::npos) << answer;
}

// Two calls of the same request started together: one run answers it, the other waits for the
// position and finds it answered; the files are those of one undisturbed run.
TEST(PositionRuns, TwoRunsStartedTogetherLeaveTheFilesOfOneRun) {
    TempFolder reference;
    make_large(reference);
    ASSERT_EQ(run(reference, {"KB1", "0", "1", "0"}).exit_code, 1);
    const std::vector<std::string> fresh = outputs_of(reference);
    for (int i = 0; i < 3; ++i) {
        TempFolder folder;
        make_large(folder);
        const pid_t a = start(folder, {"KB1", "0", "1", "0"});
        const pid_t b = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        finish(folder, a);
        finish(folder, b);
        EXPECT_EQ(outputs_of(folder), fresh) << "try " << i;
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
}

// A second call writes its request while the first run computes: the first run does not answer
// the second call with its own result, and after both runs the caller of the second finds the
// answer to its request, with the print list and plot files of its run.
TEST(PositionRuns, EachCallerReadsItsOwnAnswer) {
    // The second request: the same position at 50 instead of 45 degrees, answered alone.
    TempFolder second_alone;
    make_large(second_alone);
    std::string second = read_file(second_alone.path / "handover");
    const std::size_t angle = second.find("\n0 45\n");
    ASSERT_NE(angle, std::string::npos);
    second.replace(angle, 6, "\n0 50\n");
    write_file(second_alone.path / "KB1_01.x", second);
    ASSERT_EQ(run(second_alone, {"KB1", "0", "1", "0"}).exit_code, 1);
    const std::vector<std::string> second_answer = outputs_of(second_alone);
    ASSERT_EQ(second_answer[3].rfind("#AUSNUTZUNG\n 0.", 0), 0u) << second_answer[3];

    TempFolder folder;
    make_large(folder);
    const pid_t a = start(folder, {"KB1", "0", "1", "0"});
    ASSERT_GT(a, 0);
    // The first run holds the position once it has started; then the second caller writes.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!locked_by_another(folder) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    write_file(folder.path / "KB1_01.x", second);
    const pid_t b = start(folder, {"KB1", "0", "1", "0"});
    ASSERT_GT(b, 0);
    finish(folder, a);
    finish(folder, b);
    EXPECT_EQ(outputs_of(folder), second_answer);
}

// Three and then five callers on one position, one after the other, each writing its request and
// starting its run once the run before has read its own. The first run that holds the position is
// stopped there (as if it computed for long) until every caller has started. Every caller then
// finds the answer to its own request when its run ends with exit code 1, or learns by exit code 5
// that its request was replaced; the last request is answered, with the files of its run.
TEST(PositionRuns, EveryCallerReadsItsOwnAnswerOrLearnsItWasReplaced) {
    constexpr int CALLERS = 5;
    std::vector<std::vector<std::string>> alone(CALLERS);
    for (int k = 0; k < CALLERS; ++k) {
        TempFolder folder;
        copy_example_position(folder);
        const std::string request = example_request(k);
        ASSERT_FALSE(request.empty());
        write_file(folder.path / "KB1_01.x", request);
        ASSERT_EQ(run(folder, {"KB1", "0", "1", "0"}).exit_code, 1);
        alone[k] = outputs_of(folder);
        ASSERT_EQ(alone[k][3].rfind("#AUSNUTZUNG\n 0.", 0), 0u) << alone[k][3];
        for (int j = 0; j < k; ++j)
            ASSERT_NE(alone[j][3], alone[k][3]) << "callers " << j << " and " << k;
    }

    int held_while_computing = 0;
    for (const int callers : {3, 5, 3, 5}) {
        SCOPED_TRACE(std::to_string(callers) + " callers");
        TempFolder folder;
        copy_example_position(folder);
        FileReads reads(folder, "KB1_01.x");
        ASSERT_TRUE(reads.watching());
        std::vector<pid_t> pid(callers, -1);
        std::vector<int> exit_code(callers, -1);
        std::vector<std::string> found(callers); // what each caller reads when its run ended
        int stopped = -1;
        for (int k = 0; k < callers; ++k) {
            write_file(folder.path / "KB1_01.x", example_request(k));
            pid[k] = start(folder, {"KB1", "0", "1", "0"});
            ASSERT_GT(pid[k], 0);
            ASSERT_TRUE(reads.next()) << "run " << k << " never read its request";
            if (stopped >= 0) continue;
            // Nobody else holds the position: this run took it at once and computes now.
            if (lock_holder(folder) == pid[k]) {
                ::kill(pid[k], SIGSTOP);
                if (lock_holder(folder) == pid[k])
                    stopped = k;
                else
                    ::kill(pid[k], SIGCONT);
            }
            if (stopped < 0) { // it was done already: its caller reads its answer now
                const auto outcome = finish(folder, pid[k]);
                exit_code[k] = outcome.exit_code;
                found[k] = read_file(folder.path / "KB1_01.x");
                reads.forget();
            }
        }
        if (stopped >= 0) {
            held_while_computing += stopped < callers - 1;
            ::kill(pid[stopped], SIGCONT);
        }
        for (int k = 0; k < callers; ++k) {
            if (exit_code[k] >= 0) continue;
            const auto outcome = finish(folder, pid[k]);
            exit_code[k] = outcome.exit_code;
            found[k] = read_file(folder.path / "KB1_01.x");
        }
        for (int k = 0; k < callers; ++k) {
            SCOPED_TRACE("caller " + std::to_string(k));
            if (exit_code[k] == 1) {
                EXPECT_EQ(found[k], alone[k][3]);
            } else {
                EXPECT_EQ(exit_code[k], 5);
            }
        }
        EXPECT_EQ(exit_code[callers - 1], 1);
        EXPECT_EQ(outputs_of(folder), alone[callers - 1]);
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
    RecordProperty("runs_replaced_while_computing", held_while_computing);
}

// A run that waited for the position finds in place of its request: another request written in
// place (same inode, same size), an answer, nothing, or its own request written once more. It
// answers only its own request; otherwise it ends with exit code 5 and writes nothing.
TEST(PositionRuns, ARunThatWaitedAnswersOnlyItsOwnRequest) {
    const std::string request = example_request(1);
    const std::string other = example_request(2); // the angle 50 in place of 45: the same size
    ASSERT_EQ(request.size(), other.size());
    const std::string answer = "#AUSNUTZUNG\n 0.123456\n";
    TempFolder reference;
    copy_example_position(reference);
    write_file(reference.path / "KB1_01.x", request);
    ASSERT_EQ(run(reference, {"KB1", "0", "1", "0"}).exit_code, 1);
    const std::vector<std::string> answered = outputs_of(reference);

    const struct {
        const char* name;
        std::optional<std::string> found; // nullopt: the file was removed
        int exit_code;
    } cases[] = {
        {"another request written in place", other, 5},
        {"an answer", answer, 5},
        {"no hand-over file", std::nullopt, 5},
        {"its own request written once more", request, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        copy_example_position(folder);
        write_file(folder.path / "KB1_01.x", request);
        FileReads reads(folder, "KB1_01.x");
        ASSERT_TRUE(reads.watching());
        PositionLock holder;
        ASSERT_TRUE(holder.acquire(folder.path.string(), "KB1", PositionLockMode::Exclusive, 0))
            << holder.failure();
        const pid_t pid = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(reads.next());
        if (c.found) {
            std::fstream file(folder.path / "KB1_01.x",
                              std::ios::in | std::ios::out | std::ios::binary);
            file.write(c.found->data(), static_cast<std::streamsize>(c.found->size()));
            file.close();
            std::filesystem::resize_file(folder.path / "KB1_01.x", c.found->size());
        } else {
            std::filesystem::remove(folder.path / "KB1_01.x");
        }
        holder.release();
        const auto outcome = finish(folder, pid);
        EXPECT_EQ(outcome.exit_code, c.exit_code) << outcome.err;
        if (c.exit_code == 1) {
            EXPECT_EQ(outputs_of(folder), answered);
            continue;
        }
        EXPECT_NE(outcome.err.find("nicht mehr die Anfrage"), std::string::npos) << outcome.err;
        EXPECT_EQ(std::filesystem::exists(folder.path / "KB1_01.x"), c.found.has_value());
        if (c.found) {
            EXPECT_EQ(read_file(folder.path / "KB1_01.x"), *c.found);
        }
        for (const char* name : {"KB1_01.zaz", "KB101.SPF", "KB103.SPF"})
            EXPECT_FALSE(std::filesystem::exists(folder.path / name)) << name;
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
}

namespace {

// A caller that passes the lock on, step by step: it takes the position's lock (waiting as long
// as it takes), writes its request, starts the run with the lock passed on (the descriptor as
// number 10 and TRN74_LOCK_FD=10), waits for it and reads the answer, and lets the lock go.
class LockPassingCaller {
public:
    explicit LockPassingCaller(std::filesystem::path folder) : folder_(std::move(folder)) {
        lock_ = ::open((folder_ / ".KB1.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (lock_ >= 0 && ::flock(lock_, LOCK_EX) != 0) release();
    }
    ~LockPassingCaller() { release(); }
    LockPassingCaller(const LockPassingCaller&) = delete;
    LockPassingCaller& operator=(const LockPassingCaller&) = delete;

    bool holds() const { return lock_ >= 0; }
    bool write(const std::string& request) const {
        const int out =
            ::open((folder_ / "KB1_01.x").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = out >= 0 && ::write(out, request.data(), request.size()) ==
                                             static_cast<ssize_t>(request.size());
        if (out >= 0) ::close(out);
        return written;
    }
    // The run, its output to /dev/null; -1 when it did not start.
    pid_t start() const {
        test_support::ExecStrings envp(test_support::program_environment(
            TRN74_DATA, folder_, {}, {}, {}, {}, {"TRN74_LOCK_FD=10"}));
        test_support::ExecStrings argv(
            test_support::program_arguments(TRN74_EXE, {"KB1", "0", "1", "0"}));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, lock_, 10);
        pid_t pid = 0;
        const int started =
            posix_spawn(&pid, TRN74_EXE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return started == 0 ? pid : -1;
    }
    // The run's exit code (-1 when it did not end normally) and what the file then holds.
    int wait(pid_t pid) {
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        answer = read_file(folder_ / "KB1_01.x");
        return WEXITSTATUS(status);
    }
    void release() {
        if (lock_ >= 0) ::close(lock_);
        lock_ = -1;
    }

    std::string answer;

private:
    std::filesystem::path folder_;
    int lock_ = -1;
};

// One caller that shares the position with others and passes the lock on, all steps at once.
struct PassingCaller {
    int exit_code = -1;
    std::string answer;

    void call(const std::filesystem::path& folder, const std::string& request) {
        LockPassingCaller caller(folder);
        if (!caller.holds() || !caller.write(request)) return;
        exit_code = caller.wait(caller.start());
        answer = caller.answer;
    }
};

} // namespace

// Callers that share a position and pass its lock on are safe from the first byte they write:
// 2, 3, 5 and 10 callers, each started 0 to 50 ms after the one before, every one finds the
// answer to its own request (a request overwritten before its run opened the file used to get
// another caller's answer with exit code 1).
TEST(PositionRuns, CallersThatPassTheLockOnEachGetTheirOwnAnswer) {
    constexpr int MOST = 10;
    std::vector<std::string> alone(MOST);
    for (int k = 0; k < MOST; ++k) {
        TempFolder folder;
        copy_example_position(folder);
        write_file(folder.path / "KB1_01.x", example_request(k));
        ASSERT_EQ(run(folder, {"KB1", "0", "1", "0"}).exit_code, 1);
        alone[k] = read_file(folder.path / "KB1_01.x");
        ASSERT_EQ(alone[k].rfind("#AUSNUTZUNG\n 0.", 0), 0u) << alone[k];
        for (int j = 0; j < k; ++j)
            ASSERT_NE(alone[j], alone[k]) << "callers " << j << " and " << k;
    }
    std::minstd_rand random(20261218);
    for (const int callers : {2, 3, 5, 10}) {
        SCOPED_TRACE(std::to_string(callers) + " callers");
        TempFolder folder;
        copy_example_position(folder);
        std::vector<PassingCaller> caller(callers);
        std::vector<std::thread> threads;
        for (int k = 0; k < callers; ++k) {
            if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(random() % 51));
            threads.emplace_back([&, k] { caller[k].call(folder.path, example_request(k)); });
        }
        for (std::thread& t : threads)
            t.join();
        for (int k = 0; k < callers; ++k) {
            SCOPED_TRACE("caller " + std::to_string(k));
            EXPECT_EQ(caller[k].exit_code, 1);
            EXPECT_EQ(caller[k].answer, alone[k]);
        }
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
}

// A passed lock that is not the position's, or that the caller does not hold, is refused before
// anything is read: exit code 4, nothing written.
TEST(PositionRuns, APassedLockThatIsNotThePositionsIsRefused) {
    TempFolder folder;
    copy_example_position(folder);
    const std::string request = example_request(0);
    write_file(folder.path / "KB1_01.x", request);
    write_file(folder.path / "other", "");
    // Another program holds the lock: a descriptor of the lock file of its own holds nothing.
    const int holder =
        ::open((folder.path / ".KB1.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const struct {
        const char* name;
        const char* file;
        const char* said;
    } cases[] = {
        {"another file", "other", "ist nicht die Sperrdatei .KB1.lock"},
        {"the lock file, held by another", ".KB1.lock", "ein anderes Programm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = ::open((folder.path / c.file).c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        const std::string command = "cd '" + folder.path.string() + "' && DATA='" +
                                    std::string(TRN74_DATA) + "/DATA' EXEC='" +
                                    std::string(TRN74_DATA) +
                                    "/EXEC' TEMP=. TRN74_LOCK_FD=" + std::to_string(fd) + " '" +
                                    TRN74_EXE + "' KB1 0 1 0 2>.stderr";
        const int status = std::system(command.c_str());
        ::close(fd);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 4);
        EXPECT_NE(read_file(folder.path / ".stderr").find(c.said), std::string::npos)
            << read_file(folder.path / ".stderr");
        EXPECT_EQ(read_file(folder.path / "KB1_01.x"), request);
        EXPECT_FALSE(std::filesystem::exists(folder.path / "KB1_01.zaz"));
    }
    ::close(holder);
}

// A caller that passes the lock on and one that does not (an "old-way" caller: it writes its
// request without the lock and starts its run) on one position. The lock keeps the runs apart,
// but not the old-way caller's writing, which can come at any moment of the passing caller's
// turn. What the passing caller then gets, as docs/position-lock.md states it:
// - written before its run read the file: its run answers the old-way request with exit code 1,
//   and the passing caller reads that answer as if it were its own (the program cannot tell the
//   requests apart); the old-way run finds an answer in place of its request and ends with exit
//   code 5;
// - written while its run computed: its run ends with exit code 5 and leaves the old-way request
//   in the file; the old-way run answers it once the lock is let go;
// - written after its run ended, before it read the answer: exit code 1, and it reads the old-way
//   request, no answer.
// In every case the print list, the plot files and the hand-over file come from one run each, and
// the old-way run waits for the lock.
TEST(PositionRuns, APassingCallerAndAnOldWayCallerOnOnePosition) {
    const std::string mine = example_request(0), theirs = example_request(1);
    std::string mine_alone, theirs_alone;
    for (auto [request, answer] : {std::pair{&mine, &mine_alone}, {&theirs, &theirs_alone}}) {
        TempFolder folder;
        copy_example_position(folder);
        write_file(folder.path / "KB1_01.x", *request);
        ASSERT_EQ(run(folder, {"KB1", "0", "1", "0"}).exit_code, 1);
        *answer = read_file(folder.path / "KB1_01.x");
        ASSERT_EQ(answer->rfind("#AUSNUTZUNG\n 0.", 0), 0u) << *answer;
    }
    ASSERT_NE(mine_alone, theirs_alone);

    {
        SCOPED_TRACE("the old-way caller writes before the passing caller's run reads");
        TempFolder folder;
        copy_example_position(folder);
        FileReads reads(folder, "KB1_01.x");
        ASSERT_TRUE(reads.watching());
        LockPassingCaller passing(folder.path);
        ASSERT_TRUE(passing.holds());
        ASSERT_TRUE(passing.write(mine));
        write_file(folder.path / "KB1_01.x", theirs);
        const pid_t old_way = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(old_way, 0);
        ASSERT_TRUE(reads.next()); // the old-way run has read its request and waits
        EXPECT_EQ(passing.wait(passing.start()), 1);
        EXPECT_EQ(passing.answer, theirs_alone); // not the answer to its own request
        passing.release();
        const auto outcome = finish(folder, old_way);
        EXPECT_EQ(outcome.exit_code, 5) << outcome.err;
        EXPECT_EQ(read_file(folder.path / "KB1_01.x"), theirs_alone);
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
    {
        SCOPED_TRACE("the old-way caller writes after the passing caller's run ended");
        TempFolder folder;
        copy_example_position(folder);
        FileReads reads(folder, "KB1_01.x");
        ASSERT_TRUE(reads.watching());
        LockPassingCaller passing(folder.path);
        ASSERT_TRUE(passing.holds());
        ASSERT_TRUE(passing.write(mine));
        EXPECT_EQ(passing.wait(passing.start()), 1);
        EXPECT_EQ(passing.answer, mine_alone);
        reads.forget();
        write_file(folder.path / "KB1_01.x", theirs);
        const pid_t old_way = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(old_way, 0);
        ASSERT_TRUE(reads.next());
        // Where the passing caller reads its answer only now, it finds the other request.
        EXPECT_EQ(read_file(folder.path / "KB1_01.x"), theirs);
        passing.release();
        const auto outcome = finish(folder, old_way);
        EXPECT_EQ(outcome.exit_code, 1) << outcome.err;
        EXPECT_EQ(read_file(folder.path / "KB1_01.x"), theirs_alone);
    }

    // While the passing caller's run computes: the position `large`, its run stopped right after
    // it read its request and before it put anything in place (a run that got there first is
    // tried once more).
    TempFolder reference;
    make_large(reference);
    const std::string big_mine = read_file(reference.path / "handover");
    std::string big_theirs = big_mine;
    const std::size_t angle = big_theirs.find("\n0 45\n");
    ASSERT_NE(angle, std::string::npos);
    big_theirs.replace(angle, 6, "\n0 50\n");
    write_file(reference.path / "KB1_01.x", big_theirs);
    ASSERT_EQ(run(reference, {"KB1", "0", "1", "0"}).exit_code, 1);
    const std::vector<std::string> theirs_outputs = outputs_of(reference);
    ASSERT_EQ(theirs_outputs[3].rfind("#AUSNUTZUNG\n 0.", 0), 0u) << theirs_outputs[3];
    bool stopped_while_computing = false;
    for (int attempt = 0; attempt < 5 && !stopped_while_computing; ++attempt) {
        SCOPED_TRACE("the old-way caller writes while the passing caller's run computes");
        TempFolder folder;
        make_large(folder);
        FileReads reads(folder, "KB1_01.x");
        ASSERT_TRUE(reads.watching());
        LockPassingCaller passing(folder.path);
        ASSERT_TRUE(passing.holds());
        ASSERT_TRUE(passing.write(big_mine));
        const pid_t run_of_passing = passing.start();
        ASSERT_GT(run_of_passing, 0);
        ASSERT_TRUE(reads.next());
        ::kill(run_of_passing, SIGSTOP);
        stopped_while_computing = !std::filesystem::exists(folder.path / "KB1_01.zaz");
        write_file(folder.path / "KB1_01.x", big_theirs);
        const pid_t old_way = start(folder, {"KB1", "0", "1", "0"});
        ASSERT_GT(old_way, 0);
        ASSERT_TRUE(reads.next());
        ::kill(run_of_passing, SIGCONT);
        const int passing_exit = passing.wait(run_of_passing);
        if (stopped_while_computing) {
            EXPECT_EQ(passing_exit, 5);
            EXPECT_EQ(passing.answer, big_theirs); // the other request, no answer
        }
        passing.release();
        const auto outcome = finish(folder, old_way);
        EXPECT_EQ(outcome.exit_code, 1) << outcome.err;
        EXPECT_EQ(outputs_of(folder), theirs_outputs);
        EXPECT_TRUE(temporaries_in(folder).empty());
    }
    RecordProperty("stopped_while_computing", stopped_while_computing ? 1 : 0);
}
