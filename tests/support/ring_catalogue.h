// Test support: a ring-connector catalogue of chosen rows, read from a temporary folder.
#pragma once

#include "materials/catalogues.h"
#include "materials/materials_state.h"
#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace test_support {

// Writes ec5_ringduebel_a1.dat with the rows (each "dc hc he t r db_min db_max F") into the
// folder, makes the folder the catalogue folder and reads the ring-connector catalogue from it.
// Returns the reader's answer (1 when read). Call materials_state_reset() when done.
inline int read_ring_catalogue_rows(const TempFolder& folder,
                                    const std::vector<std::string>& rows) {
    std::string text = "# dc hc he t r db_min db_max F\n1\n" + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows)
        text += row + "\n";
    write_file(folder.path / "ec5_ringduebel_a1.dat", text);
    materials_state_reset();
    set_catalogue_folder(folder.path.string().c_str());
    return read_ring_a1_catalogue();
}

} // namespace test_support
