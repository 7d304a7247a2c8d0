#include "core/batch_services.h"

namespace {
// The design, results and print-list functions a batch run calls, connected by the executable
// (core sits below nothing that provides them at link time).
BatchServices g_services;
}

void batch_services_set(const BatchServices& services) {
    g_services = services;
}
const BatchServices& batch_services() {
    return g_services;
}

bool batch_services_complete() {
    return g_services.design_connection_layout && g_services.calculate_results &&
           g_services.write_print_list;
}

void batch_services_reset() {
    g_services = BatchServices{};
}
