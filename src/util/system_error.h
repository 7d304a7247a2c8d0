// The reasons the system gives for a failed file operation, in German as every other message of
// the program: the user reads why a position cannot be written or locked in the program's own
// language, never in the system's English.
#pragma once

#include <string>

// The reason of the errno value error in code page 437 ("keine Berechtigung"); a value without
// its own text gives "Systemfehler N", which names the number for whoever looks it up.
std::string system_error_reason(int error);
