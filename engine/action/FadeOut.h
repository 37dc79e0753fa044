#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the target to opacity 0 over duration seconds, from the opacity it has.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;

private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

} // namespace engine
