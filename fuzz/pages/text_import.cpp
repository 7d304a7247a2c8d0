// Feeds arbitrary bytes to the text import of internal forces, then places what it accepts in a
// force table as the import does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/load_table.h"
#include "pages/text_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ImportedForces> rows;
    std::vector<std::string> message;
    if (parse_force_text(bytes, &rows, &message) != 0) return 0;
    auto table = std::make_unique<LoadTable>();
    for (const ImportedForces& f : rows)
        load_table_add_combination(*table, f.accidental, f.kmod, f.N, f.V, f.M,
                                   f.comment.c_str());
    load_table_compact(*table);
    return 0;
}
