// Feeds arbitrary bytes to the annex-file reader, the loader (its range checks and the line it
// names for a value out of range), the legacy section readers, the embedded-annex reader and the
// wind and snow value reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "annex/nad_ec0.h"
#include "annex/nad_ec2.h"
#include "annex/nad_ec3.h"
#include "annex/nad_ec5.h"
#include "annex/nad_ec69.h"
#include "annex/nad_file.h"
#include "annex/nad_legacy.h"
#include "annex/nad_record.h"
#include "annex/nad_wusl.h"

namespace {

// A user folder (DRAM) of the run's own, removed at its end: the loader reads NADS/1.NAD there.
std::string user_annex_file() {
    static std::string folder;
    if (folder.empty()) {
        char name[] = "/tmp/trn74_nad_fuzz_XXXXXX";
        if (!::mkdtemp(name)) return {};
        folder = name;
        std::filesystem::create_directory(folder + "/NADS");
        ::setenv("DRAM", folder.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
    }
    return folder + "/NADS/1.NAD";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string path = user_annex_file(); !path.empty()) {
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
            const bool written = std::fwrite(data, 1, size, out) == size;
            if (std::fclose(out) == 0 && written) {
                static NationalAnnex loaded;
                NadReadError error;
                nad_file_load(1, nullptr, &loaded, &error);
            }
        }
    }
    std::FILE* file = std::tmpfile();
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);

    static NationalAnnex annex;
    nad_sections_defaults(annex);
    NadReadError error;
    if (nad_file_read(file, &annex, &error)) nad_check_design_values(&annex, &error.what);

    // Legacy forms, each searched from the start.
    std::rewind(file);
    nad_ec2_read(file, &annex.ec2);
    nad_ec3_read(file, &annex.ec3, 0);
    nad_ec5_read(file, &annex.ec5, 0);
    nad_ec0_read(file, &annex.ec0, 0);
    std::rewind(file);
    nad_ec6_read(file, &annex.ec6);
    nad_ec9_read(file, &annex.ec9);

    nad_legacy_reset();
    nad_legacy_read_embedded(file);
    nad_legacy_reset();

    // Wind and snow values into one defined table.
    static NadWuslTable table;
    static double values[6];
    table.columns = 3;
    table.lines = 2;
    table.values = values;
    table.value_title = nullptr;
    NadEc1Section ec1;
    ec1.tables[0] = &table;
    std::rewind(file);
    nad_wusl_read_values(file, &ec1);
    std::free(table.value_title);
    std::fclose(file);
    return 0;
}
