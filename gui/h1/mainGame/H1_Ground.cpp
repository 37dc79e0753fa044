/*
 * Builds a platform from tile sprites, one column after another from the right edge leftwards; the
 * running width places the next column and ends up as the width of the platform's box.
 */
#include "gui/h1/mainGame/H1_Ground.h"

#include <cassert>

#include "engine/scene/Sprite.h"
#include "gui/h1/mainGame/H1_Constants.h"

H1_Ground* H1_Ground::create(int n) {
    auto* ground = new H1_Ground();
    return engine::autoreleasedIf(ground, ground->initWithNumberBit(n));
}

bool H1_Ground::initWithNumberBit(int n) {
    assert(n >= 1 && "a platform needs at least one column");
    if (!Node::init()) {
        return false;
    }
    numberBit = n;
    groundWidth = 0.0f;
    for (int i = 0; i < n; ++i) {
        const bool first = i == 0;
        // A single column counts as the first, never as the last, so it gets the first picture and
        // a width of 36; 3 columns measure 36 + 40 + 36 = 112.
        const bool last = i == n - 1 && n >= 2;
        const char* picture = first ? "h1/dat1.png" : last ? "h1/dat2.png" : "h1/dat3.png";
        for (int row = 0; row < h1::kGroundRows; ++row) {
            engine::Sprite* tile = engine::Sprite::create(picture);
            tile->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
            tile->setPosition(-groundWidth, -h1::kTileHeight * static_cast<float>(row));
            addChild(tile);
        }
        groundWidth += first || last ? h1::kEndColumnWidth : h1::kMiddleColumnWidth;
    }
    return true;
}

engine::Rect H1_Ground::getGroundRect() const {
    return {getPositionX() - groundWidth, getPositionY() - h1::kGroundDepth, groundWidth, h1::kGroundDepth};
}
