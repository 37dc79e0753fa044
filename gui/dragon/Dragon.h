#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
class Animate;
class Sprite;
} // namespace engine

/// What the dragons of the two dragon games share: a colour, a sprite showing the colour's still
/// image, and a flight that runs the colour's run frames. Its position is its bottom left; the node
/// has no size of its own, its sprite gives the size. Each game says what a flight is.
class Dragon : public engine::Node {
public:
    bool init() override;

    using engine::Node::getColor;
    /// The letter of a colour code: "b", "g", "o" or "p"; "" outside 1 to 4.
    static std::string getColor(int color);
    int getColorCode() const { return color; }

    /// The sprite's size.
    const engine::Size& getContentSize() const;
    /// (x, y, sprite width, sprite height) in the parent's coordinates.
    engine::Rect getDragonRect() const;
    /// Starts the flight over from the still image.
    void fly();

    engine::Sprite* getSprite() const { return sprite; }

protected:
    Dragon() = default;

    /// Keeps the colour (1 to 4), shows "<folder>/<letter>0.png" and stores the animation "run" +
    /// letter (frameDelay seconds a frame, loops times over); gives that animation, for the flight.
    engine::Animate* initDragon(const std::string& folder, int color, float frameDelay, unsigned loops);

    engine::Sprite* sprite = nullptr;          // a child of the dragon
    engine::RefPtr<engine::SpriteFrame> still; // the still image, made once
    engine::RefPtr<engine::Action> flight;     // made once by the game, run on the sprite by every fly()

private:
    int color = 0;
};
