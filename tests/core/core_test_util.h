// Helpers of the core tests: a temporary environment tree with the shipped annexes and
// catalogues, a working folder, and a fresh program state.
#pragma once

#include "annex/nad_test_util.h"
#include "materials/catalogues.h"
#include "support/temp_folder.h"
#include "util/program_state.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace coretest {

// Environment tree (DATA with the built-in annexes, DRAM, EXEC), the shipped catalogues loaded,
// the current folder changed to a fresh working folder, and the program state reset.
class Position {
public:
    Position() : previous_(std::filesystem::current_path()) {
        env_.install_builtins();
        load_fastener_catalogues(TRN74_DATA "/EXEC/9R-Trn74/DATA");
        std::filesystem::current_path(work_.path);
        std::snprintf(g_state.component_id, sizeof g_state.component_id, "KB1");
        g_state.file_number = 1;
        std::snprintf(g_state.session.input_path, sizeof g_state.session.input_path, "KB1_01.inp");
        std::snprintf(g_state.session.handover_path, sizeof g_state.session.handover_path,
                      "KB1_01.x");
    }
    ~Position() {
        std::filesystem::current_path(previous_);
    }
    std::filesystem::path path(const std::string& name) const { return work_.path / name; }
    static std::string messages() { return nadtest::Environment::messages(); }

private:
    std::filesystem::path previous_;
    nadtest::Environment env_;
    test_support::TempFolder work_{"trn74_core"};
};

inline std::string fixture(const std::string& name) {
    return std::string(TRN74_FIXTURES) + "/core/" + name;
}

} // namespace coretest
