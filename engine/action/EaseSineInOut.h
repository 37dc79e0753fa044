#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Sine ease in and out: slow at both ends, -(cos(pi * t) - 1) / 2.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

} // namespace engine
