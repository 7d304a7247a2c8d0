#include "toolslib/sheets/picture_files.h"

#include "platform/base/environment.h"
#include "util/paths.h"

namespace {
// The pictures' folder set at start-up; unset, the DATA folder's TOOLS folder.
std::string g_folder;
bool g_set = false;
} // namespace

void toolslib_set_picture_folder(const char* folder) {
    g_set = folder != nullptr;
    g_folder = folder ? folder : "";
}

std::string toolslib_picture(const char* name) {
    if (!name) return {};
    if (g_set) return path_join(g_folder, name);
    const char* data = QELGetEnv("DATA");
    if (!data || !*data) return native_path(name);
    return path_join(path_join(data, "TOOLS"), name);
}
