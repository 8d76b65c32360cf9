// Where the front-end pictures of "bigpics.dat" carry words and panels that the game's own texts
// and sprites are placed around: the car row of the selection with its name plates, and the dark
// bands on which the game prints its key hints (arcade/hints.h) and the title its credit line. The
// art generator draws into these places and the game and its layout test read them, so nothing here
// may need Allegro.
#pragma once

// A rectangle of the 640 x 480 screen, x1..x2 and y1..y2 inclusive.
struct picture_box {
    int x1, y1, x2, y2;
};

// The car selection: where each car type (1..4) stands in the row (its top-left corner); the
// highlighted one spins there at twice its size.
constexpr int CAR_ROW_Y = 287;
constexpr int CAR_ROW_X[5] = {0, 19, 170, 380, 545};

// The half width of the stand under each car; with its shadow it stays on the screen.
constexpr int STAND_RX = 38;

// The name plate under car `type` on the selection overlay: name and handling bars. It starts
// below the reach of the spinning car (its 64 x 64 picture turned about its centre).
constexpr int CAR_PLATE_W = 120;
constexpr int CAR_PLATE_TOP = 368;
constexpr int CAR_PLATE_BOTTOM = 437;
constexpr picture_box car_plate(int type) {
    int left = CAR_ROW_X[type] + 24 - CAR_PLATE_W / 2;
    if (left < 4) left = 4;
    if (left > 640 - CAR_PLATE_W - 4) left = 640 - CAR_PLATE_W - 4;
    return {left, CAR_PLATE_TOP, left + CAR_PLATE_W - 1, CAR_PLATE_BOTTOM};
}
// The overlay's dark band for the help line (the keys), below the plates.
constexpr picture_box CAR_HELP = {0, 441, 639, 479};

// Both title pictures end in a dark band: the key hint in the large font from TITLE_HINT_Y, the
// credit line the title prints at y 450 below it.
constexpr picture_box TITLE_BAND = {0, 392, 639, 479};
constexpr int TITLE_HINT_Y = 400;
