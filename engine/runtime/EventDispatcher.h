#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/runtime/EventTarget.h"
#include "engine/runtime/Touch.h"

namespace engine {

class Event;

/// Delivers touches to single-touch listeners. Order: fixed priorities below 0 (lowest first), then
/// scene-graph listeners from the node drawn last to the node drawn first, then fixed priorities
/// above 0. The draw order comes from the EngineContext's walk of the running scene, taken afresh for
/// every touch. Listeners of nodes that are paused or not in the running scene are skipped; visibility
/// is not looked at. Listeners added or removed during a dispatch take effect after it (a removed
/// one is not called again).
class EventDispatcher {
public:
    using Phase = TouchPhase;
    /// Hears every touch handed to dispatchTouchBegan/Moved/Ended/Cancelled, before it is delivered.
    using TouchObserver = std::function<void(Phase phase, int id, const Vec2& point)>;

    EventDispatcher();
    ~EventDispatcher();

    /// Retains the listener; it follows node's drawing order and lives until removed or until the
    /// node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, EventTarget* node);
    /// Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(const EventTarget* node);
    void removeAllEventListeners();
    size_t getListenerCount() const;

    /// Touch phases for one finger, at a design point.
    void dispatchTouch(Phase phase, int id, const Vec2& point);
    void dispatchTouchBegan(int id, const Vec2& point);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    /// Cancels every finger that is down (for instance when the app leaves the screen); a handler
    /// may call it during a dispatch.
    void cancelAllTouches();
    bool isDispatching() const { return dispatchDepth > 0; }
    /// One observer at a time (an empty one removes it); the cancellations of cancelAllTouches() and
    /// of a finger pressed again are not handed to it, as they follow from what it heard.
    void setTouchObserver(TouchObserver observer) { touchObserver = std::move(observer); }

    /// The back key (Esc on the desktop). One handler per node, replacing an earlier one; it lives
    /// until removed or until the node is cleaned up or destroyed.
    void setBackKeyHandler(EventTarget* node, std::function<bool()> handler);
    void removeBackKeyHandler(const EventTarget* node);
    /// Asks the handlers of nodes in the running scene and not paused, from the node drawn last down,
    /// until one returns true; whether one did (the key is then used up).
    bool dispatchBackKey();

private:
    void dispatch(Phase phase, int id, const Vec2& point);
    void orderListeners(std::vector<EventListenerTouchOneByOne*>& out);
    /// Numbers the nodes of the running scene in draw order; false when no scene runs.
    bool takeDrawOrder();
    Touch* touchFor(int id);
    void releaseTouch(int id);
    void unregister(EventListenerTouchOneByOne* listener);
    void dropUnregistered();
    void purgeRemoved();

    struct BackKeyHandler {
        EventTarget* node;
        std::function<bool()> handler;
    };

    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
    std::vector<BackKeyHandler> backKeyHandlers;
    std::vector<RefPtr<Touch>> activeTouches;
    /// Released touches no handler kept, ready for the next press: a tap allocates nothing.
    std::vector<RefPtr<Touch>> spareTouches;
    /// One order a dispatch depth; a deque, so that a handler's dispatch (cancelAllTouches, say)
    /// adding a depth leaves the order the outer dispatch walks where it is.
    std::deque<std::vector<EventListenerTouchOneByOne*>> orderBuffers;
    /// The running scene's nodes in draw order, as the context last listed them; kept for its room.
    std::vector<EventTarget*> drawOrder;
    TouchObserver touchObserver;
    int dispatchDepth = 0;
    unsigned nextAddOrder = 0;
    bool hasRemoved = false;
};

} // namespace engine
