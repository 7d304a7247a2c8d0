#include "util/workdir.h"

#include "util/decimal_token.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <glob.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The working-folder prefix set at start-up, and its folder part (found on first use).
std::string g_prefix;
std::string g_directory;

struct TempEntry {
    std::FILE* file = nullptr;
    std::string name;
};
// The open temporary files, removed when closed.
std::array<TempEntry, TEMP_FILE_SLOTS> g_temp_files;

// Prefix + name; false when the join is longer than the path limit.
bool join(const char* name, std::string& out) {
    out = g_prefix;
    out += name ? name : "";
    return out.size() <= WORK_PATH_MAX;
}

std::string current_directory() {
    char buffer[WORK_PATH_MAX + 1];
    if (getcwd(buffer, sizeof buffer)) return buffer;
    // A deeper current directory than the limit is of no use as a folder part either.
    return ".";
}

bool same_file(const char* a, const char* b) {
    struct stat sa {
    }, sb{};
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// One line of at most 199 characters into line (zero-ended, 200 bytes); the rest of a longer line
// is read over so that the next call starts on the next line, and *cut tells it. False at the end
// of the file.
bool read_line(std::FILE* file, char (&line)[200], bool* cut) {
    std::size_t len = 0;
    int c = EOF;
    bool any = false;
    *cut = false;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (len < sizeof line - 1)
            line[len++] = static_cast<char>(c);
        else
            *cut = true;
    }
    line[len] = '\0';
    return any;
}

} // namespace

void work_folder_set_prefix(const char* prefix) {
    g_prefix.assign(prefix ? prefix : "");
    if (g_prefix.size() > WORK_PATH_MAX) g_prefix.resize(WORK_PATH_MAX);
    std::size_t slash = g_prefix.rfind('/');
    if (slash == std::string::npos)
        g_directory = current_directory();
    else
        // A prefix directly in the root keeps the root itself as its folder.
        g_directory = slash == 0 ? "/" : g_prefix.substr(0, slash);
}

const char* work_folder_prefix() {
    return g_prefix.c_str();
}

const char* work_folder_directory() {
    if (g_directory.empty()) g_directory = current_directory();
    return g_directory.c_str();
}

char* work_folder_path(char* buffer, const char* name, std::size_t size) {
    if (!buffer || size == 0) return nullptr;
    std::string joined = g_prefix;
    joined += name ? name : "";
    std::size_t n = joined.size() < size ? joined.size() : size - 1;
    std::memcpy(buffer, joined.data(), n);
    buffer[n] = '\0';
    return n == joined.size() ? buffer : nullptr;
}

const char* work_folder_path_static(const char* name) {
    static char buffer[WORK_PATH_MAX + 1]; // returned path, valid until the next call
    std::string joined;
    if (!join(name, joined)) return nullptr;
    std::memcpy(buffer, joined.c_str(), joined.size() + 1);
    return buffer;
}

std::FILE* work_folder_fopen(const char* name, const char* mode) {
    std::string path;
    if (!mode || !join(name, path)) return nullptr;
    return std::fopen(path.c_str(), mode);
}

int work_folder_exists(const char* name) {
    std::string path;
    struct stat st {};
    return join(name, path) && stat(path.c_str(), &st) == 0 ? 1 : 0;
}

int work_folder_remove(const char* name) {
    std::string path;
    return join(name, path) && std::remove(path.c_str()) == 0 ? 0 : 1;
}

int work_folder_rename(const char* from, const char* to) {
    std::string a, b;
    if (!join(from, a) || !join(to, b)) return 0;
    return std::rename(a.c_str(), b.c_str()) == 0 ? 1 : 0;
}

int work_folder_copy(const char* from, const char* to, int fail_if_exists) {
    std::string a, b;
    if (!join(from, a) || !join(to, b)) return 0;
    struct stat st {};
    if (fail_if_exists && stat(b.c_str(), &st) == 0) return 0;
    // Opening the target for writing would empty the source when both are the same file.
    if (same_file(a.c_str(), b.c_str())) return 0;
    std::FILE* in = std::fopen(a.c_str(), "rb");
    if (!in) return 0;
    std::FILE* out = std::fopen(b.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return 0;
    }
    char chunk[8192];
    bool ok = true;
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        if (std::fwrite(chunk, 1, got, out) != got) {
            ok = false;
            break;
        }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    return ok ? 1 : 0;
}

int work_folder_remove_matching(const char* pattern) {
    std::string path;
    if (!pattern || !*pattern || !join(pattern, path)) return 0;
    glob_t found{};
    int removed = 0;
    if (glob(path.c_str(), GLOB_NOSORT, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            struct stat st {};
            // Only files: a matching folder stays, as the pattern names files.
            if (lstat(found.gl_pathv[i], &st) == 0 && !S_ISDIR(st.st_mode) &&
                unlink(found.gl_pathv[i]) == 0)
                ++removed;
        }
    }
    globfree(&found);
    return removed;
}

char* make_temp_file_name(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return nullptr;
    const char* temp = std::getenv("TEMP");
    const char* folders[] = {temp && *temp ? temp : "/tmp", "/tmp"};
    for (const char* folder : folders) {
        std::string name = folder;
        if (name.back() != '/') name += '/';
        name += "QEL_XXXXXX";
        if (name.size() >= size) continue;
        int fd = mkstemp(name.data());
        if (fd < 0) continue;
        // The caller opens the name itself, with its own mode; mkstemp's file is only the
        // reservation of a unique name.
        close(fd);
        unlink(name.c_str());
        std::memcpy(buffer, name.c_str(), name.size() + 1);
        return buffer;
    }
    return nullptr;
}

std::FILE* temp_file_open(const char* mode) {
    if (!mode) return nullptr;
    for (TempEntry& entry : g_temp_files) {
        if (entry.file) continue;
        char name[WORK_PATH_MAX + 1];
        if (!make_temp_file_name(name, sizeof name)) return nullptr;
        std::FILE* file = std::fopen(name, mode);
        if (!file) return nullptr;
        entry.file = file;
        entry.name = name;
        return file;
    }
    return nullptr;
}

bool temp_file_close(std::FILE* file) {
    if (!file) return false;
    for (TempEntry& entry : g_temp_files) {
        if (entry.file != file) continue;
        std::fclose(entry.file);
        std::remove(entry.name.c_str());
        entry.file = nullptr;
        entry.name.clear();
        return true;
    }
    return false;
}

void work_folder_reset() {
    for (TempEntry& entry : g_temp_files)
        if (entry.file) temp_file_close(entry.file);
    g_prefix.clear();
    g_directory.clear();
}

int read_int_line(std::FILE* file, int* values, int n) {
    int count = 0;
    int result = 0;
    char line[200];
    bool cut = false;
    if (file && read_line(file, line, &cut)) {
        result = 1;
        const std::string_view text(line);
        std::size_t at = 0;
        while (values && count < n) {
            // Blanks, tabs and a CR of a CR LF line end all separate values.
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            if (at == text.size()) break;
            std::size_t stop = at;
            while (stop < text.size() && !std::isspace(static_cast<unsigned char>(text[stop])))
                ++stop;
            // A value that reaches the cut of a longer line is only its beginning.
            if ((cut && stop == text.size()) ||
                !decimal_int_value(text.substr(at, stop - at), &values[count])) {
                result = -1;
                break;
            }
            ++count;
            at = stop;
        }
    }
    if (values)
        for (int i = count; i < n; ++i)
            values[i] = 0;
    return result;
}
