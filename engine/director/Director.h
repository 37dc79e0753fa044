#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/EngineContext.h"
#include "engine/runtime/InputSink.h"
#include "engine/runtime/Viewport.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class MainThreadQueue;
class Scene;
class Scheduler;
class TextureCache;

/// The frame loop, the running scene and the screen. A process-wide singleton, never destroyed.
/// Main thread only, except queueTouch. The backends reach it as their InputSink only.
class Director : public InputSink {
public:
    static constexpr float kDesignWidth = EngineContext::kDesignWidth;   // points
    static constexpr float kDesignHeight = EngineContext::kDesignHeight; // points
    static constexpr float kMaxFrameInterval = 0.1f; // seconds; a longer frame counts as one interval
    // The visible width the games are laid out for stays within these whatever the screen's shape:
    // from a little narrower than 9:21 to a little wider than 3:4, in portrait. Beyond them the
    // view letterboxes.
    static constexpr float kMinVisibleWidth = 540.0f;  // points
    static constexpr float kMaxVisibleWidth = 1024.0f; // points
    /// Touches that wait for one frame at most, besides the ends of fingers already down.
    static constexpr size_t kMaxQueuedTouches = 256;
    /// Fingers down at once through the queue; a press beyond them is dropped.
    static constexpr size_t kMaxFingersDown = 16;

    static Director* getInstance();

    // Screen. Fixed height: scale = frame height / design height in both directions, and the visible
    // width = ceil(frame width / scale), kept between kMinVisibleWidth and kMaxVisibleWidth. A frame
    // wider than that shows the view between bars at the sides, a narrower one (scaled to its width)
    // between bars above and below; the bars are black quads at the end of every frame's draw list.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize; }
    /// The screen in pixels (720 x 1280 until set), finite and positive.
    void setFrameSize(float width, float height) override;
    Size getFrameSize() const { return frameSize; }
    Size getVisibleSize() const { return visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return visibleSize; }
    /// Points per pixel factor: frame pixels = design points * getFrameScale().
    float getFrameScale() const { return frameScale; }
    /// Where design point (0, 0) lies in the frame, in pixels from its bottom-left corner: (0, 0)
    /// unless the view letterboxes. The bars are even, so it is also the offset of the view's
    /// top-left corner from the frame's.
    Vec2 getViewOffset() const { return viewOffset; }
    /// The frame as a render target: its size, getFrameScale() and getViewOffset().
    Viewport getFrameViewport() const override { return {frameSize, frameScale, viewOffset}; }
    /// The whole frame in design points: the visible area plus the bars around it.
    Rect getFrameRectInPoints() const;
    /// A screen pixel (origin top left, y down) to design points (origin bottom left).
    Vec2 convertFrameToDesign(const Vec2& framePixel) const;

    // Frame loop.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval; }
    /// Stops the frames. The touches waiting for a frame are dropped, and so is every touch queued
    /// until the animation starts again, so that nothing pressed meanwhile acts later.
    void stopAnimation();
    /// Starts the frames again; the first one cancels every touch still down from before the stop.
    void startAnimation();
    bool isAnimating() const { return animating; }
    /// One frame: main-thread tasks (HTTP completions), queued input, actions then schedules, a
    /// settings write that failed tried again when due, the visit into the draw list, the
    /// autorelease drain. A dt above kMaxFrameInterval counts as one animation interval; a negative
    /// dt as 0. Does nothing while the animation is stopped.
    void mainLoop(float dt);
    /// Queues a touch for the input step of the next frame (design points). Safe from any thread, so
    /// a host may forward touches from a thread of its own. Bounded: a move replaces the same
    /// finger's move still waiting; at most kMaxQueuedTouches wait, besides the end or cancellation
    /// of a finger whose press it let through (so that finger still comes up); the rest are dropped,
    /// with one debug line a burst. Touches queued while the animation is stopped are dropped.
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint) override;
    unsigned getTotalFrames() const { return totalFrames; }

    // Scenes.
    /// Makes scene the running scene at once (it enters now); asserts when one already runs.
    void runWithScene(Scene* scene);
    /// Replaces the running scene: at once when called outside a frame or a dispatch, else at the
    /// start of the next frame. The old scene exits and is cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene.get(); }
    /// Exits and cleans up the running scene and stops the loop.
    void end();

    // Services: those of the EngineContext, which the Director fills with its screen and a walk of
    // its running scene.
    Scheduler* getScheduler() const { return scheduler; }
    ActionManager* getActionManager() const { return actionManager; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher; }
    TextureCache* getTextureCache() const { return context.getTextureCache(); }
    MainThreadQueue* getMainThreadQueue() const { return mainThreadQueue.get(); }
    const DrawList& getDrawList() const { return drawList; }
    /// Whether frames fill the draw list (see DrawList::setRecording); reset() turns it back on.
    void setDrawListRecording(bool enabled) { drawList.setRecording(enabled); }

    /// For tests and a host's fresh launch: tears down the running scene, every schedule, action,
    /// listener, queued input and main-thread task, and the frame count; restores the default screen
    /// and interval. Keeps the texture, sprite-frame and animation caches.
    void reset();
    /// Calls handler at the end of every reset(), so that process-wide state of the layers above
    /// (a game's pools of idle actors) starts afresh with the engine instead of carrying over.
    void addResetHandler(std::function<void()> handler);

private:
    Director();
    ~Director();

    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 point;
    };

    void updateVisibleSize();
    void addLetterboxBars();
    void setNextScene();
    void dispatchQueuedInput();
    void exitRunningScene();

    Size designSize{kDesignWidth, kDesignHeight};
    Size frameSize{kDesignWidth, kDesignHeight};
    Size visibleSize{kDesignWidth, kDesignHeight};
    float frameScale = 1.0f;
    Vec2 viewOffset;
    float animationInterval = 1.0f / 60.0f;
    bool inFrame = false;
    unsigned totalFrames = 0;

    RefPtr<Scene> runningScene;
    RefPtr<Scene> nextScene;
    std::vector<std::function<void()>> resetHandlers;

    // What queueTouch shares with other threads, under touchMutex. animating is written under it
    // too and read without it on the main thread, the only one that writes it.
    std::mutex touchMutex;
    bool animating = true;
    std::vector<QueuedTouch> queuedTouches;
    // Fingers whose press went through the queue and whose end has not yet.
    std::vector<int> fingersDown;
    size_t droppedTouches = 0;
    bool cancelTouchesOnNextFrame = false;
    // Main thread only.
    std::vector<QueuedTouch> dispatchingTouches;
    bool droppedInLastFrame = false;

    EngineContext& context;
    // The context's services that the frame loop and reset() drive.
    Scheduler* const scheduler;
    ActionManager* const actionManager;
    EventDispatcher* const eventDispatcher;
    std::unique_ptr<MainThreadQueue> mainThreadQueue;
    DrawList drawList;
};

} // namespace engine
