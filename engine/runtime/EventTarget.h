#pragma once

#include "engine/base/Ref.h"

namespace engine {

/// What the event dispatcher knows of a scene node, the base of every node: whether it is in the
/// running scene and paused (the node keeps both), and what the dispatcher keeps on it, the count
/// of its listeners and its place in the last draw order the dispatcher took from the scene.
class EventTarget : public Ref {
public:
    /// Whether the node is part of the running scene.
    bool isInScene() const { return inScene; }
    bool isPaused() const { return paused; }

protected:
    EventTarget() = default;
    ~EventTarget() override = default;

    void setInScene(bool value) { inScene = value; }
    void setPausedState(bool value) { paused = value; }
    /// Whether the dispatcher holds a listener or back-key handler for this node, which its clean-up
    /// then removes.
    bool hasListeners() const { return listenerCount > 0; }

private:
    friend class EventDispatcher;

    int listenerCount = 0;
    unsigned dispatchOrder = 0;
    bool paused = true;
    bool inScene = false;
};

} // namespace engine
