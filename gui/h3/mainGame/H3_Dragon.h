#pragma once

#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"
#include "gui/dragon/Dragon.h"

namespace engine {
class Sprite;
} // namespace engine

/// A dragon of game H3, running for ever, that may wear a hat.
class H3_Dragon : public Dragon {
public:
    /// colour is a code from 1 to 4.
    static H3_Dragon* create(int color);
    /// No hat; keeps the colour, shows the still image and stores the animation "run" + letter.
    bool initWithColor(int color);

    /// 1 hat on, 2 hat breaking, 3 no hat.
    int getHatState() const { return hatState; }

    /// Puts on a hat from the pool.
    void createHat();
    /// Plays the hat's break animation, then gives the hat back to the pool: no hat from then on.
    void breakHat();
    /// Gives a worn or breaking hat back to the pool at once, leaving the dragon without a hat.
    void takeOffHat();
    /// The hat while the dragon wears one, else null.
    engine::Sprite* getHat() const { return hat; }

    const char* getTypeName() const override { return "H3_Dragon"; }

private:
    H3_Dragon() = default;

    int hatState = 0;
    engine::Sprite* hat = nullptr;           // a child of the dragon while worn; the pool owns it when idle
    engine::RefPtr<engine::Action> hatBreak; // made once, run on whichever hat the dragon wears
};
