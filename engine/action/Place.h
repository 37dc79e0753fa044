/*
 * An instant action that holds a position and writes it to its target when updated.
 */
#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Vec2.h"

namespace engine {

/// Puts the target at position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    void update(float t) override;
    Place* clone() const override;

private:
    explicit Place(const Vec2& where) : position(where) {}

    // A copy, so later changes to the caller's vector have no effect.
    Vec2 position;
};

} // namespace engine
