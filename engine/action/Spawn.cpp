/*
 * Runs several actions side by side: step() gives the parts still running the same dt and finishes
 * the spawn once none is left. A part that ends early is stopped at once and its running flag
 * cleared, so later steps pass over it. stop() uses the same flags to stop just the parts still in
 * play.
 */
#include "engine/action/Spawn.h"

#include <algorithm>
#include <cassert>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<Part> parts;
    parts.reserve(actions.size());
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        assert(action && "Spawn::create takes no null action");
        if (action) {
            parts.push_back({action});
            duration = std::max(duration, action->getDuration());
        }
    }
    return autoreleased(new Spawn(std::move(parts), duration));
}

void Spawn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    for (Part& part : parts) {
        part.action->startWithTarget(node);
        part.running = true;
    }
}

float Spawn::step(float dt) {
    // The spawn ends with the action that needed the most of this step: the least time left over.
    float leftover = dt;
    bool allDone = true;
    for (Part& part : parts) {
        if (!part.running) {
            continue;
        }
        float left = part.action->step(dt);
        if (!isStarted()) {
            return 0.0f;
        }
        if (!part.action->isDone()) {
            allDone = false;
            continue;
        }
        // Cleared first, so that a Spawn::stop() reached from inside the part's stop() does not
        // stop it again.
        part.running = false;
        part.action->stop();
        if (!isStarted()) {
            return 0.0f;
        }
        // Parts of 0.1 s and 0.3 s stepped by 0.5 s leave 0.4 s and 0.2 s, so 0.2 s is passed on.
        leftover = std::min(leftover, left);
    }
    // A spawn without parts also gets past here, with leftover still the full dt.
    if (!allDone) {
        return 0.0f;
    }
    finish();
    return leftover;
}

bool Spawn::collectLeaves(ActionLeaves& leaves) {
    bool any = false;
    for (Part& part : parts) {
        if (part.running) {
            if (!part.action->collectLeaves(leaves)) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

void Spawn::stop() {
    for (Part& part : parts) {
        if (part.running) {
            part.running = false;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts.size());
    for (const Part& part : parts) {
        copies.push_back(part.action->clone());
    }
    return tagged(create(copies));
}

} // namespace engine
