// The race's result and checkpoint records, and the sizes of the race's working set.
#pragma once

constexpr int MAX_CARS = 6;
constexpr int POOL_SIZE = 25;
constexpr int MAX_CHECK_POINTS = 70;

// One checkpoint gate: the corner of its checkpoint tile and a 640 x 640 box around it.
struct check_pt_type {
    int x = 0;
    int y = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool touch[MAX_CARS] = {};  // per car: passed in the current lap
};

// One car's result; lives across races.
struct car_info_type {
    int ranking = 0;   // finishing position in the current race, 0 = not finished
    int record = 0;    // points over the campaign
    int time_dec = 0;  // reserved
    int time_sec = 0;
    int time_min = 0;
};

extern car_info_type racer_info[MAX_CARS];
