#include "platform/base/platform_state.h"

#include "platform/base/environment.h"
#include "platform/base/process.h"
#include "platform/base/zaz_layout.h"

void platform_state_reset() {
    qel_reset_current_object();
    qel_process_reset();
    zaz_layout_forget_kept_lengths();
}
