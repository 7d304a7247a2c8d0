#include "platform/base/environment.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {
// The object the environment started the program on (application, id, file names).
QelCurrentObject g_current;

const char* or_null(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}
} // namespace

const char* QELGetEnv(const char* name) {
    if (!name) return nullptr;
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

void QELSleep(int milliseconds) {
    if (milliseconds <= 0) return;
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

void qel_set_current_object(const QelCurrentObject& object) {
    g_current = object;
}

void qel_reset_current_object() {
    g_current = QelCurrentObject{};
}

int CurOb_Application_Number() {
    return g_current.application_number;
}
int CurOb_Object_Id() {
    return g_current.object_id;
}
const char* CurOb_Filername() {
    return or_null(g_current.filer_name);
}
const char* CurOb_Basicname() {
    return or_null(g_current.basic_name);
}
const char* CurOb_Suffixname() {
    return or_null(g_current.suffix_name);
}
const char* CurOb_Programname() {
    return or_null(g_current.program_name);
}
const char* CurOb_Programstring() {
    return or_null(g_current.program_string);
}
const char* CurOb_Versionstring() {
    return or_null(g_current.version_string);
}
