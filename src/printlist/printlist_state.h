// The state the print-list writers keep between calls, and their one reset.
//
// All of it is one record, `PrintWriterState` (writer_state.h): paragraph, headings and text
// lines, tables, further text features, the graphics writer's plot state and which open list
// writes through the large list buffer. Not reset: the plot list viewer, connected by the screen
// at start-up, the returned text of zaz_format_static, and the list buffer's storage itself
// (printlist_format.cpp g_list_buffer: bytes of the open list only, its user is in the record).
#pragma once

void printlist_state_reset();
