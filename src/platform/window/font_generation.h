// Which opening of the screen fonts is in use, for those who keep text widths between calls.
#pragma once

// Changes each time the open fonts are closed: text widths measured before may differ after.
int win_font_generation();
