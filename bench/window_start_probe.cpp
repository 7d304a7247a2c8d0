// Watches the interactive program in a real window on an X server, as a user sitting in front of
// it would: from the moment it is started until its window shows a settled picture (the first
// page drawn and the program waiting for input), and then, optionally, from a click until the
// window has settled again (a page visited). Used by bench/window_start.sh; not a Google
// Benchmark program.
//
//   bench_window_start_probe [--settle MS] [--trace] [--click X Y | --key KEYSYM]... -- PROGRAM ARG...
//
// Prints one line: "map_ms shown_ms cpu_ms" and, per --click or --key, "visit_ms visit_cpu_ms". map_ms is
// when the program's window was mapped, shown_ms when the program last drew into its window
// before it drew nothing more for --settle ms (default 1000), cpu_ms the processor time the
// program had used by then (user and system, from /proc/PID/schedstat); all from the start of the
// program. Each --click then moves the pointer to (X, Y) of the window and clicks through the X
// server's test extension (a real hand for the program); visit_ms is the time from the click
// until the program last drew before it settled again, visit_cpu_ms the processor time it used
// in that time. --key presses and releases a key the same way (an X key name such as Return), in
// the order given among the clicks. What the program draws is reported by the server as it happens (the damage
// extension), so the times are those of the drawing, not of a look at the window. The program is
// ended with SIGTERM at the end.
// Exit code 0 on success, 1 when the display, an extension, the program or its window is missing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Processor time of the process in ms (the first field of schedstat is in ns).
double cpu_ms(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

// The test and damage extensions' calls, taken from their libraries at run time (their headers
// are not needed).
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, Bool, unsigned long);
using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
using DamageQuery = Bool (*)(Display*, int*, int*);
using DamageCreate = XID (*)(Display*, Drawable, int);
constexpr int DAMAGE_REPORT_RAW_RECTANGLES = 0;
constexpr int DAMAGE_NOTIFY = 0;

struct Watch {
    Display* d = nullptr;
    Window window = 0;
    pid_t pid = 0;
    double start = 0;
    double settle = 1000;
    int damage_event = 0;
    bool trace = false; // every drawing reported on standard error (--trace)

    // Takes the server's reports of drawing into the window until none has come for the
    // settling time; returns the time (from the start) of the last drawing and the processor time
    // the program had used by then (since the given time, the time of the call). False when the
    // program ended.
    bool settled(double* at, double* cpu) {
        double last = now_ms() - start, cpu_last = cpu_ms(pid);
        *at = -1;
        for (;;) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == damage_event) {
                    last = now_ms() - start;
                    cpu_last = cpu_ms(pid);
                    *at = last;
                    if (trace) std::fprintf(stderr, "%.1f ms: drawn into the window\n", last);
                }
            }
            const double t = now_ms() - start;
            if (t - last >= settle) {
                *cpu = cpu_last;
                if (*at < 0) *at = last;
                return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid || t > 120000) return false;
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 1);
        }
    }
};

int usage() {
    std::fprintf(stderr, "usage: bench_window_start_probe [--settle MS] [--trace] "
                         "[--click X Y | --key KEYSYM]... -- PROGRAM ARG...\n");
    return 2;
}

} // namespace

// One action of the hand: a click at (x, y) of the window, or a key (key != NoSymbol).
struct Action {
    int x = 0, y = 0;
    KeySym key = NoSymbol;
};

int main(int argc, char** argv) {
    std::vector<Action> clicks;
    Watch w;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
        if (std::strcmp(argv[first], "--click") == 0 && first + 2 < argc) {
            const int x = std::atoi(argv[first + 1]), y = std::atoi(argv[first + 2]);
            clicks.push_back({x, y, NoSymbol});
            first += 2;
        } else if (std::strcmp(argv[first], "--key") == 0 && first + 1 < argc) {
            const KeySym key = XStringToKeysym(argv[++first]);
            if (key == NoSymbol) return usage();
            clicks.push_back({0, 0, key});
        } else if (std::strcmp(argv[first], "--trace") == 0) {
            w.trace = true;
        } else if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) {
            w.settle = std::atof(argv[++first]);
        } else {
            return usage();
        }
    }
    if (first >= argc) return usage();

    w.d = XOpenDisplay(nullptr);
    if (!w.d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    DamageQuery damage_query = nullptr;
    DamageCreate damage_create = nullptr;
    if (void* damage = dlopen("libXdamage.so.1", RTLD_NOW)) {
        damage_query = reinterpret_cast<DamageQuery>(dlsym(damage, "XDamageQueryExtension"));
        damage_create = reinterpret_cast<DamageCreate>(dlsym(damage, "XDamageCreate"));
    }
    int damage_base = 0, damage_error = 0;
    if (!damage_query || !damage_create || !damage_query(w.d, &damage_base, &damage_error)) {
        std::fprintf(stderr, "the X damage extension (libXdamage.so.1) is missing\n");
        return 1;
    }
    w.damage_event = damage_base + DAMAGE_NOTIFY;
    FakeMotion fake_motion = nullptr;
    FakeButton fake_button = nullptr;
    FakeKey fake_key = nullptr;
    if (!clicks.empty()) {
        if (void* xtst = dlopen("libXtst.so.6", RTLD_NOW)) {
            fake_motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
            fake_button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
            fake_key = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
        }
        if (!fake_motion || !fake_button || !fake_key) {
            std::fprintf(stderr, "the X test extension's library (libXtst.so.6) is missing\n");
            return 1;
        }
    }
    const Window root = DefaultRootWindow(w.d);
    XSelectInput(w.d, root, SubstructureNotifyMask);
    XSync(w.d, False);

    w.start = now_ms();
    if (posix_spawnp(&w.pid, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[first]);
        return 1;
    }
    auto end_program = [&] {
        if (w.pid > 0 && waitpid(w.pid, nullptr, WNOHANG) == 0) {
            kill(w.pid, SIGTERM);
            waitpid(w.pid, nullptr, 0);
        }
        XCloseDisplay(w.d);
    };

    // The program's window: the first top-level window mapped after the start.
    double mapped = 0;
    while (!w.window && now_ms() - w.start < 60000) {
        while (XPending(w.d)) {
            XEvent e;
            XNextEvent(w.d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && !w.window) {
                w.window = e.xmap.window;
                mapped = now_ms() - w.start;
                // Every drawing into the window from now on is reported.
                damage_create(w.d, w.window, DAMAGE_REPORT_RAW_RECTANGLES);
                XFlush(w.d);
            }
        }
        if (w.window) break;
        if (waitpid(w.pid, nullptr, WNOHANG) == w.pid) {
            std::fprintf(stderr, "the program ended without a window\n");
            w.pid = 0;
            end_program();
            return 1;
        }
        usleep(500);
    }
    double shown = 0, cpu = 0;
    if (!w.window || !w.settled(&shown, &cpu)) {
        std::fprintf(stderr, "no settled window\n");
        end_program();
        return 1;
    }
    std::printf("%.1f %.1f %.1f", mapped, shown, cpu);
    for (const Action& a : clicks) {
        double clicked = 0, cpu_clicked = 0;
        if (a.key != NoSymbol) {
            const unsigned code = XKeysymToKeycode(w.d, a.key);
            clicked = now_ms() - w.start;
            cpu_clicked = cpu_ms(w.pid);
            fake_key(w.d, code, True, CurrentTime);
            fake_key(w.d, code, False, CurrentTime);
        } else {
            int rx = 0, ry = 0;
            Window child = 0;
            XTranslateCoordinates(w.d, w.window, root, a.x, a.y, &rx, &ry, &child);
            fake_motion(w.d, -1, rx, ry, CurrentTime);
            XSync(w.d, False);
            usleep(20000); // the pointer arrives, as a hand's would, before the button goes down
            clicked = now_ms() - w.start;
            cpu_clicked = cpu_ms(w.pid);
            fake_button(w.d, 1, True, CurrentTime);
            fake_button(w.d, 1, False, CurrentTime);
        }
        XSync(w.d, False);
        double at = 0, c = 0;
        if (!w.settled(&at, &c)) {
            std::printf("\n");
            std::fprintf(stderr, "the window did not settle after a click or key\n");
            end_program();
            return 1;
        }
        std::printf(" %.1f %.1f", std::max(0.0, at - clicked), std::max(0.0, c - cpu_clicked));
    }
    std::printf("\n");
    end_program();
    return 0;
}
