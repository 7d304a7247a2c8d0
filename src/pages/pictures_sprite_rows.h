// Rows of the four sprite sheets of the fastener pictures: each row is the source rectangle of
// one picture size in its sheet and the anchor point that is placed on the fastener.
#pragma once

#include <array>

struct SpriteRow {
    int x1, y1, x2, y2; // source rectangle in the sheet, both corners included
    int ax, ay;         // anchor: the centre of the rectangle
};

inline constexpr int NAIL_SPRITE_ROWS = 18;
inline constexpr int STRUCTURAL_SCREW_SPRITE_ROWS = 28;
inline constexpr int METRIC_SCREW_SPRITE_ROWS = 33;
inline constexpr int WASHER_SPRITE_ROWS = 32;

extern const std::array<SpriteRow, NAIL_SPRITE_ROWS> nail_sprite_rows;
extern const std::array<SpriteRow, STRUCTURAL_SCREW_SPRITE_ROWS> structural_screw_sprite_rows;
// Sheet 1 and sheet 0 of the metric-screw picture (two tables of the same shape).
extern const std::array<SpriteRow, METRIC_SCREW_SPRITE_ROWS> metric_screw_sprite_rows_1;
extern const std::array<SpriteRow, METRIC_SCREW_SPRITE_ROWS> metric_screw_sprite_rows_0;
extern const std::array<SpriteRow, WASHER_SPRITE_ROWS> washer_sprite_rows;
