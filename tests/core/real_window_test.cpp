// The main sheet in a real window on an X server (Xvfb started by the test): one turn of the main
// loop driven by window-system events, and the frame (tabs, toolbar, header, design-code list)
// compared with the reviewed screenshot. Skipped with a message when Xvfb cannot start.
#include "frame_fixture.h"

#include "support/screen_golden.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace frametest;

// SDL on X11 loads libraries (the session bus, the input method) that keep blocks of their own
// until the process ends; under the leak checker this test's allocations are not counted. Our
// code's leaks are checked by the headless tests of the same paths; memory errors are checked
// here as well.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
void leak_check_pause() {
    __lsan_disable();
}
void leak_check_resume() {
    __lsan_enable();
}
#else
void leak_check_pause() {}
void leak_check_resume() {}
#endif

namespace {

// An X server of its own for the test, stopped at the end.
class Xvfb {
public:
    Xvfb() {
        const char* program = "/usr/bin/Xvfb";
        if (access(program, X_OK) != 0) return;
        for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
            display_ = 60 + static_cast<int>((getpid() + attempt * 7) % 200);
            const std::string name = ":" + std::to_string(display_);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display_);
            if (std::filesystem::exists(socket)) continue;
            std::string args[] = {program, name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
            char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                            args[4].data(), args[5].data(), args[6].data(), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0) continue;
            // The server is ready when its socket appears (at most 5 s).
            for (int i = 0; i < 250 && !std::filesystem::exists(socket); ++i) {
                if (waitpid(pid, nullptr, WNOHANG) == pid) {
                    pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (pid > 0 && std::filesystem::exists(socket)) {
                pid_ = pid;
            } else if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0; }
    std::string display() const { return ":" + std::to_string(display_); }

private:
    pid_t pid_ = -1;
    int display_ = 0;
};

void push_click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (bool down : {true, false}) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

// Pixels of the two pictures that differ by more than the golden tolerance in a channel.
long long frame_differences(const std::string& shot, const std::string& reference) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint32_t> a, b;
    if (win_read_png(shot.c_str(), &w1, &h1, &a) != 0) return -1;
    if (win_read_png(reference.c_str(), &w2, &h2, &b) != 0 || w1 != w2 || h1 != h2) return -1;
    long long differing = 0;
    for (int y = 0; y < h1; ++y)
        for (int x = 0; x < w1; ++x) {
            const std::uint32_t p = a[y * w1 + x], q = b[y * w1 + x];
            for (int shift : {0, 8, 16}) {
                const int d =
                    static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                if (d > test_support::SCREEN_GOLDEN_TOLERANCE ||
                    d < -test_support::SCREEN_GOLDEN_TOLERANCE) {
                    ++differing;
                    break;
                }
            }
        }
    return differing;
}

class RealWindow : public Frame {
protected:
    Xvfb server;
    std::string old_driver;

    void SetUp() override {
        leak_check_pause();
        Frame::SetUp();
        if (!server.running()) GTEST_SKIP() << "Xvfb could not start: no real-window test here";
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) old_driver = d;
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        win_shutdown();
        win_set_headless(0);
        win_set_screen_size(SCREEN_W, SCREEN_H);
        Init_Grafik_Mode();
        if (win_is_headless()) GTEST_SKIP() << "SDL could not open a window on Xvfb";
        // The shipped pictures: the user sees the header, the tabs and the toolbar drawn from them.
        win_set_picture_folder(TRN74_DATA "/EXEC/9R-Trn74/DATA");
    }
    void TearDown() override {
        Frame::TearDown();
        win_shutdown();
        win_set_headless(1);
        unsetenv("DISPLAY");
        if (!old_driver.empty()) setenv("SDL_VIDEODRIVER", old_driver.c_str(), 1);
        leak_check_resume();
    }
};

TEST_F(RealWindow, OneTurnOfTheMainLoopShowsTheFrame) {
    ASSERT_EQ(win_is_headless(), 0);
    main_loop_open();
    // The user clicks the fourth tab (the forces: a page that computes nothing when built); the
    // next turn builds that page and waits again (a second click on the same tab ends that wait).
    push_click(4 + 56 * 3 + 28, 30);
    push_click(4 + 56 * 3 + 28, 30);
    EXPECT_EQ(main_loop_turn(), MAIN_LOOP_GO_ON);
    EXPECT_EQ(main_loop_page(), 4);
    EXPECT_EQ(main_loop_turn(), MAIN_LOOP_GO_ON);
    pxFlsh();
    const std::string shot = position.path("main_sheet.png").string();
    ASSERT_EQ(win_save_window_png(shot.c_str()), 0);
    const std::string reference = std::string(TRN74_FIXTURES) + "/core/main_sheet_window.png";
    const char* update = std::getenv("TRN74_UPDATE_REFERENCES");
    if (update && update[0] == '1') {
        std::filesystem::copy_file(shot, reference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written: " << reference;
    }
    EXPECT_EQ(frame_differences(shot, reference), 0) << "window saved as " << shot;
    // The window shows what the program drew.
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(win_read_png(shot.c_str(), &w, &h, &pixels), 0);
    EXPECT_EQ(pixels[30 * w + 900], win_pixel(900, 30));
    main_loop_set_page(1);
    while (win_sheet_depth() > 0)
        Undefine_Prop_Sheet();
}

} // namespace
