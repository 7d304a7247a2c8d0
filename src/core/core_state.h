// The state the core library keeps between calls, and its one reset.
//
// | file           | state                      | why it lives past a call                  |
// | -------------- | -------------------------- | ----------------------------------------- |
// | batch_services | the batch run's services   | connected once at start-up                |
// | main_loop      | the main sheet, the page   | the page shown survives the loop          |
// | handover_file  | the request's file stamp   | a run answers only the request it read    |
// | pending_messages | messages not yet shown,  | shown when the window next waits, or in   |
// |                | a save's gathered boxes    | one box when the save is done             |
// | position_lock  | the program's lock, flags  | held for the whole run                    |
// | saved_note     | the note of the last save  | shown until the user's next action        |
// | start_annex_warning | the kept annex warning | read before the window exists           |
//
// The position itself is util's `g_state`, reset by util_state_reset().
#pragma once

// Services unconnected, page 1 current, no lock, request, kept message or save note, as at
// program start.
void core_state_reset();
