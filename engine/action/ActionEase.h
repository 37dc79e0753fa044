#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs an interval action over its own duration with the progress re-shaped by ease(), which maps
/// 0 to 0 and 1 to 1, so the eased action still ends exactly on its end value. Retains the action.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return action.get(); }

protected:
    explicit ActionEase(ActionInterval* action);

    /// The eased progress for t in [0, 1).
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> action;
};

} // namespace engine
