// The result table that lives across races.
#include "race/race.h"

car_info_type racer_info[MAX_CARS];
