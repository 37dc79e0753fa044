/*
 * Runs the game frame by frame: each pass of mainLoop switches to a waiting scene, runs
 * main-thread tasks, touches, actions and schedules, then records the scene into the draw list.
 * Touches enter a queue guarded by touchMutex from whatever thread calls queueTouch, and the main
 * thread swaps that queue out once a frame. A scene change requested during a frame or a dispatch
 * is parked in nextScene, so a scene is not torn down under its own callbacks. Whatever changes
 * designSize or frameSize has to call updateVisibleSize afterwards, because the scale, visible
 * size, offset and the context's screen are derived there.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Keep equal to the initial value of animationInterval in the header, since reset() restores this
// one.
constexpr float kDefaultAnimationInterval = 1.0f / 60.0f; // seconds
// A visible width within this of a whole number is that number, not the next one up.
constexpr double kWidthRoundingMargin = 1e-4; // points
// The bars reach a point beyond the frame, so no rounding of a renderer shows a line of the scene.
constexpr float kBarOverhang = 1.0f; // points
const Color4B kBarColour{0, 0, 0, 255};

} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach their managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : context(EngineContext::get()), scheduler(context.getScheduler()),
      actionManager(context.getActionManager()), eventDispatcher(context.getEventDispatcher()),
      mainThreadQueue(std::make_unique<MainThreadQueue>()) {
    // Lists the running scene's nodes in draw order, as raw pointers that do not keep the nodes
    // alive. With no scene the list comes back empty and the result is false.
    context.setSceneWalk([this](std::vector<EventTarget*>& nodes) {
        nodes.clear();
        if (!runningScene) {
            return false;
        }
        runningScene->walkInDrawOrder([&nodes](Node* node) { nodes.push_back(node); });
        return true;
    });
    HttpClient::getInstance()->setCompletionQueue(mainThreadQueue.get());
    // The two queues swap every frame; both hold the most a frame takes, so input allocates nothing.
    queuedTouches.reserve(2 * kMaxQueuedTouches + kMaxFingersDown);
    dispatchingTouches.reserve(2 * kMaxQueuedTouches + kMaxFingersDown);
    fingersDown.reserve(kMaxFingersDown);
    updateVisibleSize();
}

// Defined here because MainThreadQueue is only forward-declared in the header, and unique_ptr
// needs the complete type to delete it.
Director::~Director() = default;

void Director::setDesignResolutionSize(float width, float height) {
    assert(width > 0 && height > 0 && "setDesignResolutionSize: the size must be positive");
    designSize = {width, height};
    updateVisibleSize();
}

void Director::setFrameSize(float width, float height) {
    assert(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height) &&
           "setFrameSize: the screen size must be positive and finite");
    frameSize = {width, height};
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    const double width = static_cast<double>(frameSize.width) * designSize.height / frameSize.height;
    if (width < kMinVisibleWidth) {
        frameScale = frameSize.width / kMinVisibleWidth;
        visibleSize = {kMinVisibleWidth, designSize.height};
    } else if (width > kMaxVisibleWidth) {
        frameScale = frameSize.height / designSize.height;
        visibleSize = {kMaxVisibleWidth, designSize.height};
    } else {
        frameScale = frameSize.height / designSize.height;
        visibleSize = {static_cast<float>(std::ceil(width - kWidthRoundingMargin)), designSize.height};
    }
    const bool letterboxed = width < kMinVisibleWidth || width > kMaxVisibleWidth;
    // Without bars the offset is forced to zero: rounding the width up makes the view slightly
    // wider than the frame, and centring it would give a small negative offset.
    viewOffset = letterboxed ? Vec2((frameSize.width - visibleSize.width * frameScale) / 2,
                                    (frameSize.height - visibleSize.height * frameScale) / 2)
                             : Vec2::ZERO;
    context.setScreen(designSize, visibleSize, getVisibleOrigin());
}

Rect Director::getFrameRectInPoints() const {
    return getFrameViewport().targetInPoints();
}

Vec2 Director::convertFrameToDesign(const Vec2& framePixel) const {
    return getFrameViewport().toDesign(framePixel);
}

void Director::addLetterboxBars() {
    const Rect frame = getFrameRectInPoints();
    const float left = frame.getMinX() - kBarOverhang;
    const float bottom = frame.getMinY() - kBarOverhang;
    const float width = frame.size.width + 2 * kBarOverhang;
    const float height = frame.size.height + 2 * kBarOverhang;
    // Left, right, bottom and top, in design points. The frame's left and bottom edges are at or
    // below zero here, so -left and -bottom are the distances to the view's edge, overhang
    // included.
    const Rect bars[] = {
        {left, bottom, -left, height},
        {visibleSize.width, bottom, frame.getMaxX() + kBarOverhang - visibleSize.width, height},
        {left, bottom, width, -bottom},
        {left, visibleSize.height, width, frame.getMaxY() + kBarOverhang - visibleSize.height},
    };
    for (const Rect& bar : bars) {
        // A side without a bar still yields a strip as thin as the overhang, which this test
        // leaves out.
        if (bar.size.width > kBarOverhang && bar.size.height > kBarOverhang) {
            drawList.addQuad(nullptr, kBarColour, AffineTransform::IDENTITY, bar);
        }
    }
}

void Director::setAnimationInterval(float seconds) {
    assert(seconds > 0 && "setAnimationInterval: the interval must be positive");
    animationInterval = seconds;
}

void Director::mainLoop(float dt) {
    if (!animating) {
        return;
    }
    if (dt > kMaxFrameInterval) {
        dt = animationInterval;
    } else if (!(dt >= 0.0f)) {
        // The negated comparison catches NaN as well as negative times.
        dt = 0.0f;
    }
    // From here on replaceScene only parks its scene, even when it is called from the onEnter run
    // by setNextScene below.
    inFrame = true;
    // Comes first so that this frame's tasks and touches already meet the new scene.
    setNextScene();
    mainThreadQueue->runPending();
    dispatchQueuedInput();
    actionManager->update(dt);
    scheduler->update(dt);
    Settings::getInstance().retryIfDue(dt);
    drawList.clear();
    if (runningScene) {
        runningScene->visit(drawList, AffineTransform::IDENTITY, false, 255, Color3B::WHITE);
    }
    // Added after the visit, because the bars must cover whatever the scene drew outside the
    // visible area.
    if (drawList.isRecording() && viewOffset != Vec2::ZERO) {
        addLetterboxBars();
    }
    ++totalFrames;
    inFrame = false;
    AutoreleasePool::getInstance().drain();
}

// A frame in progress still runs to its end, since mainLoop tests animating only on entry.
void Director::stopAnimation() {
    std::lock_guard<std::mutex> lock(touchMutex);
    animating = false;
    queuedTouches.clear();
    fingersDown.clear();
}

void Director::startAnimation() {
    std::lock_guard<std::mutex> lock(touchMutex);
    // Starting while already running asks for no cancellation, but one still waiting from an
    // earlier restart is kept.
    cancelTouchesOnNextFrame = cancelTouchesOnNextFrame || !animating;
    animating = true;
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    std::lock_guard<std::mutex> lock(touchMutex);
    if (!animating) {
        return;
    }
    const auto down = std::find(fingersDown.begin(), fingersDown.end(), id);
    bool admitted = queuedTouches.size() < kMaxQueuedTouches;
    switch (phase) {
    case TouchPhase::Began:
        // A repeated press of a finger already down needs no new slot, so only the queue's cap
        // applies to it.
        admitted = admitted && (down != fingersDown.end() || fingersDown.size() < kMaxFingersDown);
        if (admitted && down == fingersDown.end()) {
            fingersDown.push_back(id);
        }
        break;
    case TouchPhase::Moved:
        // Looks back to this finger's newest event. If that is a move, its point is overwritten,
        // even when the queue is full; otherwise the search stops, so a move never jumps ahead of
        // a press or an end. A press followed by moves to 12 and 15 is thus delivered as the press
        // and one move to 15.
        for (auto it = queuedTouches.rbegin(); it != queuedTouches.rend(); ++it) {
            if (it->id == id) {
                if (it->phase == TouchPhase::Moved) {
                    it->point = designPoint;
                    return;
                }
                break;
            }
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // Past the cap too, so that a flood cannot keep a finger down for good.
        if (down != fingersDown.end()) {
            fingersDown.erase(down);
            admitted = true;
        }
        break;
    }
    if (!admitted) {
        ++droppedTouches;
        return;
    }
    queuedTouches.push_back({phase, id, designPoint});
}

void Director::dispatchQueuedInput() {
    size_t dropped = 0;
    bool cancelFirst = false;
    {
        // Touches queued by the handlers themselves, or by other threads from now on, wait for the
        // next frame.
        std::lock_guard<std::mutex> lock(touchMutex);
        dispatchingTouches.swap(queuedTouches);
        dropped = std::exchange(droppedTouches, 0);
        cancelFirst = std::exchange(cancelTouchesOnNextFrame, false);
    }
    // Logs only the first of consecutive frames with drops; a frame without any arms the message
    // again.
    if (dropped > 0 && !droppedInLastFrame) {
        logLine("input", kLogTouchesDropped,
                std::to_string(dropped) + " touches dropped: more came than a frame takes");
    }
    droppedInLastFrame = dropped > 0;
    // Must precede the loop below, or presses made since the restart would be cancelled with the
    // stale ones.
    if (cancelFirst) {
        eventDispatcher->cancelAllTouches();
    }
    // Runs without the lock, since a handler that calls queueTouch would otherwise deadlock on the
    // mutex. Such a touch lands in queuedTouches, so this iteration stays valid.
    for (const QueuedTouch& touch : dispatchingTouches) {
        eventDispatcher->dispatchTouch(touch.phase, touch.id, touch.point);
    }
    dispatchingTouches.clear();
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene: the scene is null");
    // A second request before the switch takes the place of the first, whose scene then never
    // enters.
    nextScene = scene;
    if (!inFrame && !eventDispatcher->isDispatching()) {
        setNextScene();
    }
}

void Director::setNextScene() {
    if (!nextScene) {
        return;
    }
    // The move empties nextScene, so the same scene is not entered again next frame. The local
    // reference also keeps the scene alive through onEnter, should that call replace it.
    RefPtr<Scene> incoming = std::move(nextScene);
    exitRunningScene();
    runningScene = incoming;
    runningScene->onEnter();
}

void Director::exitRunningScene() {
    if (!runningScene) {
        return;
    }
    // runningScene is already null while the old scene exits, so code called from there sees no
    // running scene; this reference keeps the old one alive until cleanup is done.
    RefPtr<Scene> old = std::move(runningScene);
    old->onExit();
    old->cleanup();
}

void Director::end() {
    // Dropped first, so a replacement still waiting cannot enter later.
    nextScene = nullptr;
    exitRunningScene();
    stopAnimation();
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
    mainThreadQueue->clear();
    {
        std::lock_guard<std::mutex> lock(touchMutex);
        queuedTouches.clear();
        fingersDown.clear();
        droppedTouches = 0;
        cancelTouchesOnNextFrame = false;
        // Set directly, because startAnimation would request a touch cancellation after a stop.
        animating = true;
    }
    droppedInLastFrame = false;
    drawList.clear();
    drawList.setRecording(true);
    totalFrames = 0;
    inFrame = false;
    animationInterval = kDefaultAnimationInterval;
    designSize = {kDesignWidth, kDesignHeight};
    frameSize = {kDesignWidth, kDesignHeight};
    updateVisibleSize();
    // Handlers see the defaults already restored. They must not call addResetHandler, which could
    // reallocate the vector being iterated.
    for (const std::function<void()>& handler : resetHandlers) {
        handler();
    }
    AutoreleasePool::getInstance().drain();
}

void Director::addResetHandler(std::function<void()> handler) {
    resetHandlers.push_back(std::move(handler));
}

} // namespace engine
