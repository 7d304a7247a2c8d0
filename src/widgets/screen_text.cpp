#include "widgets/screen_text.h"

#include "widgets/widget_context.h"

#include "platform/window/font_generation.h"
#include "platform/window/window.h"

int text_pixel_width(const char* text) {
    return text ? pxQTxX(text, -1) : 0;
}

int measure_text_in_font(const char* text, int font) {
    if (!text) return 0;
    TextWidthCache& cache = widget_context().text_widths;
    const int generation = win_font_generation();
    if (cache.font_generation != generation) {
        cache.widths.clear();
        cache.font_generation = generation;
    }
    cache.key.assign(reinterpret_cast<const char*>(&font), sizeof font);
    cache.key.append(text);
    if (auto it = cache.widths.find(cache.key); it != cache.widths.end()) return it->second;
    Pop_RFont(font);
    const int w = text_pixel_width(text);
    Push_RFont();
    if (cache.widths.size() >= TEXT_WIDTH_CACHE_LIMIT) cache.widths.clear();
    cache.widths.emplace(cache.key, w);
    return w;
}
