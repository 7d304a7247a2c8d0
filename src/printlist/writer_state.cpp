#include "printlist/writer_state.h"

namespace {
// Every print-list writer's state: a list is written by many calls in a row that each go on
// where the one before stopped.
PrintWriterState g_writer_state;
}

PrintWriterState& print_writer_state() {
    return g_writer_state;
}

void reset_print_writer_state() {
    g_writer_state = PrintWriterState{};
}

int plot_format_level() {
    return g_writer_state.plot.format_level;
}

void plot_set_format_level(int level) {
    g_writer_state.plot.format_level = level;
}
