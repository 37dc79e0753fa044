#pragma once

#include "engine/base/RefPtr.h"
#include "engine/runtime/Action.h"

namespace engine {

class ActionInterval;

/// Runs an action over and over until stopped; each round starts in the update the last one ended
/// in, with the time left over. A round of zero duration takes a whole update, so it never hangs a
/// frame. Retains the action and reuses it for every round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool collectLeaves(ActionLeaves& leaves) override;
    void stop() override;
    RepeatForever* clone() const override;

    ActionInterval* getInnerAction() const { return action.get(); }

private:
    explicit RepeatForever(ActionInterval* inner) : action(inner) {}

    RefPtr<ActionInterval> action;
};

} // namespace engine
