// The "huge" position of bench/batch_run.sh opened by the whole program in hand-over mode, for the
// benchmarks that drive the interactive program headless turn by turn (needs TRN74_SOURCE_DIR).
#pragma once

#include "core/startup.h"
#include "platform/window/window.h"
#include "platform/window/window_script.h"
#include "util/program_state.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench_position {

// Writes the huge position into a fresh folder named after prefix (a mkdtemp pattern), makes it
// the working folder and lets the program read it in hand-over mode (one turn without input) on
// a headless 1280 x 960 screen. True when the program runs in hand-over mode afterwards.
inline bool open_huge_in_handover_mode(const char* prefix) {
    std::string pattern = prefix;
    if (!mkdtemp(pattern.data())) return false;
    const std::string folder = pattern;
    const std::string make =
        std::string(TRN74_SOURCE_DIR) + "/bench/batch_run.sh --make " + folder + " huge";
    if (std::system(make.c_str()) != 0) return false;
    {
        std::ifstream in(folder + "/KB1_01.x", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string batch = "#CALL\nStatik 0\n";
        if (text.rfind(batch, 0) != 0) return false;
        text.replace(0, batch.size(), "#CALL\nStatik 1\n");
        std::ofstream(folder + "/KB1_01.x", std::ios::binary) << text;
    }
    std::filesystem::current_path(folder);
    setenv("DATA", TRN74_SOURCE_DIR "/data/DATA", 1);
    setenv("EXEC", TRN74_SOURCE_DIR "/data/EXEC", 1);
    setenv("TEMP", folder.c_str(), 1);
    setenv("DRAM", (folder + "/DRAM").c_str(), 1);
    win_set_headless(1);
    win_set_screen_size(1280, 960);
    Init_Grafik_Mode();
    win_script_clear();
    win_script_idle(1);
    std::string args[] = {"trn74", "KB1", "0", "1", "0"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data()};
    program_main(5, argv);
    return g_state.session.run_mode == RUN_MODE_HANDOVER;
}

// The position opened once per program (later calls answer as the first did).
inline bool load_huge_once(const char* prefix) {
    static const bool loaded = open_huge_in_handover_mode(prefix);
    return loaded;
}

// A click on the tab of a page (1 to 7) of the main sheet.
inline void click_tab(int page) {
    win_script_click(4 + 56 * (page - 1) + 28, 30);
}

} // namespace bench_position
