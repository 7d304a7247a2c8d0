#include "printlist/printlist_format.h"

#include "platform/base/zaz_layout.h"
#include "printlist/writer_state.h"
#include "util/file_access.h"

#include <cstddef>
#include <cstdio>

namespace {

// A list of a large position runs to hundreds of megabytes: its writes go out in large blocks.
// One list is open at a time. The buffer's user is forgotten only where that list is certainly
// closed: at its close here, or when a new group begins (which closes every file of the last).
constexpr std::size_t LIST_BUFFER_SIZE = std::size_t{1} << 18;
// Storage only, no state: what it holds means nothing once its list is closed. Which list uses it
// is kept with the writers' state (PrintWriterState::list_buffer_user).
char g_list_buffer[LIST_BUFFER_SIZE];

void give_list_buffer(PrintListFile* file) {
    PrintListFile*& user = print_writer_state().list_buffer_user;
    if (!file || user) return;
    if (std::setvbuf(file, g_list_buffer, _IOFBF, sizeof g_list_buffer) == 0) user = file;
}

// After the list's fclose: the buffer is free again.
void take_back_list_buffer(PrintListFile* file) {
    PrintListFile*& user = print_writer_state().list_buffer_user;
    if (file && file == user) user = nullptr;
}

} // namespace

PrintListFile* zaz_open_print_list(const char* path) {
    output_group_begin();
    print_writer_state().list_buffer_user = nullptr; // the last group's files are closed
    if (!path || !*path) return nullptr;
    PrintListFile* file = output_group_open(path);
    give_list_buffer(file);
    return file;
}

int zaz_close_print_list(PrintListFile* file) {
    if (!file) {
        output_group_discard();
        return -1;
    }
    const bool written = output_group_close(file);
    const bool committed = output_group_commit();
    take_back_list_buffer(file);
    return committed && written ? 0 : -1;
}

void zaz_abandon_print_list(PrintListFile* file) {
    output_group_discard(); // closes the list and its plot files and removes them
    take_back_list_buffer(file);
}

int zaz_start_print_list(PrintListFile* file) {
    if (!file) return -1;
    int a = ZAZ_setFlags(file, ZAZ_PAGE_FLAGS_NORMAL);
    int b = ZAZ_setLayout(file, ZAZ_PAGE_LAYOUT);
    return a < 0 || b < 0 ? -1 : 0;
}

int zaz_write_contents_header(PrintListFile* file, const char* title) {
    if (!file) return -1;
    if (std::fputs("#CONTENTS\n", file) == EOF) return -1;
    // The title is one line: control bytes become blanks.
    if (std::fputc(' ', file) == EOF) return -1;
    for (const char* p = title ? title : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (std::fputc(c < 0x20 ? ' ' : c, file) == EOF) return -1;
    }
    return std::fputs(" \n", file) == EOF ? -1 : 0;
}

int zaz_write_new_page(PrintListFile* file) {
    if (!file) return -1;
    return std::fputs("#NEWPAGE\n", file) == EOF ? -1 : 0;
}
