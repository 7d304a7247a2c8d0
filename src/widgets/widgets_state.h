// The state the widget layer keeps between calls, and its one reset.
//
// All of a sheet's state is the one `WidgetContext` (widget_context.h): areas and their items,
// short-key settings, the tooltip, the sketch view, the text-run target and look, the screen
// helpers' settings, the toolbar switch, the editor in use and the colour table. Outside it stay
// what belongs to the window's pixels (screens saved by the screen helpers and the tool wait
// box, given back only by restoring them) and the main toolbar's table, filled once from
// constants.
#pragma once

void widgets_state_reset();
