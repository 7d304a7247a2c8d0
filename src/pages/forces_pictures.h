// The small pictures of the force pages: the plus and minus boxes that open and close a group,
// the waste bin and the gear wheel of the automatic k_mod. Each is an image record with a colour
// table that is filled from the screen's palette on first use.
#pragma once

struct TreeViewImageRecord;

const TreeViewImageRecord* expand_picture();
const TreeViewImageRecord* collapse_picture();
const TreeViewImageRecord* waste_bin_picture();
const TreeViewImageRecord* automatic_picture();

// Looks up the pictures' colours once (after the screen is initialised).
void init_force_page_pictures();
// Forgets the looked-up colours (a new screen; tests).
void reset_force_page_pictures();
