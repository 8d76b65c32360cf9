// Placeholder: the track map module is being written.
#include "engine/map_class.h"

#include <cstring>

map_class race_track;

void map_class::init_tile_stuff(const char* id) { MAP_ID = id; }
int map_class::level_counter(const char*) { return num_maps = 0; }
int map_class::load_map(const char*) { return 1; }
int map_class::tile_collision(int, int, int, int, int) { return 0; }
void map_class::clear_map() { std::memset(tile_map, 0, sizeof tile_map); }
void map_class::draw_tile_map(DATAFILE*, BITMAP*, int, int, int, int) {}
void map_class::lil_map(BITMAP*, int, int, int, int) {}
void map_class::lil_map_sprites(BITMAP*, int, int, int, int, int, int, int) {}
