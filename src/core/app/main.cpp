// Entry point of the connection-design program.
#include "core/app/interactive_module.h"
#include "core/startup.h"

#include <clocale>

int main(int argc, char** argv) {
    // Files are written and read with "%lf" and "%.2f": the decimal point must never depend on
    // the user's locale. (The C++ global locale starts as the classic one and nothing sets
    // another.)
    std::setlocale(LC_ALL, "C");
    return program_run(argc, argv, run_interactive_module);
}
