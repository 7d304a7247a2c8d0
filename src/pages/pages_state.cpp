#include "pages/pages_state.h"

#include "pages/fastener_page.h"
#include "pages/forces_page_state.h"
#include "pages/model_import.h"
#include "pages/page_position.h"
#include "pages/page_work.h"
#include "pages/print_settings.h"
#include "pages/remarks_sheet.h"
#include "pages/system_page.h"
#include "pages/text_import_sheet.h"
#include "pages/verification_cache.h"

void pages_state_reset() {
    fastener_page_reset_for_tests();
    system_page_reset_for_tests();
    forces_page_state_reset();
    forces_handover_form_state_reset();
    forces_table_form_state_reset();
    layout_page_state_reset();
    reset_print_settings();
    reset_remarks_sheet();
    reset_text_import_sheet();
    model_import_dialog_state_reset();
    set_model_pick_source(nullptr);
    verification_cache_reset();
    page_work_state_reset();
    page_position_forget();
}
