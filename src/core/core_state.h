// The state the core library keeps between calls, and its one reset.
//
// | file           | state                      | why it lives past a call                  |
// | -------------- | -------------------------- | ----------------------------------------- |
// | batch_services | the batch run's services   | connected once by the executable          |
// | startup        | the interactive runner     | connected once by the executable          |
//
// The position itself is util's `g_state`, reset by util_state_reset().
#pragma once

// Both connections undone, as before the executable makes them.
void core_state_reset();
