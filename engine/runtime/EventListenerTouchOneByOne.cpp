#include "engine/runtime/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {
namespace {

// Room for this many fingers at once from the start, so that the first tap on a menu in play (a
// continue panel, an end screen) allocates nothing.
constexpr size_t kFingersReserved = 4;

} // namespace

EventListenerTouchOneByOne::EventListenerTouchOneByOne() {
    claimedTouches.reserve(kFingersReserved);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::claims(int touchId) const {
    return std::find(claimedTouches.begin(), claimedTouches.end(), touchId) != claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!claims(touchId)) {
        claimedTouches.push_back(touchId);
    }
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    std::erase(claimedTouches, touchId);
}

} // namespace engine
