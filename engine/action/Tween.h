#pragma once

#include "engine/base/Vec2.h"

namespace engine {

/// The value between from and to at progress t; exactly to once t reaches 1, so a finished action
/// lands on its end value whatever the float rounding on the way.
inline float tween(float from, float to, float t) {
    return t >= 1.0f ? to : from + (to - from) * t;
}

inline Vec2 tween(const Vec2& from, const Vec2& to, float t) {
    return {tween(from.x, to.x, t), tween(from.y, to.y, t)};
}

} // namespace engine
