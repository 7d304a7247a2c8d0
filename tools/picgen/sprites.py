#!/usr/bin/env python3
"""Lays out the four sprite sheets of the connection preview and writes both their drawing
(program/sprite_sheets.pic, drawn by picgen.py) and the sprite tables the program reads
(src/pages/sprite_tables.h), so that the two always agree.

Usage: sprites.py   (run from anywhere; paths are taken relative to this file)

Every sheet holds one sprite per table row: a source rectangle x1, y1, x2, y2 (both corners
inside) and its anchor, the centre of the rectangle. A few rows are fixed (the positions the
program has always used); the others are packed in shelves around them, row after row, two
pixels apart, on the sheet's transparent colour.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def centre(x1, y1, x2, y2):
    return (x1 + x2 + 1) // 2, (y1 + y2 + 1) // 2


def pack(sizes, fixed, width):
    """sizes: [(w, h)] per row; fixed: {row: (x1, y1, x2, y2, ax, ay)}; width: sheet width.
    Returns the rows [(x1, y1, x2, y2, ax, ay)]."""
    rows = [None] * len(sizes)
    taken = []
    for r, f in fixed.items():
        rows[r] = f
        taken.append(f[:4])

    def free(x1, y1, x2, y2):
        return all(x2 + 2 < a or x1 > c + 2 or y2 + 2 < b or y1 > d + 2 for a, b, c, d in taken)

    x, y, shelf = 1, 1, 0
    for r, (w, h) in enumerate(sizes):
        if rows[r]:
            continue
        while True:
            if x + w - 1 > width - 2:
                x, y, shelf = 1, y + shelf + 3, 0
                continue
            if free(x, y, x + w - 1, y + h - 1):
                break
            x += 1
        rect = (x, y, x + w - 1, y + h - 1)
        rows[r] = rect + centre(*rect)
        taken.append(rect)
        x += w + 3
        shelf = max(shelf, h)
    return rows


def extent(*tables):
    xs = [row[2] for t in tables for row in t]
    ys = [row[3] for t in tables for row in t]
    return max(xs) + 3, max(ys) + 3


# --- drawing of one sprite, as picgen commands ------------------------------------------------

def nail_head(x1, y1, x2, y2):
    w, h = x2 - x1 + 1, y2 - y1 + 1
    cx, cy = (x1 + x2 + 1) / 2, (y1 + y2 + 1) / 2
    r = min(w, h) / 2
    if r < 2:
        return [f"rect {x1} {y1} {x2} {y2} fastener"]
    out = [f"disc {cx - 0.5} {cy - 0.5} {r} steel", f"ring {cx - 0.5} {cy - 0.5} {r} 1 fastener"]
    if r >= 4:
        out.append(f"disc {cx - 0.5 - r / 3} {cy - 0.5 - r / 3} {r / 4} steellight")
    return out


def screw_head(x1, y1, x2, y2):
    out = nail_head(x1, y1, x2, y2)
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    r = (x2 - x1 + 1) / 2
    if r >= 5:
        out.append(f"ngon {cx} {cy} {r * 0.4} 6 90 fastener")
        out.append(f"disc {cx} {cy} {r * 0.18} steeldark")
    else:
        out.append(f"rect {round(cx)} {round(cy)} {round(cx)} {round(cy)} fastener")
    return out


def hex_head(x1, y1, x2, y2, nut):
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    rc = (x2 - x1 + 1) / 2          # across corners / 2 (corners left and right)
    out = [f"ngon {cx} {cy} {rc} 6 0 steel"]
    out.append(f"ngon {cx} {cy} {rc * 0.86} 6 0 steellight")
    out.append(f"ngon {cx} {cy} {rc * 0.78} 6 0 steel")
    s = rc * 0.55                   # the bolt: about the hexagon's inner circle / 1.5
    if nut:
        out.append(f"disc {cx} {cy} {s} steeldark")
        if s >= 4:
            out.append(f"ring {cx} {cy} {s * 0.75} 1 fastener")
            out.append(f"disc {cx} {cy} {s * 0.45} steel")
    else:
        out.append(f"ring {cx} {cy} {rc * 0.78} 1 steeldark")
    # outline of the hexagon
    pts = []
    for k in range(6):
        a = math.radians(60 * k)
        pts.append(f"{cx + 0.5 + rc * math.cos(a):.1f} {cy + 0.5 - rc * math.sin(a):.1f}")
    out.append("outline fastener " + " ".join(pts))
    return out


def washer(x1, y1, x2, y2):
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    r = (x2 - x1 + 1) / 2
    return [f"disc {cx} {cy} {r} steellight", f"ring {cx} {cy} {r} 1 steeldark",
            f"ring {cx} {cy} {r * 0.8} 1 steel", f"disc {cx} {cy} {r * 0.38} steeldark"]


# --- the four sheets ---------------------------------------------------------------------------

def nail_table():
    sizes = [(r + 2, r + 2) for r in range(18)]
    fixed = {0: (6, 5, 7, 7, 7, 6), 8: (69, 1, 79, 11, 74, 6), 17: (64, 31, 82, 49, 73, 40)}
    return pack(sizes, fixed, 86)


def structural_screw_table():
    sizes = [(2 * r + 7, 2 * r + 7) for r in range(28)]
    fixed = {0: (98, 94, 104, 100, 101, 97), 27: (126, 231, 188, 292, 157, 261)}
    return pack(sizes, fixed, 192)


def metric_size(r):
    """Shank diameter in pixels of a metric-screw row: 7; 10 to 56 in steps of 2; 60 to 88."""
    if r == 0:
        return 7
    if r <= 24:
        return 2 * r + 8
    return 56 + 4 * (r - 24)


def metric_screw_tables():
    sizes = []
    for r in range(33):
        w = 2 * metric_size(r) + 3
        sizes += [(w, round(w * 0.866)), (w, round(w * 0.866))]   # sheet 1, sheet 0
    fixed = {0: (1, 2, 17, 16, 9, 9), 1: (21, 2, 37, 16, 29, 9),
             65: (1157, 431, 1332, 582, 1244, 507)}
    both = pack(sizes, fixed, 1336)
    return both[0::2], both[1::2]


def washer_table():
    sizes = [(10 * r + 13, 10 * r + 13) for r in range(32)]
    fixed = {0: (3244, 790, 3256, 802, 3250, 796), 31: (2849, 158, 3171, 479, 3010, 319)}
    return pack(sizes, fixed, 3260)


def sheet(name, key, tables_and_drawers, comment):
    tables = [t for t, _ in tables_and_drawers]
    w, h = extent(*tables)
    lines = [f"# {name}: {comment}", f"size {w} {h}", f"fill {key}"]
    for table, draw in tables_and_drawers:
        for row in table:
            lines += draw(*row[:4])
    lines.append(f"save8 EXEC/9R-Trn74/DATA/{name}")
    return lines


def c_table(name, rows, comment):
    out = [f"// {comment}", f"inline constexpr SpriteRect {name}[{len(rows)}] = {{"]
    for r in rows:
        out.append("    {" + ", ".join(str(v) for v in r) + "},")
    out.append("};")
    return out


def main():
    nails = nail_table()
    ks = structural_screw_table()
    m1, m0 = metric_screw_tables()
    wash = washer_table()
    pic = ["# The sprite sheets of the connection preview, written by tools/picgen/sprites.py",
           "# together with src/pages/sprite_tables.h; edit sprites.py, not this file.", ""]
    pic += sheet("Nagel_in_Pixel.bmp", "keygreen", [(nails, nail_head)],
                 "nail heads of 2 to 19 pixels, one per row of the table") + [""]
    pic += sheet("KS-Schrauben_in_Pixel.bmp", "keygreen", [(ks, screw_head)],
                 "heads of structural screws with their recess, 7 to 63 pixels") + [""]
    pic += sheet("M-Schrauben_in_Pixel.bmp", "keygreen2",
                 [(m1, lambda *r: hex_head(*r, False)), (m0, lambda *r: hex_head(*r, True))],
                 "hexagon heads (sheet 1) and nuts with the bolt's end (sheet 0) of metric "
                 "screws, corners left and right") + [""]
    pic += sheet("Unterlegscheiben_in_Pixel.bmp", "keygreen2", [(wash, washer)],
                 "washers of 13 to 323 pixels")
    with open(os.path.join(HERE, "program", "sprite_sheets.pic"), "w") as f:
        f.write("\n".join(pic) + "\n")

    h = ["// Sprite tables of the preview's fastener pictures. Written by tools/picgen/sprites.py",
         "// together with the sheets they describe; do not edit by hand.",
         "//",
         "// Each row is the source rectangle x1, y1, x2, y2 of one sprite in its sheet (both",
         "// corners inside) and the anchor ax, ay, the point placed on the fastener's position.",
         "#pragma once", "", "// clang-format off", "",
         "struct SpriteRect {", "    int x1, y1, x2, y2, ax, ay;", "};", "",
         'inline constexpr const char* NAIL_SPRITE_SHEET = "Nagel_in_Pixel.bmp";',
         'inline constexpr const char* STRUCTURAL_SCREW_SPRITE_SHEET = "KS-Schrauben_in_Pixel.bmp";',
         'inline constexpr const char* METRIC_SCREW_SPRITE_SHEET = "M-Schrauben_in_Pixel.bmp";',
         'inline constexpr const char* WASHER_SPRITE_SHEET = "Unterlegscheiben_in_Pixel.bmp";', "",
         "// Transparent colours (red, green, blue) of the sheets.",
         "inline constexpr int NAIL_SPRITE_KEY[3] = {0, 128, 0};",
         "inline constexpr int STRUCTURAL_SCREW_SPRITE_KEY[3] = {0, 128, 0};",
         "inline constexpr int METRIC_SCREW_SPRITE_KEY[3] = {0, 130, 0};",
         "inline constexpr int WASHER_SPRITE_KEY[3] = {0, 130, 0};", ""]
    h += c_table("nail_sprites", nails, "Nail heads: row = pixel size - 2 (sizes 2 to 19).") + [""]
    h += c_table("structural_screw_sprites", ks,
                 "Structural-screw heads: row = (min(e, 60) - 6) / 2, e the size rounded up to "
                 "even.") + [""]
    h += ["// Metric screws: [1] hexagon heads, [0] nuts with the bolt's end; row 0 for 7 pixels,",
          "// e / 2 - 4 for 8 to 56, (s - 56) / 4 + 24 above (s rounded to a multiple of 4, at "
          "most 88).",
          f"inline constexpr SpriteRect metric_screw_sprites[2][{len(m0)}] = {{"]
    for t in (m0, m1):
        h.append("    {")
        for r in t:
            h.append("        {" + ", ".join(str(v) for v in r) + "},")
        h.append("    },")
    h += ["};", ""]
    h += c_table("washer_sprites", wash,
                 "Washers: row = min((size + 5) / 10 - 1, 31) (integer division).")
    h += ["", "// clang-format on"]
    with open(os.path.join(ROOT, "src", "pages", "sprite_tables.h"), "w") as f:
        f.write("\n".join(h) + "\n")


if __name__ == "__main__":
    main()
