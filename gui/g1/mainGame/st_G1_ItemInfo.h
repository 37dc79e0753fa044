#pragma once

#include <cstdint>

/// One item on the board of game G1.
struct st_G1_ItemInfo {
    static constexpr int32_t kOrdinary = 0; // scores a point
    static constexpr int32_t kClock = 1;    // adds a second

    int32_t kind = kOrdinary;
    int32_t cell = 0; // cell index, 0 to 11
};
