#pragma once

#include <string>

#include "engine/action/Action.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
class Sprite;
} // namespace engine

/// A running dragon of one colour that may wear a hat. Its position is its bottom left; the node
/// has no size of its own, its sprite gives the size.
class H3_Dragon : public engine::Node {
public:
    /// colour is a code from 1 to 4.
    static H3_Dragon* create(int color);
    bool init() override;
    /// No hat; keeps the colour, shows the still image and stores the animation "run" + letter.
    bool initWithColor(int color);

    using engine::Node::getColor;
    /// The letter of a colour code: "b", "g", "o" or "p"; "" outside 1 to 4.
    static std::string getColor(int color);
    int getColorCode() const { return color; }
    /// 1 hat on, 2 hat breaking, 3 no hat.
    int getHatState() const { return hatState; }

    /// The sprite's size.
    const engine::Size& getContentSize() const;
    /// (x, y, sprite width, sprite height) in the parent's coordinates.
    engine::Rect getDragonRect() const;
    /// Runs through the run frames for ever, from the still image.
    void fly();
    /// Puts on a hat from the pool.
    void createHat();
    /// Plays the hat's break animation, then gives the hat back to the pool: no hat from then on.
    void breakHat();
    /// Gives a worn or breaking hat back to the pool at once, leaving the dragon without a hat.
    void takeOffHat();
    /// The hat while the dragon wears one, else null.
    engine::Sprite* getHat() const { return hat; }

    engine::Sprite* getSprite() const { return sprite; }

    const char* getTypeName() const override { return "H3_Dragon"; }

private:
    H3_Dragon() = default;

    std::string stillImage() const;

    int hatState = 0;
    int color = 0;
    engine::Sprite* sprite = nullptr;          // a child of the dragon
    engine::RefPtr<engine::SpriteFrame> still; // the still image, made once
    engine::Sprite* hat = nullptr;             // a child of the dragon while worn; the pool owns it when idle
    // Made once: the run loop for the sprite, the break for whichever hat the dragon wears.
    engine::RefPtr<engine::Action> flight;
    engine::RefPtr<engine::Action> hatBreak;
};
