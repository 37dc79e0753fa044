#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Mirrors the target sprite left to right (Sprite::setFlippedX); the target must be a Sprite.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

    void update(float t) override;
    FlipX* clone() const override;

private:
    explicit FlipX(bool flip) : flipped(flip) {}

    bool flipped;
};

} // namespace engine
