#include "toolslib/toolslib_state.h"

#include "toolslib/records/backups.h"
#include "toolslib/records/record_file.h"

void toolslib_state_reset() {
    bak_reset();
    rec_reset();
}
