// The state the core library keeps between calls, and its one reset.
//
// | file           | state                      | why it lives past a call                  |
// | -------------- | -------------------------- | ----------------------------------------- |
// | batch_services | the batch run's services   | connected once at start-up                |
// | main_loop      | the main sheet, the page   | the page shown survives the loop          |
//
// The position itself is util's `g_state`, reset by util_state_reset().
#pragma once

// Services unconnected and page 1 current, as at program start.
void core_state_reset();
