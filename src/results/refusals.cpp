// Why a check of the verification run could not be carried out.
#include "results/refusals.h"

#include <cstring>

#include "results/run_input.h"

void refusal_note(const char* reason) {
    char* kept = run_check_summary().refusal;
    if (!reason || kept[0] != '\0') return;
    std::size_t n = std::strlen(reason);
    while (n > 0 && reason[n - 1] == ' ')
        --n;
    if (n >= sizeof CheckSummary::refusal) n = sizeof CheckSummary::refusal - 1;
    std::memcpy(kept, reason, n);
    kept[n] = '\0';
}

void refusal_clear() {
    run_check_summary().refusal[0] = '\0';
}

const char* refusal_text() {
    return run_check_summary().refusal;
}
