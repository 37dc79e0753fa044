#pragma once

#include <cstdint>

/// The score and the time of the current game of G1.
struct st_G1_GameInfo {
    float time = 0.0f; // seconds left on the countdown
    int32_t score = 0;
};
