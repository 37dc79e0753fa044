/*
 * Holds the part of the listener set-up that does not depend on the owner's type: the header's
 * templates wrap member functions into std::function objects, build moves them into a new
 * swallowing listener, and a second step registers it.
 */
#include "gui/base/TouchListeners.h"

#include <cassert>
#include <utility>

#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

engine::EventListenerTouchOneByOne* TouchListeners::build(Claim began, Handler moved, Handler ended,
                                                          Handler cancelled) {
    // A null began handler arrives here as an empty function. Other phases may be empty, but this
    // one decides whether a touch is claimed; the check is gone in builds with NDEBUG.
    assert(began && "a touch listener needs a began handler to claim its touches");
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    listener->onTouchMoved = std::move(moved);
    listener->onTouchEnded = std::move(ended);
    listener->onTouchCancelled = std::move(cancelled);
    return listener;
}

engine::EventListenerTouchOneByOne*
TouchListeners::addWithSceneGraphPriority(engine::EventListenerTouchOneByOne* listener, engine::Node* owner) {
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  owner);
    return listener;
}
