/*
 * Drives the game frame by frame and owns the managers a frame uses. mainLoop() switches scenes,
 * runs posted completions, delivers queued touches, advances actions and scheduled calls, then has
 * the running scene fill drawList. A scene asked for during a frame or a touch dispatch waits in
 * nextScene until the next frame starts, so no scene is torn down under its own handlers. reset()
 * returns everything to its starting state, except that reset handlers stay registered.
 */
#include "engine/runtime/Director.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDefaultAnimationInterval = 1.0f / 60.0f; // seconds
// A visible width within this of a whole number is that number, not the next one up.
constexpr double kWidthRoundingMargin = 1e-4; // points

} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler(std::make_unique<Scheduler>()), actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>()), textureCache(std::make_unique<TextureCache>()),
      mainThreadQueue(std::make_unique<MainThreadQueue>()) {
    // The instance from getInstance() is never destroyed, so its queue outlives the client, as
    // setCompletionQueue() requires.
    HttpClient::getInstance()->setCompletionQueue(mainThreadQueue.get());
    updateVisibleSize();
}

Director::~Director() = default;

void Director::setDesignResolutionSize(float width, float height) {
    assert(width > 0 && height > 0 && "setDesignResolutionSize: the size must be positive");
    designSize = {width, height};
    updateVisibleSize();
}

void Director::setFrameSize(float width, float height) {
    assert(width > 0 && height > 0 && "setFrameSize: the screen size must be positive");
    frameSize = {width, height};
    updateVisibleSize();
}

// The design height is fixed and the width follows the screen's shape. A 1125 x 2436 frame with a
// design height of 960 gives 443.35, rounded up to 444; a computed 540.00005 stays 540.
void Director::updateVisibleSize() {
    frameScale = frameSize.height / designSize.height;
    double width = static_cast<double>(frameSize.width) * designSize.height / frameSize.height;
    visibleSize = {static_cast<float>(std::ceil(width - kWidthRoundingMargin)), designSize.height};
}

// Frame pixels count down from the top, design points up from the bottom. At scale 2 and frame
// height 1920, pixel (200, 1820) becomes (100, 50).
Vec2 Director::convertFrameToDesign(const Vec2& framePixel) const {
    return {framePixel.x / frameScale, (frameSize.height - framePixel.y) / frameScale};
}

void Director::setAnimationInterval(float seconds) {
    assert(seconds > 0 && "setAnimationInterval: the interval must be positive");
    animationInterval = seconds;
}

void Director::mainLoop(float dt) {
    if (!animating) {
        return;
    }
    // After a long stall the game advances by one normal frame instead of jumping.
    if (dt > kMaxFrameInterval) {
        // Written as a negation so that NaN, like a negative dt, becomes 0.
        dt = animationInterval;
    } else if (!(dt >= 0.0f)) {
        dt = 0.0f;
    }
    inFrame = true;
    setNextScene();
    mainThreadQueue->runPending();
    dispatchQueuedInput();
    actionManager->update(dt);
    scheduler->update(dt);
    drawList.clear();
    // Tested here because a handler earlier in the frame may have called end().
    if (runningScene) {
        runningScene->visit(drawList, AffineTransform::IDENTITY, false, 255, Color3B::WHITE);
    }
    ++totalFrames;
    inFrame = false;
    AutoreleasePool::getInstance().drain();
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    queuedTouches.push_back({phase, id, designPoint});
}

void Director::dispatchQueuedInput() {
    // Touches queued by the handlers themselves wait for the next frame.
    dispatchingTouches.swap(queuedTouches);
    for (const QueuedTouch& touch : dispatchingTouches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            eventDispatcher->dispatchTouchBegan(touch.id, touch.point);
            break;
        case TouchPhase::Moved:
            eventDispatcher->dispatchTouchMoved(touch.id, touch.point);
            break;
        case TouchPhase::Ended:
            eventDispatcher->dispatchTouchEnded(touch.id, touch.point);
            break;
        case TouchPhase::Cancelled:
            eventDispatcher->dispatchTouchCancelled(touch.id, touch.point);
            break;
        }
    }
    // Emptied so that the next swap gives queuedTouches an empty list; otherwise these touches
    // would be delivered again.
    dispatchingTouches.clear();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene: the scene is null");
    // A later call before the switch replaces this scene, so the last one wins.
    nextScene = scene;
    if (!inFrame && !eventDispatcher->isDispatching()) {
        setNextScene();
    }
}

void Director::setNextScene() {
    if (!nextScene) {
        return;
    }
    // Taken before the scene hooks run, so a replaceScene() made inside them counts as a new
    // request.
    RefPtr<Scene> incoming = std::move(nextScene);
    exitRunningScene();
    runningScene = incoming;
    runningScene->onEnter();
}

void Director::exitRunningScene() {
    if (!runningScene) {
        return;
    }
    // The local reference keeps the scene alive through onExit() and cleanup().
    RefPtr<Scene> old = std::move(runningScene);
    old->onExit();
    old->cleanup();
}

void Director::end() {
    nextScene = nullptr;
    exitRunningScene();
    // From here mainLoop() returns at once, until reset() turns it on again.
    animating = false;
}

void Director::reset() {
    nextScene = nullptr;
    exitRunningScene();
    eventDispatcher->removeAllEventListeners();
    eventDispatcher->setTouchObserver({});
    actionManager->removeAllActions();
    scheduler->unscheduleAll();
    // A reply still in flight belongs to the old scene: drop it so it never reaches the next one.
    HttpClient::getInstance()->shutdown();
    // Must follow shutdown(): only once the worker is joined can it post nothing more.
    mainThreadQueue->clear();
    queuedTouches.clear();
    drawList.clear();
    drawList.setRecording(true);
    totalFrames = 0;
    animating = true;
    inFrame = false;
    animationInterval = kDefaultAnimationInterval;
    designSize = {kDesignWidth, kDesignHeight};
    frameSize = {kDesignWidth, kDesignHeight};
    updateVisibleSize();
    // Handlers run last, so they find the default sizes and no running scene; what they
    // autorelease goes in the drain below.
    for (const std::function<void()>& handler : resetHandlers) {
        handler();
    }
    AutoreleasePool::getInstance().drain();
}

void Director::addResetHandler(std::function<void()> handler) {
    resetHandlers.push_back(std::move(handler));
}

} // namespace engine
