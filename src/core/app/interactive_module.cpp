#include "core/app/interactive_module.h"

#include "core/interactive_start.h"
#include "core/module/interactive_entry.h"
#include "util/codepage.h"
#include "util/messages.h"
#include "util/program_state.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

int refuse(const std::string& reason) {
    message_box("ABBRUCH", {"Das interaktive Programm kann nicht geladen werden."_cp437.c_str(),
                            reason,
                            "Es wurde nichts berechnet und keine Datei geschrieben."_cp437.c_str()});
    return EXIT_NO_WINDOW;
}

// The module's path: the folder of the executable itself, as the kernel names it. Neither the
// current folder nor a variable of the caller's environment can put another module there.
std::string module_path() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string exe(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    if (exe.front() != '/' || slash == std::string::npos) return {};
    return exe.substr(0, slash + 1) + INTERACTIVE_MODULE_NAME;
}

} // namespace

int run_interactive_module() {
    const std::string path = module_path();
    if (path.empty()) return refuse("Der Ordner des Programms ist nicht ermittelbar.");
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse("Die Datei " + path + " fehlt.");
    // The module's own symbols are bound as it loads (it is linked with -z now): a module that
    // does not fit fails here, not in the middle of a session. The system libraries it draws on
    // (the window, sound and font libraries, about forty) bind each function at its first call:
    // binding all of theirs now cost a good part of the start.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        return refuse(std::string("Die Datei ") + path + " ist unbrauchbar: " +
                      (error ? error : "unbekannter Fehler"));
    }
    auto interface = reinterpret_cast<int (*)()>(dlsym(module, "trn74_interactive_interface"));
    auto state_size =
        reinterpret_cast<unsigned long (*)()>(dlsym(module, "trn74_interactive_state_size"));
    auto entry = reinterpret_cast<int (*)()>(dlsym(module, "trn74_interactive_main"));
    if (!interface || !state_size || !entry || interface() != INTERACTIVE_MODULE_INTERFACE ||
        state_size() != sizeof(ProgramState))
        return refuse("Die Datei " + path + " passt nicht zu diesem Programm.");
    // The module stays loaded until the process ends: its code may still be registered as a hook.
    return entry();
}
