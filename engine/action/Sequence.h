#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs its actions one after the other. Each starts when the one before it finishes, in the same
/// update, with the time that update had left; so a run of instants completes in one update and
/// call-backs fire strictly in order. Retains its actions; a repeat reuses them round after round.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More> static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool collectLeaves(ActionLeaves& leaves) override;
    void update(float t) override { advanceTo(t); }
    void stop() override;
    Sequence* clone() const override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> steps, float seconds)
        : ActionInterval(seconds), actions(std::move(steps)) {}

    std::vector<RefPtr<FiniteTimeAction>> actions;
    size_t current = 0;
    bool currentStarted = false;
};

} // namespace engine
