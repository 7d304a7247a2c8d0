// Feeds arbitrary bytes to the input-file reader and its upgrades, then writes the state of a
// complete reading again, so that a value read outside a table or a broken text would show up as
// a sanitizer report. A refused reading is never designed or saved by a batch run; skipping its
// writing keeps the target fast. Whatever the bytes, the rows and columns of every fastener type
// and the number of side members are whole numbers afterwards: a decimal there is refused, never
// cut (the dictionary beside this target offers such decimals).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/input_file.h"
#include "util/messages.h"
#include "util/program_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int quiet = msg_set_output_mode(MSG_OUT_DISCARD);
    (void)quiet;
    std::FILE* file = std::tmpfile();
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    reset_input_to_defaults(g_state);
    g_state.session.read_error.clear();
    const int version = input_file_read(file, "fuzz.inp");
    std::fclose(file);
    const ConnectionInput& in = g_state.input;
    const auto whole = [](double v) { return std::isfinite(v) && v == std::trunc(v); };
    for (int t = 0; t < FASTENER_TYPE_COUNT; ++t)
        if (!whole(in.rows[t]) || !whole(in.rafter_columns[t]) || !whole(in.collar_columns[t]))
            std::abort();
    if (!whole(in.side_member_count)) std::abort();
    input_file_after_reading(version);
    std::FILE* out = g_state.session.read_error.empty() ? std::fopen("/dev/null", "w") : nullptr;
    if (out) {
        input_file_write(out);
        std::fclose(out);
    }
    return 0;
}
