#include "toolslib/grades/choice_lists.h"

#include "toolslib/grades/concrete_grades.h"
#include "toolslib/sheets/builders.h"

#include "platform/window/window.h"

#include <cstring>

namespace {

enum Tint { GREEN, BLACK, BROWN, ORANGE, BLUE };

int colour_of(Tint t) {
    switch (t) {
    case GREEN:
        return Nearest_Color_Index(0, 164, 0);
    case BROWN:
        return Nearest_Color_Index(155, 126, 66);
    case ORANGE:
        return Nearest_Color_Index(234, 164, 0);
    case BLUE:
        return Nearest_Color_Index(0, 0, 255);
    default:
        return BLACK_CI;
    }
}

// The tints are kept as the colour words until a list is shown: colours are looked up then.
void add(ChoiceList* list, const char* text, Tint tint, int flags, int code) {
    std::size_t at =
        static_cast<std::size_t>(list->count) * static_cast<std::size_t>(list->text_width);
    list->texts.resize(at + static_cast<std::size_t>(list->text_width), '\0');
    std::strncpy(&list->texts[at], text, static_cast<std::size_t>(list->text_width - 1));
    list->tints.push_back(tint);
    list->flags.push_back(flags);
    list->codes.push_back(code);
    ++list->count;
}

void separator(ChoiceList* list) {
    add(list, "-------", ORANGE, CHOICE_SEPARATOR, -1);
}

bool is_separator(const ChoiceList* list, int i) {
    return (list->flags[static_cast<std::size_t>(i)] & CHOICE_SEPARATOR) != 0;
}

// Whether a chosen grade also fills the linked parameter fields (set by the grade selectors).
int g_link_mode = 0;

} // namespace

ChoiceList* concrete_choice_list(int mode, int options) {
    auto* list = new ChoiceList;
    list->mode = mode;
    list->show_alpha = (options & CHOICE_SHOW_ALPHA) ? 1 : 0;
    list->text_width = 9;
    if (options & CHOICE_WITH_DIN88) {
        for (int i = 0; i < CONCRETE88_GRADE_COUNT; ++i)
            add(list, concrete88_grade_name(i), GREEN, CHOICE_CONCRETE88, i);
        if (mode == 0) return list;
        separator(list);
    }
    if (mode == 0) return list;
    for (int i = 0; i < CONCRETE_GRADE_COUNT; ++i)
        add(list, concrete_grade_name(i, 0), BLACK, 0, CONCRETE_CODE_FIRST_EN + i);
    if (options & CHOICE_WITH_LIGHTWEIGHT) {
        separator(list);
        for (int i = 0; i < LIGHTWEIGHT_GRADE_COUNT; ++i)
            add(list, concrete_grade_name(i, 1), BROWN, CHOICE_LIGHTWEIGHT,
                CONCRETE_CODE_FIRST_EN + i);
    }
    if (options & CHOICE_WITH_FREE) {
        separator(list);
        add(list, "frei", BLUE, CHOICE_CONCRETE_FREE, CONCRETE_CODE_FREE);
    }
    return list;
}

ChoiceList* rebar_choice_list(int mode) {
    auto* list = new ChoiceList;
    list->mode = mode;
    list->text_width = 13;
    for (int i = 0; i < STEEL88_GRADE_COUNT; ++i)
        add(list, steel88_grade_name(i), GREEN, CHOICE_STEEL88, i);
    if (mode == 0) return list;
    separator(list);
    for (int i = 0; i < REBAR_GRADE_COUNT; ++i)
        add(list, rebar_grade_name(i, mode == 2), BLACK, 0, REBAR_CODE_B500A + i);
    separator(list);
    add(list, "frei", BLUE, CHOICE_STEEL_FREE, REBAR_CODE_FREE);
    return list;
}

int choice_find_code(const ChoiceList* list, int code, int flag_mask) {
    if (!list) return 0;
    for (int i = 0; i < list->count; ++i)
        if (list->codes[static_cast<std::size_t>(i)] == code &&
            (flag_mask == 0 || (list->flags[static_cast<std::size_t>(i)] & flag_mask) != 0))
            return i;
    return 0;
}

void choice_entry(const ChoiceList* list, int index, int* code, int* flags) {
    if (!list || index < 0 || index >= list->count) {
        if (code) *code = -1;
        if (flags) *flags = 0;
        return;
    }
    while (index > 0 && is_separator(list, index))
        --index;
    if (code) *code = list->codes[static_cast<std::size_t>(index)];
    if (flags) *flags = list->flags[static_cast<std::size_t>(index)];
}

const char* choice_text(const ChoiceList* list, int index) {
    if (!list || index < 0 || index >= list->count) return "";
    return &list->texts[static_cast<std::size_t>(index) *
                        static_cast<std::size_t>(list->text_width)];
}

void choice_list_free(ChoiceList* list) {
    delete list;
}

int choice_skip_separators(const ChoiceList* list, int* selected) {
    if (!list || !selected) return 0;
    while (*selected > 0 && *selected < list->count && is_separator(list, *selected))
        --*selected;
    return *selected;
}

int choice_add_from_list(int x, int y, ChoiceList* list, int* selected, const int* tri) {
    if (!list || list->count < 1) return 0;
    choice_skip_separators(list, selected);
    std::vector<int> colours(list->tints.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = colour_of(static_cast<Tint>(list->tints[i]));
    return choice_add(x, y, list->texts.data(), colours.data(), list->text_width, list->count,
                      selected, tri);
}

void grade_params_set_link_mode(int on) {
    g_link_mode = on ? 1 : 0;
}

int grade_params_link_mode() {
    return g_link_mode;
}
