// Placeholder: the text menu is being written.
#include "engine/menu_class.h"

void menu_class::init_menu(int, int) {}
void menu_class::fill_menu_options(const char*) {}
void menu_class::set_menu_positions(int, int, int, int, int) {}
void menu_class::set_menu_delay(int) {}
void menu_class::menu_up() {}
void menu_class::menu_down() {}
void menu_class::toggle(int) {}
void menu_class::set_boundries(int, int, int) {}
int menu_class::show_menu(DATAFILE*, BITMAP*, int, int item) { return item; }
