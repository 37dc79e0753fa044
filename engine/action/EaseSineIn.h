#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Sine ease in: starts slowly, 1 - cos(t * pi / 2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseSineIn(ActionInterval* inner) : ActionEase(inner) {}
};

} // namespace engine
