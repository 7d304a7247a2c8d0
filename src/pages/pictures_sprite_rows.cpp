#include "pages/pictures_sprite_rows.h"

namespace {

// A square picture of `size` pixels with its top left corner at (x, y).
constexpr SpriteRow square(int x, int y, int size) {
    return {x, y, x + size - 1, y + size - 1, x + size / 2, y + size / 2};
}

// Pictures of growing size side by side in one strip of the sheet; sizes[k] for row k. The
// makers below put the rows whose places in the sheets are fixed back in their places.
template <int N> constexpr std::array<SpriteRow, N> strip(int x0, int y0, const int (&sizes)[N]) {
    std::array<SpriteRow, N> rows{};
    int x = x0;
    for (int k = 0; k < N; ++k) {
        rows[static_cast<std::size_t>(k)] = square(x, y0, sizes[k]);
        x += sizes[k] + 2;
    }
    return rows;
}

constexpr int nail_sizes[NAIL_SPRITE_ROWS] = {2,  3,  4,  5,  6,  7,  8,  9,  11,
                                              12, 13, 14, 15, 16, 17, 18, 19, 19};

constexpr std::array<SpriteRow, NAIL_SPRITE_ROWS> make_nail_rows() {
    auto rows = strip<NAIL_SPRITE_ROWS>(100, 60, nail_sizes);
    rows[0] = {6, 5, 7, 7, 7, 6};
    rows[8] = {69, 1, 79, 11, 74, 6};
    rows[17] = {64, 31, 82, 49, 73, 40};
    return rows;
}

constexpr std::array<SpriteRow, STRUCTURAL_SCREW_SPRITE_ROWS> make_structural_rows() {
    int sizes[STRUCTURAL_SCREW_SPRITE_ROWS] = {};
    for (int k = 0; k < STRUCTURAL_SCREW_SPRITE_ROWS; ++k)
        sizes[k] = 7 + 2 * k; // rows by even sizes 6 .. 60
    auto rows = strip<STRUCTURAL_SCREW_SPRITE_ROWS>(200, 300, sizes);
    rows[0] = {98, 94, 104, 100, 101, 97};
    rows[27] = {126, 231, 188, 292, 157, 261};
    return rows;
}

constexpr std::array<SpriteRow, METRIC_SCREW_SPRITE_ROWS> make_metric_rows(int sheet) {
    int sizes[METRIC_SCREW_SPRITE_ROWS] = {};
    for (int k = 0; k < METRIC_SCREW_SPRITE_ROWS; ++k)
        sizes[k] = k < 25 ? 15 + 2 * k : 64 + 4 * (k - 24); // sizes 7 .. 56, then 60 .. 88
    auto rows = strip<METRIC_SCREW_SPRITE_ROWS>(1, sheet == 1 ? 600 : 800, sizes);
    if (sheet == 1) {
        rows[0] = {1, 2, 17, 16, 9, 9};
    } else {
        rows[0] = {21, 2, 37, 16, 29, 9};
        rows[32] = {1157, 431, 1332, 582, 1244, 507};
    }
    return rows;
}

constexpr std::array<SpriteRow, WASHER_SPRITE_ROWS> make_washer_rows() {
    int sizes[WASHER_SPRITE_ROWS] = {};
    for (int k = 0; k < WASHER_SPRITE_ROWS; ++k)
        sizes[k] = 13 + 10 * k;
    auto rows = strip<WASHER_SPRITE_ROWS>(1, 1000, sizes);
    rows[0] = {3244, 790, 3256, 802, 3250, 796};
    rows[31] = {2849, 158, 3171, 479, 3010, 319};
    return rows;
}

} // namespace

const std::array<SpriteRow, NAIL_SPRITE_ROWS> nail_sprite_rows = make_nail_rows();
const std::array<SpriteRow, STRUCTURAL_SCREW_SPRITE_ROWS> structural_screw_sprite_rows =
    make_structural_rows();
const std::array<SpriteRow, METRIC_SCREW_SPRITE_ROWS> metric_screw_sprite_rows_1 =
    make_metric_rows(1);
const std::array<SpriteRow, METRIC_SCREW_SPRITE_ROWS> metric_screw_sprite_rows_0 =
    make_metric_rows(0);
const std::array<SpriteRow, WASHER_SPRITE_ROWS> washer_sprite_rows = make_washer_rows();
