#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

/// Calls a function. The function may stop actions, remove nodes (its target included) or run new
/// actions; whatever it captures lives as long as this action.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float t) override;
    CallFunc* clone() const override;

private:
    explicit CallFunc(std::function<void()> call) : function(std::move(call)) {}

    std::function<void()> function;
};

} // namespace engine
