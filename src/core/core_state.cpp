#include "core/core_state.h"

#include "core/batch_services.h"
#include "core/main_loop.h"

void core_state_reset() {
    batch_services_reset();
    main_loop_set_page(1);
}
