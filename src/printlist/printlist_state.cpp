#include "printlist/printlist_state.h"

#include "printlist/writer_state.h"

void printlist_state_reset() {
    reset_print_writer_state();
}
