#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Runs its actions at the same time; it finishes with the longest, and each finished action is
/// stopped at once. Retains its actions.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More> static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool collectLeaves(ActionLeaves& leaves) override;
    void update(float t) override { advanceTo(t); }
    void stop() override;
    Spawn* clone() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };

    Spawn(std::vector<Part> parallel, float seconds) : ActionInterval(seconds), parts(std::move(parallel)) {}

    std::vector<Part> parts;
};

} // namespace engine
