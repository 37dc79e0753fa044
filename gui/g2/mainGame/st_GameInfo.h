#pragma once

#include <cstdint>

#include "gui/g2/mainGame/G2_Constants.h"

/// The score and the time of the current game of G2.
struct st_GameInfo {
    float time = 0.0f; // seconds left on the countdown
    int32_t score = 0;
    int32_t spare = 0; // cleared with the others; nothing reads it

    /// A fresh game: the full countdown, no points.
    void reset() {
        time = g2::kStartTime;
        score = 0;
        spare = 0;
    }
};
