// CPU drivers. A CPU car is an ordinary car whose controller reports nothing; once per tick this
// driver aims it at the next checkpoint, picks throttle or brake by how far its heading is off,
// steers toward the aim and now and then fires its item. No look-ahead, no knowledge of tiles:
// CPU cars differ only by car type and by the random numbers they draw.
#include "race/cpu_driver.h"

#include <cstdlib>

#include "engine/edition.h"
#include "race/checkpoints.h"

void cpu_gates_and_aim(race_state& rs, int i) {
    player& c = rs.car[i];
    // The square around a gate's corner that a CPU car must reach; in versus it changes from
    // tick to tick and is sometimes empty.
    const int m = edition->random_cpu_gate_margin ? 32 * (rand() % 10 + 4) : 192;
    // Only the gate after the last one passed can count, and once it does the one after it
    // may count in the same tick: no need to look at the others.
    for (int g = c.check_point_counter + 1; g >= 0 && g < rs.amt_of_check_points; g++) {
        check_pt_type& gate = rs.check_point[g];
        if (!(c.x > gate.x1 + m && c.x < gate.x2 - m && c.y > gate.y1 + m && c.y < gate.y2 - m &&
              !gate.touch[i]))
            break;
        c.check_point_counter = g;
        gate.touch[i] = true;
    }
    if (rs.amt_of_check_points == 0) return;  // no gates: the car keeps its aim
    int tx, ty;
    next_target(rs, i, tx, ty);
    c.set_target_dir(tx, ty);
}

void cpu_input(race_state& rs, int i) {
    player& c = rs.car[i];
    controller& ctl = rs.player_controller[i];
    // Raw heading values, no wrap-around: a car near heading 0 sees large errors.
    const int d = c.dir - c.angle;
    const int e = std::abs(d);
    if ((e > 32 && c.turn_rate <= 2) || (e > 64 && c.turn_rate > 3))
        ctl.button2_flag = true;
    else
        ctl.button1_flag = true;

    // Fires with a chance of 10 in (x + y) per tick: most often near the map's top-left.
    if (c.item > 0) {
        const int reach = c.x + c.y > 0 ? c.x + c.y : 1;
        if (rand() % reach <= 9) {
            ctl.button1_flag = true;
            ctl.button2_flag = true;
        }
    }

    if (c.turn_rate - 128 < d && d <= 127) {
        if (d > 0)
            ctl.right_flag = true;
        else if (d < 0)
            ctl.left_flag = true;
    } else if (d > 3 * c.turn_rate) {  // the short way across heading 0
        ctl.left_flag = true;
    } else {
        ctl.right_flag = true;
    }
}
