// The front end's working variables (shared by the screens of both editions).
#include "arcade/frontend.h"

bool done_options = false;
bool exit_prog = false;
bool title_pics = true, title_two_animation = true;
unsigned char rotate_it = 0;
float zoom_in = -2.0f, car_z = 4.0f;
int car_y = 360;
short car_sender = 0, drop_it = -20, speed = 30;
bool selection_one = false;
short selection_counter = 1;
short selection_wait = 5;
int scroll_x = 0, scroll_y = 0;
char temp[80] = {};
char level_string[24] = {};

BITMAP* buffer = nullptr;
BITMAP* lilmap = nullptr;
screen_class bufferz;
menu_class dip_switches;
controller menu_controller;
string_typ title_struct;
