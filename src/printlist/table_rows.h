// The rows of a table's block. Cells of the usual kinds are written by a plan per column that
// keeps what the cell above left (its field, its text), runs of rows without marks a block at a
// time, column by column; every other cell through its cell text.
#pragma once

#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "printlist/table_cells.h"

namespace table_detail {

// Writes the selected rows (sel by row; every_row: all of them). governing: the governing cells
// (column, row), underlined or, with governing_bold, bold.
void write_rows(std::FILE* file, std::span<const TableColumn> cols,
                const std::vector<ColumnWork>& work, const std::vector<int>& sel, bool every_row,
                int flags, const int* row_rule, const std::vector<std::pair<int, int>>& governing,
                bool governing_bold);

} // namespace table_detail
