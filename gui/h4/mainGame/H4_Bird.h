#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "gui/h4/mainGame/H4_LoopedSprite.h"

/// A bird flying from wall to wall; its position is the centre of its sprite.
class H4_Bird : public engine::Node {
public:
    static H4_Bird* create();
    bool init() override;

    /// Restarts the wing-beat animation from the resting picture.
    void fly() { sprite.restart(); }

    /// The sprite's size (the node itself keeps a size of zero).
    const engine::Size& getContentSize() const { return sprite.getContentSize(); }
    engine::Rect getBirdRect() const { return sprite.boxAround(getPosition()); }

    const char* getTypeName() const override { return "H4_Bird"; }

private:
    H4_Bird() = default;

    H4_LoopedSprite sprite;
};
