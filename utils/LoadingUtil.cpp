/*
 * Puts up and takes down layers that dim the screen and hold back touches. show and close change
 * no layer themselves: each schedules a step on the running scene, so a scene must be running when
 * they are called. The steps meet in the static list shown, which showSchedule fills and
 * closeSchedule empties.
 */
#include "utils/LoadingUtil.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 100};
constexpr const char* kSpinnerImage = "loading.png";
constexpr float kSpinDuration = 1.0f; // seconds per half turn
constexpr float kSpinDegrees = -180.0f;

} // namespace

std::vector<LoadingUtil*> LoadingUtil::shown;

LoadingUtil* LoadingUtil::create() {
    auto* layer = new LoadingUtil();
    return engine::autoreleasedIf(layer, layer->init());
}

LoadingUtil::~LoadingUtil() {
    // A layer destroyed along with its scene is still listed here; left in, its pointer would
    // dangle and the next close would use it. One taken down by closeSchedule is already off the
    // list.
    auto found = std::find(shown.begin(), shown.end(), this);
    if (found != shown.end()) {
        shown.erase(found);
    }
}

bool LoadingUtil::init() {
    // Comes before the spinner is placed, because the centre is worked out from the layer's
    // content size.
    initWithColor(kDim);
    auto* spinner = engine::Sprite::create(kSpinnerImage);
    const engine::Size& size = getContentSize();
    spinner->setPosition(size.width / 2, size.height / 2);
    addChild(spinner);
    // Each RotateBy turns on from the angle reached, so two rounds make a full 360 degrees in two
    // seconds.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinDuration, kSpinDegrees)));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches the listener claims, so it works together with onTouchBegan
    // returning true.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

bool LoadingUtil::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LoadingUtil::show() {
    scheduleOnNextFrame(&LoadingUtil::showSchedule);
}

void LoadingUtil::close() {
    scheduleOnNextFrame(&LoadingUtil::closeSchedule);
}

void LoadingUtil::scheduleOnNextFrame(void (*step)(float)) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    assert(scene && "the loading layers need a running scene");
    // A key of its own for every call: scheduling a key again would replace the earlier step, and
    // each show() must put up its own layer.
    static unsigned calls = 0;
    // Two calls in one frame get keys such as "LoadingUtil#1" and "LoadingUtil#2", and both steps
    // run.
    director->getScheduler()->schedule(step, scene, 0.0f, 0, 0.0f, false,
                                       "LoadingUtil#" + std::to_string(++calls));
}

void LoadingUtil::showSchedule(float) {
    LoadingUtil* layer = create();
    shown.push_back(layer);
    // The new layer is autoreleased and the list does not own it; the scene is what keeps it
    // alive.
    engine::Director::getInstance()->getRunningScene()->addChild(layer);
}

void LoadingUtil::closeSchedule(float) {
    // A copy: removing a layer destroys it, and a destroyed layer leaves the list.
    std::vector<LoadingUtil*> closing;
    // With shown empty, the destructors run by the loop find nothing to erase, and the vector
    // being walked keeps its length.
    closing.swap(shown);
    for (LoadingUtil* layer : closing) {
        layer->removeFromParent();
    }
}
