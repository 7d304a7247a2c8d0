// Screen fonts (DejaVu through SDL2_ttf) and text drawing.
#include "platform/window/window_internal.h"

#include "platform/base/font_glyphs.h"
#include "platform/window/font_generation.h"
#include "util/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The metrics of the font in use, set by each font change and read by the text layout.
int RFONT_HEIGHT = 13;
int RFONT_WIDTH = 7;
int RFONT_SPACE = 1;

namespace win {
namespace {

struct Face {
    const char* file;
    int size;
};
// Faces by the low byte of the font code: 4096 the standard font, 4097 the larger font of page
// titles, 4098 the small font of units, indices and explanation lines.
constexpr Face FACES[] = {
    {"DejaVuSans.ttf", 11},      // 0 standard
    {"DejaVuSans.ttf", 13},      // 1 large (titles)
    {"DejaVuSans.ttf", 9},       // 2 small
    {"DejaVuSansMono.ttf", 11},  // 3 fixed pitch
    {"DejaVuSans-Bold.ttf", 14}, // 4 title
    {"DejaVuSans-Bold.ttf", 11}, // 5 bold
};
constexpr int FACE_COUNT = sizeof FACES / sizeof FACES[0];

struct FontState {
    std::map<int, TTF_Font*> open; // face index (+ 100 for bold) -> font
    int current = 4096;
    std::vector<int> stack;
    bool missing_reported = false;
    int generation = 0; // counts the closings of the open fonts
};

FontState& fs() {
    // Never destroyed: the exit handler closes the fonts.
    static auto* f = new FontState;
    return *f;
}

std::string font_folder() {
    if (const char* dir = std::getenv("TRN74_FONT_DIR")) return dir;
    return "/usr/share/fonts/truetype/dejavu";
}

int face_of(int code) {
    int face = code & 0xFF;
    if (face >= FACE_COUNT) face = 0;
    if ((code & 0x10000) && face == 0) face = 5;
    return face;
}

} // namespace

int face_of_code(int code) {
    return face_of(code);
}

TTF_Font* open_face(int face, int size) {
    if (TTF_WasInit() == 0) TTF_Init();
    std::string path = font_folder() + "/" + FACES[std::clamp(face, 0, FACE_COUNT - 1)].file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    return font;
}

namespace {

TTF_Font* font_of(int code) {
    FontState& f = fs();
    int face = face_of(code);
    auto it = f.open.find(face);
    if (it != f.open.end()) return it->second;
    if (TTF_WasInit() == 0) TTF_Init();
    std::string path = font_folder() + "/" + FACES[face].file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), FACES[face].size);
    if (!font && !f.missing_reported) {
        f.missing_reported = true;
        std::fprintf(stderr, "screen font %s missing: %s\n", path.c_str(), TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    f.open[face] = font;
    return font;
}

void update_metrics() {
    TTF_Font* font = font_of(fs().current);
    if (!font) {
        RFONT_HEIGHT = 13;
        RFONT_WIDTH = 7;
        return;
    }
    RFONT_HEIGHT = TTF_FontLineSkip(font);
    int w = 7;
    TTF_SizeUTF8(font, "0", &w, nullptr);
    RFONT_WIDTH = w;
    RFONT_SPACE = 1;
}

std::string utf8_of(const char* text, int n) {
    if (!text) return {};
    std::size_t len = std::strlen(text);
    if (n >= 0 && static_cast<std::size_t>(n) < len) len = static_cast<std::size_t>(n);
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < len; ++i) {
        char32_t glyph = font_special_glyph(static_cast<unsigned char>(text[i]));
        if (!glyph) continue;
        out += cp437::to_utf8(std::string_view(text + start, i - start));
        cp437::append_utf8(out, glyph);
        start = i + 1;
    }
    out += cp437::to_utf8(std::string_view(text + start, len - start));
    return out;
}

SDL_Surface* render(const char* text, int n) {
    TTF_Font* font = font_of(fs().current);
    std::string utf8 = utf8_of(text, n);
    if (!font || utf8.empty()) return nullptr;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    if (!surf) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    return conv;
}

} // namespace

void graphic_text_shutdown();

void fonts_shutdown() {
    graphic_text_shutdown();
    FontState& f = fs();
    for (auto& [face, font] : f.open)
        if (font) TTF_CloseFont(font);
    f.open.clear();
    f.stack.clear();
    f.current = 4096;
    ++f.generation;
}

void draw_text_rgb(int x, int baseline, const char* text, int n, std::uint32_t rgb) {
    ensure_init();
    SDL_Surface* surf = render(text, n);
    if (!surf) return;
    TTF_Font* font = font_of(fs().current);
    int top = baseline - TTF_FontAscent(font) + 1;
    SDL_LockSurface(surf);
    for (int r = 0; r < surf->h; ++r) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(surf->pixels) + r * surf->pitch);
        for (int c = 0; c < surf->w; ++c) {
            int alpha = static_cast<int>(row[c] >> 24);
            if (alpha) blend_pixel(x + c, top + r, rgb, alpha);
        }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
}

} // namespace win

using namespace win;

void Init_RFont() {
    fs().current = 4096;
    fs().stack.clear();
    update_metrics();
}

void Set_RFont(int font) {
    fs().current = font;
    update_metrics();
}

void Pop_RFont(int font) {
    FontState& f = fs();
    if (f.stack.size() < 1000) f.stack.push_back(f.current);
    f.current = font;
    update_metrics();
}

void Push_RFont() {
    FontState& f = fs();
    if (f.stack.empty()) return;
    f.current = f.stack.back();
    f.stack.pop_back();
    update_metrics();
}

int win_current_font() {
    return fs().current;
}

int win_font_generation() {
    return fs().generation;
}

int pxQTxX(const char* text, int n) {
    TTF_Font* font = font_of(fs().current);
    std::string utf8 = utf8_of(text, n);
    if (!font || utf8.empty()) return 0;
    int w = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr) != 0) return 0;
    return w;
}

void pxText(int x, int y, const char* text, int n) {
    draw_text_rgb(x, y, text, n, rgb_of(st().colour));
}

void pxBTxt(int x, int y, int, int, const char* text, int n, int orientation) {
    ensure_init();
    int turns = orientation == 256 ? 1 : orientation == 512 ? 2 : orientation == 1024 ? 3 : 0;
    if (turns == 0) {
        pxText(x, y, text, n);
        return;
    }
    SDL_Surface* surf = render(text, n);
    if (!surf) return;
    TTF_Font* font = font_of(fs().current);
    int asc = TTF_FontAscent(font);
    std::uint32_t rgb = rgb_of(st().colour);
    SDL_LockSurface(surf);
    for (int r = 0; r < surf->h; ++r) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(surf->pixels) + r * surf->pitch);
        for (int c = 0; c < surf->w; ++c) {
            int alpha = static_cast<int>(row[c] >> 24);
            if (!alpha) continue;
            int u = c, v = r - asc; // along the text, across (baseline 0)
            int px, py;
            if (turns == 1) {
                px = x + v;
                py = y - u;
            } else if (turns == 2) {
                px = x - u;
                py = y - v;
            } else {
                px = x - v;
                py = y + u;
            }
            blend_pixel(px, py, rgb, alpha);
        }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
}

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int) {
    Pop_RFont(font == 0 ? 4096 : font);
    pxText(x, y, text, -1);
    Push_RFont();
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int) {
    ensure_init();
    // A sunken (style 4) or raised frame of two pixels.
    std::uint32_t dark = rgb_of(GetQELColor(-3)), darker = rgb_of(GetQELColor(-15));
    std::uint32_t light = rgb_of(GetQELColor(-2)), mid = rgb_of(GetQELColor(-1));
    bool sunken = style == 4;
    std::uint32_t tl1 = sunken ? dark : light, tl2 = sunken ? darker : mid;
    std::uint32_t br1 = sunken ? light : darker, br2 = sunken ? mid : dark;
    for (int x = x1; x <= x2; ++x) {
        put_pixel(x, y1, tl1);
        put_pixel(x, y2, br1);
    }
    for (int y = y1; y <= y2; ++y) {
        put_pixel(x1, y, tl1);
        put_pixel(x2, y, br1);
    }
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        put_pixel(x, y1 + 1, tl2);
        put_pixel(x, y2 - 1, br2);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        put_pixel(x1 + 1, y, tl2);
        put_pixel(x2 - 1, y, br2);
    }
}

// ---- graphic text ----

namespace {

struct GraphicText {
    double height = 12.0, expansion = 1.0, spacing = 0.0, angle = 0.0;
    int font = 4096;
    std::map<std::pair<int, int>, TTF_Font*> sized; // (face, pixel size)
};

GraphicText& gt() {
    static auto* g = new GraphicText;
    return *g;
}

TTF_Font* sized_font() {
    GraphicText& g = gt();
    int face = win::face_of_code(g.font);
    int size = std::clamp(static_cast<int>(g.height + 0.5), 4, 200);
    auto key = std::make_pair(face, size);
    auto it = g.sized.find(key);
    if (it != g.sized.end()) return it->second;
    TTF_Font* font = win::open_face(face, size);
    g.sized[key] = font;
    return font;
}

// Renders the text character by character into an alpha canvas; returns its width.
int compose(const char* text, std::vector<unsigned char>* canvas, int* height, int* ascent) {
    TTF_Font* font = sized_font();
    if (!font || !text) return 0;
    GraphicText& g = gt();
    *height = TTF_FontHeight(font);
    *ascent = TTF_FontAscent(font);
    std::vector<SDL_Surface*> glyphs;
    std::vector<int> xs;
    double x = 0.0;
    for (const char* p = text; *p; ++p) {
        std::string utf8 = utf8_of(p, 1);
        int w = 0;
        TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr);
        SDL_Surface* surf = nullptr;
        if (*p != ' ') {
            SDL_Color white{255, 255, 255, 255};
            if (SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), white)) {
                surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
            }
        }
        glyphs.push_back(surf);
        xs.push_back(static_cast<int>(x));
        x += w * g.expansion + g.spacing * g.height;
    }
    int width = std::max(0, static_cast<int>(x + 0.5));
    if (canvas) {
        canvas->assign(static_cast<std::size_t>(width + 1) * (*height), 0);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            SDL_Surface* surf = glyphs[i];
            if (!surf) continue;
            SDL_LockSurface(surf);
            int gw = static_cast<int>(surf->w * g.expansion + 0.5);
            for (int r = 0; r < std::min(surf->h, *height); ++r) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const unsigned char*>(surf->pixels) + r * surf->pitch);
                for (int c = 0; c < gw; ++c) {
                    int sc = std::min(surf->w - 1, static_cast<int>(c / g.expansion));
                    int cx = xs[i] + c;
                    if (cx > width) break;
                    unsigned char a = static_cast<unsigned char>(row[sc] >> 24);
                    auto& dst = (*canvas)[static_cast<std::size_t>(r) * (width + 1) + cx];
                    dst = std::max(dst, a);
                }
            }
            SDL_UnlockSurface(surf);
        }
    }
    for (SDL_Surface* surf : glyphs)
        if (surf) SDL_FreeSurface(surf);
    return width;
}

} // namespace

namespace win {
void graphic_text_shutdown() {
    for (auto& [key, font] : gt().sized)
        if (font) TTF_CloseFont(font);
    gt().sized.clear();
}
} // namespace win

void pxChH(double height) {
    gt().height = height > 0 ? height : 12.0;
}
void pxExpF(double expansion) {
    gt().expansion = expansion > 0 ? expansion : 1.0;
}
void pxSpac(double spacing) {
    gt().spacing = spacing;
}
void pxOrnt(double angle) {
    gt().angle = angle;
}
void pxSFnt(int font) {
    gt().font = font;
}

int pxQGTX(const char* text, double) {
    int h = 0, a = 0;
    return compose(text, nullptr, &h, &a);
}

void pxGBTt(int x, int y, const char* text, int alignment) {
    win::ensure_init();
    std::vector<unsigned char> canvas;
    int h = 0, ascent = 0;
    int w = compose(text, &canvas, &h, &ascent);
    if (w <= 0 || h <= 0) return;
    int horizontal = alignment / 100, vertical = (alignment / 10) % 10;
    // Anchor inside the canvas (u along the text, v downwards from the canvas top).
    double au = horizontal == 2 ? w / 2.0 : horizontal == 3 ? w : 0.0;
    double av = vertical == 2 ? ascent / 2.0 : vertical == 3 ? 0.0 : ascent;
    double c = std::cos(gt().angle), s = std::sin(gt().angle);
    std::uint32_t rgb = win::rgb_of(win::st().colour);
    // Screen offset of a canvas point: along (c, -s), across (s, c).
    double reach = std::hypot(w, h) + 2;
    for (int dy = static_cast<int>(-reach); dy <= reach; ++dy)
        for (int dx = static_cast<int>(-reach); dx <= reach; ++dx) {
            double u = dx * c - dy * s + au, v = dx * s + dy * c + av;
            int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            if (iu < 0 || iv < 0 || iu > w || iv >= h) continue;
            int alpha = canvas[static_cast<std::size_t>(iv) * (w + 1) + iu];
            if (alpha) win::blend_pixel(x + dx, y + dy, rgb, alpha);
        }
}
