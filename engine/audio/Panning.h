#pragma once

#include <algorithm>

namespace engine {

/// How loud an effect panned to pan (-1 left to 1 right; clamped) plays in each channel, 0 to 1: the
/// centre is full in both, and a pan towards one side lowers the other.
struct Panning {
    float left = 1.0f;
    float right = 1.0f;

    static Panning of(float pan) {
        const float clamped = std::clamp(pan, -1.0f, 1.0f);
        return {std::min(1.0f, 1.0f - clamped), std::min(1.0f, 1.0f + clamped)};
    }
};

} // namespace engine
