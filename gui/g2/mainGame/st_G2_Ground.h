#pragma once

#include <cstdint>

/// One piece of a line of game G2.
struct st_G2_Ground {
    enum GroundType : int32_t {
        TRAP = 1,
        PATH = 2, // exactly one per generated line
        PLAIN = 3,
    };
    enum ItemType : int32_t {
        NONE = 0,
        CLOCK = 1, // only ever on a path piece
    };

    int32_t index = 0; // position in its line, 0 = leftmost
    GroundType kind = PLAIN;
    ItemType item = NONE;
};
