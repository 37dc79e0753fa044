#pragma once

#include <cstdint>
#include <vector>

#include "gui/g2/mainGame/st_G2_Ground.h"

/// One horizontal line of pieces of game G2, copied by value.
struct st_G2_Line {
    enum LineType : int32_t {
        START = 0, // the empty line the character starts on
        ODD = 1,   // three pieces
        EVENT = 2, // four pieces
    };

    std::vector<st_G2_Ground> grounds; // left to right
    LineType type = START;
};
