/*
 * Sets the stored flag on the target in update, after checking that it is a Sprite.
 */
#include "engine/action/FlipX.h"

#include <cassert>

#include "engine/scene/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flipped) {
    return autoreleased(new FlipX(flipped));
}

void FlipX::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    assert(sprite && "FlipX runs on a Sprite; mirror other nodes with setScaleX(-1)");
    // With asserts compiled out, a target of another type is left unchanged.
    if (sprite) {
        sprite->setFlippedX(flipped);
    }
}

FlipX* FlipX::clone() const {
    return tagged(create(flipped));
}

} // namespace engine
