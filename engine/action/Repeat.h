#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs an action times times in a row; each round starts in the update the last one ended in, with
/// the time left over. A repeat of zero duration completes one round per update. Retains the action
/// and reuses it for every round.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool collectLeaves(ActionLeaves& leaves) override;
    void update(float t) override { advanceTo(t); }
    void stop() override;
    Repeat* clone() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> action;
    unsigned times;
    unsigned roundsLeft = 0;
};

} // namespace engine
