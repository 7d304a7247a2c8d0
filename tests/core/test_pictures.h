// Small pictures of the frame tests: 24-bit BMP files painted by a function of (x, y).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace frametest {

// Writes a width x height BMP whose pixel (x, y), y downwards, has the colour rgb(x, y)
// (0xRRGGBB).
inline void write_bmp(const std::filesystem::path& path, int width, int height,
                      const std::function<std::uint32_t(int, int)>& rgb) {
    std::filesystem::create_directories(path.parent_path());
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t data = static_cast<std::uint32_t>(row * height);
    std::vector<unsigned char> bytes(54 + data, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + data);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, data);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb(x, y);
            unsigned char* p = &bytes[54 + (height - 1 - y) * row + x * 3];
            p[0] = c & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = (c >> 16) & 0xFF;
        }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// The colour of flag k in the test's flag sheet.
inline std::uint32_t flag_colour(int k) {
    return (static_cast<std::uint32_t>(40 + 9 * k) << 16) |
           (static_cast<std::uint32_t>(200 - 7 * k) << 8) | 90u;
}

// A flag sheet of 20 flags, 26 x 19 pixels each, flag k in flag_colour(k).
inline void write_flag_sheet(const std::filesystem::path& path) {
    write_bmp(path, 26, 19 * 20, [](int, int y) { return flag_colour(y / 19); });
}

// A toolbar picture with the header band (tab faces in seven shades) and the four sprite rows
// of the nine buttons (normal, hover, disabled, pressed), each button a framed square with a
// mark that tells the buttons apart.
inline void write_toolbar_picture(const std::filesystem::path& path) {
    write_bmp(path, 390, 203, [](int x, int y) -> std::uint32_t {
        if (y < 51) {
            if (y < 44 && x < 392) {
                const int tab = x / 56, inside = x % 56;
                if (inside < 2 || inside > 53 || y < 2) return 0xC0C0C0; // transparent key
                return 0x305070 + 0x101810 * static_cast<std::uint32_t>(tab);
            }
            return 0xDBD5CB; // the header's own transparent colour
        }
        const int row = (y - 51) / 38, inside_y = (y - 51) % 38;
        const int column = (x - 1) / 43, inside_x = (x - 1) % 43;
        if (x < 1 || inside_x >= 39 || inside_y >= 37) return 0xC0C0C0;
        if (inside_x == 0 || inside_y == 0 || inside_x == 38 || inside_y == 36) return 0x404040;
        static const std::uint32_t fill[4] = {0xE8E4DC, 0xFFF4C0, 0xD0D0D0, 0xB0C8E8};
        const bool mark =
            inside_x > 8 + column && inside_x < 14 + 2 * column && inside_y > 10 && inside_y < 26;
        if (mark) return row == 2 ? 0x909090 : 0x1050A0;
        return fill[row < 4 ? row : 0];
    });
}

} // namespace frametest
