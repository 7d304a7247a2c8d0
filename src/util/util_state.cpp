#include "util/util_state.h"

#include "util/file_access.h"
#include "util/messages.h"
#include "util/program_state.h"
#include "util/tamo.h"
#include "util/tamo_general.h"
#include "util/workdir.h"

void util_state_reset() {
    reset_program_state(g_state);
    msg_state_reset();
    output_group_reset();
    work_folder_reset();
    sheet_callback_clear();
    log_and_measurement_reset();
    cross_section_program_forget();
    mem_set_extra_size(0);
}
