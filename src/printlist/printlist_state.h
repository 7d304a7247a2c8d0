// The state the print-list writers keep between calls, and their one reset.
//
// All of it is one record, `PrintWriterState` (writer_state.h): paragraph, headings and text
// lines, tables, further text features, the graphics writer's plot state and which open list
// writes through the large list buffer. Not reset: the plot list viewer, connected by the screen
// at start-up, and the returned text of zaz_format_static.
#pragma once

void printlist_state_reset();
