#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the target to full opacity (255) over duration seconds, from the opacity it has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;

private:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

} // namespace engine
