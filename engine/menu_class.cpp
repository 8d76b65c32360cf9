// The text menu: rows, optional values, a highlighted row and a repeat delay. The caller reads
// its controller, calls the moves once per tick and show_menu once per frame.
#include "engine/menu_class.h"

#include <cstdio>

#include "engine/state_trace.h"

void trace_menu_row(int row) {
    trace_event("menu_row", row);
}

void menu_class::init_menu(int num_options, int num_menupar) {
    num_menu_headers = num_options;
    // Menus are built once at start-up; a rebuild must not leave the old values behind.
    delete[] menupar;
    menupar = new int[num_menupar > 0 ? num_menupar : 0]();
    nummenupar = num_menupar;
    current_menupar_fill = 0;
}

void menu_class::fill_menu_options(const char* add_menu_option) {
    if (current_menupar_fill >= MAX_MENU_ROWS) return;
    menuheaders[current_menupar_fill] = add_menu_option;
    current_menupar_fill++;
}

void menu_class::set_menu_positions(int _x, int _y, int _level_y, int text_color1,
                                    int text_color2) {
    x = _x;
    y = _y;
    level_y = _level_y;
    font1_color = text_color1;
    font2_color = text_color2;
}

void menu_class::set_menu_delay(int time) {
    if (wait_flag) delay--;
    // While idle the delay rests at `time`, so the first move after a pause is immediate.
    if (delay <= 0) {
        wait_flag = false;
        delay = static_cast<short>(time);
    }
}

void menu_class::menu_up() {
    if (menu_handle > 0 && !wait_flag) {
        menu_handle--;
        wait_flag = true;
        trace_menu_row(menu_handle);
    }
}

void menu_class::menu_down() {
    if (menu_handle < num_menu_headers - 1 && !wait_flag) {
        menu_handle++;
        wait_flag = true;
        trace_menu_row(menu_handle);
    }
}

void menu_class::toggle(int index) {
    wait_flag = true;
    menupar[index] = menupar[index] == 0 ? 1 : 0;
}

void menu_class::set_boundries(int index, int low_num, int hi_num) {
    if (menupar[index] <= low_num)
        menupar[index] = low_num;
    else if (menupar[index] >= hi_num)
        menupar[index] = hi_num;
}

int menu_class::show_menu(DATAFILE* the_datafile, BITMAP* bmp, int da_font, int item) {
    // The rows get their own background colour without changing Allegro's global text mode,
    // which the other screens rely on staying transparent.
    const FONT* f = da_font == -1 ? font : static_cast<FONT*>(the_datafile[da_font].dat);
    int rows = num_menu_headers < MAX_MENU_ROWS ? num_menu_headers : MAX_MENU_ROWS;
    for (int i = 0; i < rows; i++) {
        int row_y = y + level_y * i;
        if (menuheaders[i])
            textout_ex(bmp, f, menuheaders[i], x, row_y, i == item ? font1_color : font2_color,
                       text_mode_type);
        if (i < nummenupar) {
            char value[16];
            std::snprintf(value, sizeof value, "%d", menupar[i]);
            textout_ex(bmp, f, value, x * 9, row_y, font1_color, text_mode_type);
        }
    }
    return item;
}
