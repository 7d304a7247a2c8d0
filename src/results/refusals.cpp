// Why a check of the verification run could not be carried out.
#include "results/refusals.h"

#include <cstring>

void RefusalNote::note(const char* reason) {
    if (!reason || !text.empty()) return;
    std::size_t n = std::strlen(reason);
    while (n > 0 && reason[n - 1] == ' ')
        --n;
    if (n > REFUSAL_LENGTH) n = REFUSAL_LENGTH;
    text.assign(reason, n);
}
