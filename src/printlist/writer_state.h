// The state of the print-list writers, kept in one record.
//
// The paragraph writer, the heading and text-line writers, the table writer and the further
// text features each own one member; the graphics writer keeps its `PlotState` here as well.
// `reset_print_writer_state` brings everything back to the state at program start (for tests).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// ---- paragraph writer ----
enum ParagraphWriterStateCode {
    PARA_UNINITIALISED = 0, // nothing loaded yet
    PARA_NEW = 1,           // attributes set, no head written
    PARA_LINE_START = 2,    // inside a paragraph at the start of a line
    PARA_IN_LINE = 3,       // inside a paragraph, in the middle of a line
};

// A user callback of a paragraph head; returns non-zero for success.
using ParagraphCallback = int (*)(std::FILE* file, void* user);

struct ParagraphAttributes {
    int flags = 0;
    ParagraphCallback first_callback = nullptr;
    ParagraphCallback second_callback = nullptr;
    int style = 4;
    double space = 0;         // cm before the paragraph at its head, after it at its end
    double further_value = 0; //
    int space_unit = 2;
    int further_unit = 2;
    double first_distance = 0;
    double second_distance = 0;
    int first_distance_unit = 2;
    int second_distance_unit = 2;
    double factor = 1.0; // line spacing
    int int_pair[2] = {0, 0};
    ParagraphCallback tab_writer = nullptr;
    void* user = nullptr;

    bool operator==(const ParagraphAttributes&) const = default;
};

struct ParagraphEndRecord {
    int flags = 0;
    int unit = 2;
    double value = 0; // the space after the paragraph
};

inline constexpr int PARA_MAX_TAB_STOPS = 100;

struct ParagraphWriterState {
    int state = PARA_UNINITIALISED;
    ParagraphAttributes current;
    ParagraphAttributes last_written;
    int change_counter = 0;
    int counter_at_head = 0;
    int tab_count = 0; // 0 none, -1 the short form with one stop, else 1..100
    int tab_units[PARA_MAX_TAB_STOPS] = {};
    double tab_positions[PARA_MAX_TAB_STOPS] = {};
};

// ---- headings and text lines ----
inline constexpr int HEADING_LEVELS = 6;
inline constexpr int POSITION_SLOTS = 10;

struct HeadingState {
    int counters[HEADING_LEVELS] = {};
    int numbering_modes[HEADING_LEVELS] = {1, 1, 1, 1, 1, 1};
    double numbering_widths[HEADING_LEVELS] = {0.28, 0.28, 0.28, 0.28, 0.28, 0.28}; // cm
    int numbering_depth = 3;
    int bookmark_depth = 2;
    int bookmark_nesting = 3;
    int last_bookmark_level = -1;
    int number_then_blank = 0;
    int no_numbers = 0;
    std::string last_number = "???"; // at most 99 characters
    double base_left_margin = 0;     // cm
    float left_margin = 0;           // cm
    float right_margin = 0;          // cm
    int text_style = 7;
    int heading_output = 1;
    int text_output = 1;
    int note_output = 1;
    double text_width = 17.0; // cm
    int trim_zeros = 0;
    int position_slots_used[POSITION_SLOTS] = {};
};

// ---- table writer ----
struct Footnote {
    int key = 0;
    std::string mark; // at most 9 characters
    std::string text; // at most 199 characters
    int uses = 0;
};

// The last table's column widths and the head of its block (layout line to unit line), with
// the key of everything they follow from (table.cpp). A cache: forgetting it changes no output.
struct TableHeadMemo {
    bool known = false;
    std::string key;
    std::vector<int> widths;
    std::string text;
};

struct TableWriterState {
    int allocated_columns = 0;
    int long_table_rows = 100;
    int governing_column = -1;       // -1: none
    std::vector<int> mid_rule_rows;  // empty: none
    std::vector<Footnote> footnotes; // the footnote registry
    TableHeadMemo head;              // of the last table
};

// ---- graphics (the graphics writer extends this record) ----
struct PlotState {
    int format_level = 338; // print-list format level of this program
    // The graphics writer (graphic_state.h); zero at start except the stated defaults.
    std::FILE* list_file = nullptr; // the print list of the current graphic block
    std::FILE* plot_file = nullptr; // the open plot file, or none
    std::FILE* kept_list_file = nullptr; // kept by plot_redirect
    double x_scale = 0, y_scale = 0;     // paper units per world unit
    double smaller_scale = 0, larger_scale = 0;
    double rotation = 0;   // radians; world points turn clockwise by it
    double text_angle = 0; // radians
    double saved_text_angle = 0, saved_rotation = 0;
    double mirror_sum = 0; // y1 + y2 of the turned drawing box
    int y_descending = 0;
    int mirror_code = 0; // 2: the plot file mirrors y
    int x_direction = 0; // 1: x2 > x1, else 3
    double y_sign = 1.0;
    double min_x = 1e100, min_y = 1e100, max_x = -1e100, max_y = -1e100; // drawing extent
    int plot_pen = 0, plot_line_type = 0, plot_filling = 0, plot_font = 0;
    int saved_pen = 0, saved_line_type = 0, saved_filling = 0, saved_font = 0;
    double plot_scale = 0;
    int plot_point = 1, plot_element = 1;
    int plot_colours = 5;
    int colour_mode = 1;
    int fill_switch = 1;
    int pen_rgb[3] = {0, 0, 0};
    double pen_lightness = 0; // percent
    int fill_rgb[3] = {0, 0, 0};
    double fill_lightness = 0;
    int colour_hatch = 0;
    int dimension_options = 0;
    int alternation_switch = 1;
    int alternation_state = 0;
    int chart_open = 1;
};

// ---- further text features ----
struct LegendEntry {
    std::string symbol;      // at most 25 characters
    std::string explanation; // at most 200
    std::string line;        // "%s╬r - %s╬r", at most 235
};

inline constexpr int TEXT_BLOCKS = 11;
inline constexpr int TEXT_BLOCK_LINES = 100;

struct TextBlock {
    int kind = 1;
    double tabs[3] = {};
    int tab_count = 0;
    int width = 0;
    std::vector<std::string> lines;
};

using ToolVersionReaderFn = const char* (*)(const char* folder);

struct TextFeatureState {
    ToolVersionReaderFn version_reader = nullptr;
    std::vector<LegendEntry> legend;
    std::vector<std::string> literature; // at most 200 characters each
    int literature_output = 1;
    TextBlock blocks[TEXT_BLOCKS];
    // column texts
    int column_style = -1; // -1: the text style
    int column_count = 0;
    int column_index = 0;
    int column_mark_pending = 0; // a failed check cell waits for the end of its line
};

struct PrintWriterState {
    ParagraphWriterState paragraph;
    HeadingState headings;
    TableWriterState table;
    TextFeatureState features;
    PlotState plot;
    // The open print list that writes through the large list buffer (printlist_format.cpp);
    // null while the buffer is free.
    std::FILE* list_buffer_user = nullptr;
};

// The one writer state of the program.
PrintWriterState& print_writer_state();
// Back to the state at program start.
void reset_print_writer_state();

// The print-list format level (338); the text writers emit the older forms at 334 and below.
int plot_format_level();
void plot_set_format_level(int level);
