/*
 * Delivers each touch to the registered listeners in priority order and offers the back key to
 * nodes, topmost first. On Began, a listener that returns true claims the touch id; later phases
 * reach claiming listeners alone, and Ended or Cancelled drops the claims and parks the Touch for
 * reuse. Both paths number the running scene's nodes by draw order before they sort. Handlers may
 * remove listeners or dispatch again: dispatchDepth counts the nesting, and while it is above zero
 * a removed listener is only marked and stays in the list.
 */
#include "engine/runtime/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Event.h"

namespace engine {

namespace {

// Dispatches nest when a handler dispatches (a restart cancelling the touches still down); room for
// a few depths and many listeners from the start, so that the first such moment in play, or the first
// screen with more listeners than before, allocates nothing.
constexpr size_t kDepthsReserved = 4;
constexpr size_t kListenersReserved = 64;
// Room for the nodes of a busy screen, listed in draw order for every touch.
constexpr size_t kNodesReserved = 1024;

} // namespace

EventDispatcher::EventDispatcher() {
    for (size_t depth = 0; depth < kDepthsReserved; ++depth) {
        orderBuffers.emplace_back().reserve(kListenersReserved);
    }
    drawOrder.reserve(kNodesReserved);
}

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener,
                                                             EventTarget* node) {
    assert(listener && node && "addEventListenerWithSceneGraphPriority: listener and node are required");
    assert(!listener->registered && "the listener is already added; create one listener per registration");
    listener->registered = true;
    listener->node = node;
    listener->fixedPriority = 0;
    // The running number breaks ties in orderListeners: two listeners on one node are called in
    // the order they were added.
    listener->addOrder = nextAddOrder++;
    ++node->listenerCount;
    listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int priority) {
    assert(listener && "addEventListenerWithFixedPriority: the listener is null");
    // A scene-graph listener is told apart by its node, not by its priority; orderListeners would
    // put a fixed 0 among the positive ones.
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    assert(!listener->registered && "the listener is already added; create one listener per registration");
    listener->registered = true;
    listener->node = nullptr;
    listener->fixedPriority = priority;
    listener->addOrder = nextAddOrder++;
    listeners.emplace_back(listener);
}

// Marks the listener as gone but leaves it in the list, so callers can use this while they walk
// listeners. The node's count must drop before the pointer is cleared. Forgetting the claims keeps
// a listener that is added again from receiving the rest of an old touch.
void EventDispatcher::unregister(EventListenerTouchOneByOne* listener) {
    listener->registered = false;
    listener->claimedTouches.clear();
    if (listener->node) {
        --listener->node->listenerCount;
        listener->node = nullptr;
    }
}

void EventDispatcher::dropUnregistered() {
    if (dispatchDepth > 0) {
        // The dispatch in progress holds raw pointers to the listeners; erase afterwards.
        hasRemoved = true;
    } else {
        purgeRemoved();
    }
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    // A second removal stops here, so the node's count is not lowered twice.
    if (!listener || !listener->registered) {
        return;
    }
    unregister(listener);
    dropUnregistered();
}

void EventDispatcher::removeEventListenersForTarget(const EventTarget* node) {
    for (auto& listener : listeners) {
        if (listener->registered && listener->node == node) {
            unregister(listener.get());
        }
    }
    dropUnregistered();
    removeBackKeyHandler(node);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& listener : listeners) {
        if (listener->registered) {
            unregister(listener.get());
        }
    }
    dropUnregistered();
    // Touches still down are forgotten without a Cancelled call, as no listener is left to hear
    // it. Later moves or releases of those ids find no Touch and are ignored.
    activeTouches.clear();
    for (BackKeyHandler& entry : backKeyHandlers) {
        --entry.node->listenerCount;
    }
    backKeyHandlers.clear();
}

void EventDispatcher::setBackKeyHandler(EventTarget* node, std::function<bool()> handler) {
    assert(node && handler && "setBackKeyHandler: node and handler are required");
    // A node has at most one entry. Replacing its handler leaves listenerCount alone, since the
    // entry was counted when it was first added.
    for (BackKeyHandler& entry : backKeyHandlers) {
        if (entry.node == node) {
            entry.handler = std::move(handler);
            return;
        }
    }
    // Counted with the touch listeners, so the node's clean-up and destruction remove it.
    ++node->listenerCount;
    backKeyHandlers.push_back({node, std::move(handler)});
}

void EventDispatcher::removeBackKeyHandler(const EventTarget* node) {
    std::erase_if(backKeyHandlers, [node](BackKeyHandler& entry) {
        if (entry.node != node) {
            return false;
        }
        // Undoes the one count that setBackKeyHandler added for this entry.
        --entry.node->listenerCount;
        return true;
    });
}

// Asks the handlers one by one until one returns true, which means the key was used. False tells
// the caller that no handler took it, also when no scene runs.
bool EventDispatcher::dispatchBackKey() {
    if (backKeyHandlers.empty() || !takeDrawOrder()) {
        return false;
    }
    // A snapshot that keeps its nodes alive: a handler may remove nodes or handlers.
    std::vector<std::pair<RefPtr<EventTarget>, std::function<bool()>>> asked;
    for (const BackKeyHandler& entry : backKeyHandlers) {
        // Nodes outside the running scene were not numbered by takeDrawOrder just now, so their
        // dispatchOrder may be stale and must not enter the sort.
        if (entry.node->isInScene() && !entry.node->isPaused()) {
            asked.emplace_back(entry.node, entry.handler);
        }
    }
    // The highest number was drawn last and lies on top: a dialog numbered 12 is asked before a
    // page numbered 5.
    std::sort(asked.begin(), asked.end(),
              [](const auto& a, const auto& b) { return a.first->dispatchOrder > b.first->dispatchOrder; });
    // Not a structured binding: clang 14 (the fuzz preset) cannot capture one in a lambda.
    for (auto& candidate : asked) {
        const RefPtr<EventTarget>& node = candidate.first;
        const std::function<bool()>& handler = candidate.second;
        // An earlier handler may have removed this node's entry or taken the node out of the
        // scene, so both are checked again right before the call.
        bool stillListening =
            std::any_of(backKeyHandlers.begin(), backKeyHandlers.end(),
                        [&node](const BackKeyHandler& entry) { return entry.node == node.get(); });
        if (stillListening && node->isInScene() && handler()) {
            return true;
        }
    }
    return false;
}

// Counts by the flag, not by the list's size, because listeners removed during a dispatch stay
// listed until it ends. Back key handlers are not included.
size_t EventDispatcher::getListenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners.begin(), listeners.end(), [](const auto& l) { return l->registered; }));
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point) {
    dispatchTouch(Phase::Began, id, point);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
    dispatchTouch(Phase::Moved, id, point);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) {
    dispatchTouch(Phase::Ended, id, point);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& point) {
    dispatchTouch(Phase::Cancelled, id, point);
}

// The observer hears of a touch before any listener does. It sees just the touches passed in
// through the four public calls: cancelAllTouches and the cancel of a repeated press go straight
// to dispatch.
void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& point) {
    if (touchObserver) {
        touchObserver(phase, id, point);
    }
    dispatch(phase, id, point);
}

void EventDispatcher::cancelAllTouches() {
    while (!activeTouches.empty()) {
        // The reference keeps the Touch alive while its handlers run. Each Cancelled dispatch ends
        // in releaseTouch, which takes the id out of activeTouches, so the loop moves on to the
        // next one.
        RefPtr<Touch> touch = activeTouches.back();
        dispatch(Phase::Cancelled, touch->getId(), touch->getLocation());
    }
}

Touch* EventDispatcher::touchFor(int id) {
    for (auto& touch : activeTouches) {
        if (touch->getId() == id) {
            return touch.get();
        }
    }
    return nullptr;
}

void EventDispatcher::releaseTouch(int id) {
    for (size_t i = 0; i < activeTouches.size(); ++i) {
        if (activeTouches[i]->getId() == id) {
            // The Touch is kept for the next press instead of being freed. A handler may still
            // hold it, which dispatch checks before reusing it.
            spareTouches.push_back(std::move(activeTouches[i]));
            activeTouches.erase(activeTouches.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Covers the listeners the dispatch did not reach, being paused, disabled or behind a stopped
    // event. A claim left behind would hand them the moves of a later press with the same id.
    for (auto& listener : listeners) {
        listener->unclaim(id);
    }
}

bool EventDispatcher::takeDrawOrder() {
    if (!EngineContext::get().listRunningScene(drawOrder)) {
        return false;
    }
    // Numbers start at 1 and grow towards the front: three nodes drawn in turn get 1, 2 and 3.
    // Nodes that are not in the walk keep their former number.
    unsigned counter = 0;
    for (EventTarget* node : drawOrder) {
        node->dispatchOrder = ++counter;
    }
    return true;
}

void EventDispatcher::orderListeners(std::vector<EventListenerTouchOneByOne*>& out) {
    out.clear();
    bool anySceneGraph = false;
    for (auto& listener : listeners) {
        if (listener->registered) {
            out.push_back(listener.get());
            anySceneGraph = anySceneGraph || listener->node;
        }
    }
    // The walk visits the whole scene, so it is skipped when there are fixed-priority listeners
    // alone.
    if (anySceneGraph) {
        takeDrawOrder();
    }
    // Groups: negative fixed priorities, scene graph (drawn last first), positive fixed priorities.
    // Every key ends in the unique order of addition, so the sort is total.
    auto group = [](const EventListenerTouchOneByOne* l) {
        return l->node ? 1 : (l->fixedPriority < 0 ? 0 : 2);
    };
    // Fixed priorities -5, -1 and 2 with listeners on nodes numbered 4 and 9 are called in the
    // order -5, -1, node 9, node 4, 2.
    std::sort(out.begin(), out.end(),
              [&group](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
                  int ga = group(a);
                  int gb = group(b);
                  if (ga != gb) {
                      return ga < gb;
                  }
                  if (ga == 1) {
                      if (a->node->dispatchOrder != b->node->dispatchOrder) {
                          return a->node->dispatchOrder > b->node->dispatchOrder;
                      }
                  } else if (a->fixedPriority != b->fixedPriority) {
                      return a->fixedPriority < b->fixedPriority;
                  }
                  return a->addOrder < b->addOrder;
              });
}

// Runs one phase of one touch through the listeners. The local reference keeps the Touch alive to
// the end, even if a handler cancels it or clears the active touches.
void EventDispatcher::dispatch(Phase phase, int id, const Vec2& point) {
    RefPtr<Touch> touch = touchFor(id);
    if (phase == Phase::Began) {
        if (touch) {
            // The same finger pressed again without a release: end the old press first.
            dispatch(Phase::Cancelled, id, touch->getLocation());
        }
        // A spare is reused only when no handler kept a reference to it.
        while (!spareTouches.empty() && spareTouches.back()->getReferenceCount() > 1) {
            spareTouches.pop_back();
        }
        if (spareTouches.empty()) {
            touch = new Touch(id, point);
            touch->release(); // the RefPtr holds the one reference
        } else {
            touch = std::move(spareTouches.back());
            spareTouches.pop_back();
            touch->start(id, point);
        }
        activeTouches.emplace_back(touch);
    } else {
        if (!touch) {
            // A move or release whose press was never seen, or was already cancelled, has no
            // claims to serve.
            return;
        }
        // Updated before the walk, so the handlers read the new position.
        touch->moveTo(point);
    }

    // Each nesting level sorts into its own buffer; sharing one would overwrite the order the
    // outer loop is still walking.
    ++dispatchDepth;
    if (orderBuffers.size() < static_cast<size_t>(dispatchDepth)) {
        orderBuffers.emplace_back();
    }
    std::vector<EventListenerTouchOneByOne*>& order = orderBuffers[static_cast<size_t>(dispatchDepth) - 1];
    orderListeners(order);

    // Indexed by the phase's number, so the entries must stay in the order of Phase.
    static constexpr Event::Type kTypes[] = {Event::Type::TouchBegan, Event::Type::TouchMoved,
                                             Event::Type::TouchEnded, Event::Type::TouchCancelled};
    Event event(kTypes[static_cast<int>(phase)]);
    for (EventListenerTouchOneByOne* listener : order) {
        // Checked at each turn, since an earlier handler in this same walk may have removed or
        // disabled the listener.
        if (!listener->registered || !listener->enabled) {
            continue;
        }
        EventTarget* node = listener->node;
        if (node && !node->isInScene()) {
            // A node that left the scene loses the touch for good, even if it comes back before
            // the release. A paused node is merely skipped and keeps its claim.
            listener->unclaim(id);
            continue;
        }
        if (node && node->isPaused()) {
            continue;
        }
        event.setCurrentTarget(node);
        if (phase == Phase::Began) {
            if (!listener->onTouchBegan) {
                continue;
            }
            bool claimed = listener->onTouchBegan(touch.get(), &event);
            // The handler may have removed its own listener, whose claims are then already
            // cleared; claiming now would leave a stale id on it.
            if (claimed && listener->registered) {
                listener->claim(id);
                if (listener->swallowTouches) {
                    break;
                }
            }
        } else {
            if (!listener->claims(id)) {
                continue;
            }
            // Dropped before the handler runs, so that a handler which cancels all touches does
            // not get a second end for this one.
            if (phase != Phase::Moved) {
                listener->unclaim(id);
            }
            const auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                                  : phase == Phase::Ended ? listener->onTouchEnded
                                                          : listener->onTouchCancelled;
            if (handler) {
                handler(touch.get(), &event);
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    --dispatchDepth;

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        releaseTouch(id);
    }
    // Just the outermost dispatch may erase, as each outer level still walks raw pointers into the
    // list's listeners.
    if (dispatchDepth == 0 && hasRemoved) {
        purgeRemoved();
    }
}

void EventDispatcher::purgeRemoved() {
    hasRemoved = false;
    std::erase_if(listeners, [](const auto& l) { return !l->registered; });
}

} // namespace engine
