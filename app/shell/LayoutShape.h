#pragma once

#include "engine/base/Size.h"

/// The portrait shapes, width / height, that the games' layouts are made for. A host lays the next
/// game out for its screen's shape kept within them, and shows a screen outside them between bars.
class LayoutShape {
public:
    LayoutShape() = delete;

    static constexpr float kNarrowestAspect = 9.0f / 19.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    /// The frame size, in pixels, to lay a game out for on a screen of width x height pixels: the
    /// screen itself when its shape is within the range, else the largest frame of the nearest shape
    /// that fits in it (it fills the screen along one side). Zero for an empty screen.
    static engine::Size frameFor(float width, float height);
};
