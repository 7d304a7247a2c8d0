#include "qellib/qellib_state.h"

#include "qellib/loadpick.h"
#include "qellib/qeltools.h"

void qellib_state_reset() {
    loadpick_reset();
    component_selection_reset();
    picture_viewer_reset();
}
