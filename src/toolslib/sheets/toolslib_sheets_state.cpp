#include "toolslib/sheets/toolslib_sheets_state.h"

#include "toolslib/sheets/builder_state.h"
#include "toolslib/sheets/dialog.h"
#include "toolslib/sheets/field_registries.h"
#include "toolslib/sheets/hint_reactivation.h"
#include "toolslib/sheets/hover.h"
#include "toolslib/sheets/message_groups.h"
#include "toolslib/sheets/picture_files.h"
#include "toolslib/sheets/progress.h"
#include "toolslib/sheets/sheet_figures.h"
#include "toolslib/sheets/sheetview.h"
#include "toolslib/sheets/sketch_extras.h"
#include "toolslib/sheets/table_editor.h"

void toolslib_sheets_state_reset() {
    progress_reset(); // closes a box still shown
    dlg_reset();
    field_registries_reset();
    hover_reset();
    widgets_reset(); // flags, colours, last item, the choice lists
    indent_reset();
    table_reset_all();
    sheetview_reset();
    sheetview_release_polygons(-1); // those no item draws any more
    picture_menus_reset();
    message_groups_reset();
    hint_reactivation_reset();
    toolslib_set_picture_folder(nullptr);
}
