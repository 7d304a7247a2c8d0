// The services of the design and results libraries that the batch run calls.
//
// The layout, the verification run and the print-list content live in libraries that the core
// links after them; they register their functions here at start-up. A service that is not
// registered makes the batch run report an error result, never a utilisation.
#pragma once

#include <cstdio>

struct BatchServices {
    // Input check and layout of both fastener groups; 0 or a check code.
    int (*design_connection_layout)() = nullptr;
    // The verification run; with a file it writes into that print list as well.
    void (*calculate_results)(std::FILE* print_list) = nullptr;
    // Writes the print list (flag 1; PRINT_LIST_AFTER_LAYOUT right after the layout, which it
    // then does not repeat), fills the CheckSummary and returns the layout's check code.
    int (*write_print_list)(int flag) = nullptr;
};

void batch_services_set(const BatchServices& services);
const BatchServices& batch_services();
// True when every service the batch run needs is registered.
bool batch_services_complete();
void batch_services_reset();
