#include "core/core_state.h"

#include "core/batch_services.h"
#include "core/startup.h"

void core_state_reset() {
    batch_services_reset();
    set_interactive_runner(nullptr);
}
