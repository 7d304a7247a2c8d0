// The state the platform library keeps between calls, and its one reset.
//
// | file        | state                      | why it lives past a call                     |
// | ----------- | -------------------------- | -------------------------------------------- |
// | environment | the current object         | what the environment started the program on  |
// | process     | the started tools          | their end is polled by later calls           |
//
// The render part keeps no state; the window part has its own start and shutdown calls.
#pragma once

// Forgets the current object and ends and forgets every started tool, as at program start.
void platform_state_reset();
