// A vertical text menu with a highlighted row, optional integer values beside the rows and a
// repeat delay. Used by the operator menus and the versus mode menu.
#pragma once
#include <allegro.h>

constexpr int MAX_MENU_ROWS = 11;

struct menu_class {
    int x = 0;
    int y = 0;
    int width = 0;             // unused
    int height = 0;            // unused
    char lil_string[10] = {};  // unused
    char big_string[25] = {};  // unused
    int menu_handle = 0;       // highlighted row
    int text_mode_type = 0;
    int level_y = 0;      // row step
    int font1_color = 0;  // highlighted row and values
    int font2_color = 0;  // other rows
    int font_size = 0;    // unused
    int num_menu_headers = 0;
    bool menu_on = true;
    bool wait_flag = false;
    short delay = 0;
    const char* menuheaders[MAX_MENU_ROWS] = {};
    int nummenupar = 0;
    int* menupar = nullptr;  // owned; never released (menus live for the whole program)
    int current_menupar_fill = 0;

    void init_menu(int num_options, int num_menupar);
    void fill_menu_options(const char* add_menu_option);
    void set_menu_positions(int _x, int _y, int _level_y, int text_color1, int text_color2);
    void set_menu_delay(int time);
    void menu_up();
    void menu_down();
    void toggle(int index);
    void set_boundries(int index, int low_num, int hi_num);
    // Draws the menu with row `item` highlighted; font object `da_font` of the data file, or
    // Allegro's font for -1. Returns `item`.
    int show_menu(DATAFILE* the_datafile, BITMAP* bmp, int da_font, int item);
};

// Notes the highlighted row in the state trace ("menu_row N"), for window tests that move a
// highlight: menu_up and menu_down call it when the row changes, a screen when it opens a menu.
void trace_menu_row(int row);
