// The state the platform library keeps between calls, and its one reset.
//
// | file        | state                      | why it lives past a call                     |
// | ----------- | -------------------------- | -------------------------------------------- |
// | environment | the current object         | what the environment started the program on  |
// | process     | the started tools          | their end is polled by later calls           |
// | zaz_layout  | texts of the last lengths  | a cache: the directive lines use a handful   |
// |             | written (per thread)       | of lengths thousands of times                |
//
// The render part keeps no state; the window part has its own start and shutdown calls.
#pragma once

// Forgets the current object, ends and forgets every started tool and forgets the kept length
// texts, as at program start.
void platform_state_reset();
