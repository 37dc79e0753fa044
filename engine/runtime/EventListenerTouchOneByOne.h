#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventTarget;
class Touch;

/// Single-touch listener. onTouchBegan claims a touch by returning true; the touch's later phases
/// go only to the listeners that claimed it.
class EventListenerTouchOneByOne : public Ref {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// A claiming listener that swallows keeps the touch from every later listener.
    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }

    /// The node of a scene-graph listener, null for a fixed-priority one or once the node is gone.
    EventTarget* getNode() const { return node; }
    int getFixedPriority() const { return fixedPriority; }
    bool isRegistered() const { return registered; }
    void setEnabled(bool value) { enabled = value; }
    bool isEnabled() const { return enabled; }

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne();

    bool claims(int touchId) const;
    void claim(int touchId);
    void unclaim(int touchId);

    bool swallowTouches = false;
    bool enabled = true;
    bool registered = false;
    EventTarget* node = nullptr;
    int fixedPriority = 0;
    unsigned addOrder = 0;
    std::vector<int> claimedTouches;
};

} // namespace engine
