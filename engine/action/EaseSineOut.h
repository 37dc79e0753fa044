#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Sine ease out: ends slowly, sin(t * pi / 2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}
};

} // namespace engine
