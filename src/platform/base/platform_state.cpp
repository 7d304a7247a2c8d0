#include "platform/base/platform_state.h"

#include "platform/base/environment.h"
#include "platform/base/process.h"

void platform_state_reset() {
    qel_reset_current_object();
    qel_process_reset();
}
