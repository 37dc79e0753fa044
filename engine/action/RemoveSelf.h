#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Removes the target from its parent with clean-up, which stops its actions, this one included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    RemoveSelf() = default;
};

} // namespace engine
