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

/// A dragon of one colour, standing still or running. Its position is its bottom left; the node
/// has no size of its own, its sprite gives the size.
class H2_Dragon : public engine::Node {
public:
    /// colour is a code from 1 to 4.
    static H2_Dragon* create(int color);
    bool init() override;
    /// Keeps the colour, shows the still image and stores the animation "run" + letter.
    bool initWithColor(int color);

    using engine::Node::getColor;
    /// The letter of a colour code: "b", "g", "o" or "p"; "" outside 1 to 4.
    static std::string getColor(int color);
    int getColorCode() const { return color; }

    /// The sprite's size.
    const engine::Size& getContentSize() const;
    /// (x, y, sprite width, sprite height) in the parent's coordinates.
    engine::Rect getDragonRect() const;
    /// Runs twice through the run frames from the still image, then stands still again.
    void fly();

    engine::Sprite* getSprite() const { return sprite; }

    const char* getTypeName() const override { return "H2_Dragon"; }

private:
    H2_Dragon() = default;

    std::string stillImage() const;

    int color = 0;
    engine::Sprite* sprite = nullptr;          // a child of the dragon
    engine::RefPtr<engine::SpriteFrame> still; // the still image, made once
    engine::RefPtr<engine::Action> flight;     // made once, run on the sprite by every fly()
};
