#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"
#include "gui/h4/mainGame/H4_LoopedSprite.h"

/// A squirrel running to and fro on a branch; its position is the centre of its sprite.
class H4_Squirrel : public engine::Node {
public:
    static H4_Squirrel* create();
    bool init() override;

    /// Restarts the running animation from the resting picture.
    void run() { sprite.restart(); }

    /// The sprite's size (the node itself keeps a size of zero).
    const engine::Size& getContentSize() const { return sprite.getContentSize(); }
    engine::Rect getSquirrelRect() const { return sprite.boxAround(getPosition()); }

    const char* getTypeName() const override { return "H4_Squirrel"; }

private:
    H4_Squirrel() = default;

    H4_LoopedSprite sprite;
};
