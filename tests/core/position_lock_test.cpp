// The position lock and the removal of a killed run's temporary files.
#include "core/position_lock.h"

#include "support/temp_folder.h"
#include "util/file_access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

using test_support::TempFolder;
using test_support::write_file;

namespace {

long long now_ns() {
    std::timespec t{};
    std::timespec_get(&t, TIME_UTC);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace

TEST(PositionLock, OneWriterOrManyReaders) {
    TempFolder folder;
    const std::string dir = folder.path.string();
    PositionLock writer, other;
    ASSERT_TRUE(writer.acquire(dir, "KB1", PositionLockMode::Exclusive, 0)) << writer.failure();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path / ".KB1.lock"));
    // A second program (its own open of the lock file) is refused, after the time it waits.
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(other.acquire(dir, "KB1", PositionLockMode::Exclusive, 100));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    EXPECT_NE(other.failure().find("wird gerade von einem anderen Programm bearbeitet"),
              std::string::npos)
        << other.failure();
    EXPECT_FALSE(other.acquire(dir, "KB1", PositionLockMode::Shared, 0));
    // Another component is another lock.
    EXPECT_TRUE(other.acquire(dir, "KB2", PositionLockMode::Exclusive, 0));
    other.release();
    writer.release();
    PositionLock reader1, reader2;
    EXPECT_TRUE(reader1.acquire(dir, "KB1", PositionLockMode::Shared, 0));
    EXPECT_TRUE(reader2.acquire(dir, "KB1", PositionLockMode::Shared, 0));
    EXPECT_FALSE(writer.acquire(dir, "KB1", PositionLockMode::Exclusive, 0));
}

// The lock of a killed program ends with it: its lock file is no lock.
TEST(PositionLock, TheLockOfAKilledProgramIsTakenOver) {
    TempFolder folder;
    const std::string dir = folder.path.string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PositionLock lock;
        const char ok = lock.acquire(dir, "KB1", PositionLockMode::Exclusive, 0) ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        pause(); // killed while holding the lock
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    PositionLock lock;
    EXPECT_FALSE(lock.acquire(dir, "KB1", PositionLockMode::Exclusive, 0));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(lock.acquire(dir, "KB1", PositionLockMode::Exclusive, 0)) << lock.failure();
    close(ready[0]);
    close(ready[1]);
}

// A lock file that is a link or a FIFO is not used (and a FIFO never waited on).
TEST(PositionLock, ALinkOrFifoIsNoLockFile) {
    TempFolder folder;
    const std::string dir = folder.path.string();
    std::filesystem::create_symlink(folder.path / "elsewhere", folder.path / ".KB1.lock");
    PositionLock lock;
    EXPECT_FALSE(lock.acquire(dir, "KB1", PositionLockMode::Exclusive, 0));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "elsewhere"));
    // Said in German, as what it is (the system's words were English, of a loop of links).
    EXPECT_EQ(lock.failure(), "Die Position KB1 kann nicht gesperrt werden: die Sperrdatei " +
                                  PositionLock::lock_path(dir, "KB1") +
                                  " kann nicht angelegt werden (sie ist eine symbolische "
                                  "Verkn\x81pfung)");
    ASSERT_EQ(mkfifo((folder.path / ".KB2.lock").c_str(), 0600), 0);
    EXPECT_FALSE(lock.acquire(dir, "KB2", PositionLockMode::Exclusive, 0));
    EXPECT_NE(lock.failure().find("keine gew\x94hnliche Datei"), std::string::npos)
        << lock.failure();
}

// Only the temporary names the writer makes for the given target, and only those changed before
// the moment given, are removed.
TEST(StaleTemporaries, OnlyOldTemporariesOfTheTargetAreRemoved) {
    TempFolder folder;
    const auto p = [&](const char* name) { return folder.path / name; };
    for (const char* name :
         {".KB1_01.zaz.0123456789ab.tmp", ".KB1_01.zaz.ffffffffffff.tmp", ".KB1_01.zaz.tmp",
          ".KB1_01.zaz.0123456789AB.tmp", ".KB1_01.zaz.0123456789abc.tmp",
          ".KB1_02.zaz.0123456789ab.tmp", "KB1_01.zaz.0123456789ab.tmp", "KB1_01.zaz"})
        write_file(p(name), "x");
    std::filesystem::create_directory(p(".KB1_01.zaz.aaaaaaaaaaaa.tmp"));
    const long long moment = now_ns() + 1;
    // Written after the moment: a run that is still going.
    usleep(20000);
    write_file(p(".KB1_01.zaz.bbbbbbbbbbbb.tmp"), "young");
    const std::string target = (folder.path / "KB1_01.zaz").string();
    EXPECT_EQ(output_remove_stale_temporaries(target.c_str(), moment), 2);
    EXPECT_FALSE(std::filesystem::exists(p(".KB1_01.zaz.0123456789ab.tmp")));
    EXPECT_FALSE(std::filesystem::exists(p(".KB1_01.zaz.ffffffffffff.tmp")));
    for (const char* kept :
         {".KB1_01.zaz.tmp", ".KB1_01.zaz.0123456789AB.tmp", ".KB1_01.zaz.0123456789abc.tmp",
          ".KB1_02.zaz.0123456789ab.tmp", "KB1_01.zaz.0123456789ab.tmp", "KB1_01.zaz",
          ".KB1_01.zaz.aaaaaaaaaaaa.tmp", ".KB1_01.zaz.bbbbbbbbbbbb.tmp"})
        EXPECT_TRUE(std::filesystem::exists(p(kept))) << kept;
}

// Several targets at once, in one folder and in another: each target's own temporaries are
// removed, those of a name not asked for stay.
TEST(StaleTemporaries, SeveralTargetsInSeveralFolders) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path / "sub");
    const auto p = [&](const char* name) { return (folder.path / name).string(); };
    for (const char* name :
         {".KB101.SPF.0123456789ab.tmp", ".KB103.SPF.0123456789ab.tmp",
          ".KB1_01.x.aaaaaaaaaaaa.tmp", "sub/.KB1_01.zaz.0123456789ab.tmp",
          "sub/.KB101.SPF.0123456789ab.tmp", ".KB1_01.zaz.0123456789ab.tmp"})
        write_file(p(name), "x");
    const long long later = now_ns() + 60LL * 1000000000LL;
    EXPECT_EQ(output_remove_stale_temporaries(
                  {p("KB101.SPF"), p("KB103.SPF"), p("KB1_01.x"), p("sub/KB1_01.zaz"), ""}, later),
              4);
    for (const char* gone : {".KB101.SPF.0123456789ab.tmp", ".KB103.SPF.0123456789ab.tmp",
                             ".KB1_01.x.aaaaaaaaaaaa.tmp", "sub/.KB1_01.zaz.0123456789ab.tmp"})
        EXPECT_FALSE(std::filesystem::exists(p(gone))) << gone;
    for (const char* kept : {"sub/.KB101.SPF.0123456789ab.tmp", ".KB1_01.zaz.0123456789ab.tmp"})
        EXPECT_TRUE(std::filesystem::exists(p(kept))) << kept;
}

// The temporary file of a writer that is still at work is never taken for stale, however old it
// looks: the writer holds it locked, and puts it in place afterwards as if nothing had happened.
TEST(StaleTemporaries, AWriterAtWorkKeepsItsTemporaryFile) {
    TempFolder folder;
    const std::string target = (folder.path / "KB1_01.pdf").string();
    OutputFile out;
    ASSERT_TRUE(out.open(target.c_str())) << out.failure();
    std::fputs("complete", out.file());
    const long long later = now_ns() + 60LL * 1000000000LL;
    EXPECT_EQ(output_remove_stale_temporaries(target.c_str(), later), 0);
    ASSERT_TRUE(out.commit()) << out.failure();
    EXPECT_EQ(test_support::read_file(target), "complete");
}
